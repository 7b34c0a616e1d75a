#pragma once
// The catalogue as the pricing sees it: every item file of NABIDKA read once
// into memory and looked up by the file name an invoice line gives. Pure:
// readCatalogue (CatalogueItem.h) fills it from the disk, tests fill it by
// hand, and nothing here reads a file.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogue/CatalogueItem.h"
#include "core/NameIndex.h"

namespace fakturace {

// The texts of a catalogue item that the pricing tests, read once: which
// kind and material it names, and its numbers.
struct ItemTerms {
    enum class Kind { service, product, other };
    // "ZADNY MATERIAL" is none; a text of no known material is other.
    enum class Material { own, diskette, cd, audioCassette, videoCassette, record, none, other };
    Kind kind = Kind::other;
    Material material = Material::other;
    bool perUnit = false;   // "CENA ZA JEDNOTKU"
    bool freeware = false;  // licence "FREEWARE"
    std::int32_t price = 0;
    std::int32_t unitCount = 0;
    std::int32_t ownMaterialPrice = 0;
};

ItemTerms itemTerms(const CatalogueItem& item);

class Catalogue {
public:
    // Adds the item of the file `fileName` of NABIDKA (its name as it stands
    // on the disk). A name added twice keeps the later item.
    void add(std::string fileName, CatalogueItem item);

    struct Found {
        const std::string* fileName = nullptr;
        const CatalogueItem* item = nullptr;
        const ItemTerms* terms = nullptr;
        explicit operator bool() const { return item != nullptr; }
    };
    // The item an invoice line names: the file of exactly that name, else the
    // first in byte order that equals it without regard to letter case (the
    // rule of the file layer). Nothing for a name that is not a plain file
    // name, so a line cannot reach outside NABIDKA.
    Found find(std::string_view itemFile) const;

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string fileName;
        CatalogueItem item;
        ItemTerms terms;
    };
    std::vector<Entry> entries_;
    // Exact names to entries, for the lookup of every line of a year.
    NameIndex exact_;
    // Lower-cased names to the entry first in byte order, kept up to date by
    // add(), so a lookup never changes the catalogue and many threads may
    // share one.
    std::unordered_map<std::string, std::size_t> folded_;
};

}  // namespace fakturace
