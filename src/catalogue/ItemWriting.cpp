/*
 * Builds the item's whole text before replaceFile gets the path; CannotCreate returns to the
 * dialog after a message, while WriteFailed goes to runtimeErrorStop.
 */
#include "catalogue/ItemWriting.h"

#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "screen/Kit.h"

namespace fakturace {

void writeCatalogueItem(const std::string& path, const CatalogueItem& item) {
    WriteOutcome out = replaceFile(path, catalogueItemText(item));
    if (out.result == WriteResult::CannotCreate)
        showFileError();
    else if (out.result == WriteResult::WriteFailed)
        runtimeErrorStop(out.error, "writeCatalogueItem");
}

}  // namespace fakturace
