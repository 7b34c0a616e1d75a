// A catalogue item file of any content is read without a crash, both as the
// pricing and the lists read it and as the editor reads it; an item written
// back reads as the same item.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "catalogue/CatalogueItem.h"

using namespace fakturace;

namespace {
const char* const kName = "item.txt";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterScratchStartDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const std::string path = catalogueItemPath(kName);
    FUZZ_CHECK(!path.empty());

    writeBytes(path, content);
    const auto item = readCatalogueItem(kName);
    FUZZ_CHECK(item.has_value());
    const auto edited = readCatalogueItemForEditing(kName);
    FUZZ_CHECK(edited.has_value());
    // The editor always holds one of the two kinds it can write.
    FUZZ_CHECK(edited->isProduct() || edited->isService());

    writeBytes(path, catalogueItemText(*item));
    const auto reread = readCatalogueItem(kName);
    FUZZ_CHECK(reread.has_value() && *reread == *item);

    // What the editor writes back is a sound item for every reader.
    writeBytes(path, catalogueItemText(*edited));
    const auto rereadEdited = readCatalogueItemForEditing(kName);
    FUZZ_CHECK(rereadEdited.has_value() && *rereadEdited == *edited);
    const auto rereadPlain = readCatalogueItem(kName);
    FUZZ_CHECK(rereadPlain.has_value() && *rereadPlain == *edited);
    return 0;
}
