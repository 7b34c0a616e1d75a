#pragma once
// One product or service of the catalogue: a small CR LF text file in
// NABIDKA. Values are held as the texts that stand in the file (readers show
// them as they are and convert numbers with textToNumber when they compute).

#include <optional>
#include <string>
#include <string_view>

#include "core/Terms.h"

namespace fakturace {

struct CatalogueItem {
    std::string itemName;
    std::string itemKind;  // "PRODUKT" or "SLUZBA" in a sound file
    // Product
    std::string licence;  // "FREEWARE" or "KOMERCNI"
    std::string cdCount;
    // Service
    std::string materialPolicy;    // "FIREMNI MATERIAL" or "MOZNOST ZAKAZNIKOVA MATERIALU"
    std::string materialKind;      // one of the seven material texts
    std::string ownMaterialName;   // only with "VLASTNI MATERIAL"
    std::string ownMaterialPrice;  // only with "VLASTNI MATERIAL"
    std::string priceBasis;        // "CENA ZA CELOU SLUZBU" or "CENA ZA JEDNOTKU"
    std::string unitName;          // only with "CENA ZA JEDNOTKU"
    std::string unitCount;         // only with "CENA ZA JEDNOTKU"
    // Both
    std::string price;

    bool isProduct() const { return itemKind == kKindProduct; }
    bool isService() const { return itemKind == kKindService; }
    bool hasOwnMaterial() const { return materialKind == kMaterialOwn; }
    bool isPerUnit() const { return priceBasis == kPricePerUnit; }
    bool operator==(const CatalogueItem&) const = default;
};

// The typed name with ".txt" added when it holds no dot.
std::string catalogueFileName(std::string_view typed);

// A name an item file may have: a plain file name (no path separator, not
// "." or "..") that an invoice line can carry, so without the comma that
// ends a line's item name and without control characters.
bool isCatalogueFileName(std::string_view fileName);

// Path of an item file inside NABIDKA, matched without regard to letter case;
// empty for a name that is no catalogue file name.
std::string catalogueItemPath(std::string_view fileName);

// Reads an item file: lines 1 and 2, then the lines of the kind line 2 names
// exactly ("PRODUKT": licence, CD count, price; "SLUZBA": the service lines
// with their two optional pairs). A file of another kind gives lines 1 and 2
// only. A short file reads as empty lines from where it ends. Nothing when
// the file cannot be opened.
std::optional<CatalogueItem> readCatalogueItem(std::string_view fileName);
// The same reading of an item file's content.
CatalogueItem catalogueItemFromText(std::string_view text);

class Catalogue;
// Every regular file of NABIDKA read as an item, in one listing of the
// directory; a file that cannot be read is left out (a line naming it is
// then not priced).
Catalogue readCatalogue();

// The file content of an item: 5 lines for a product, 6, 8 or 10 for a
// service (the two optional pairs), CR LF after each.
std::string catalogueItemText(const CatalogueItem& item);

// What the editor reads: line 2 upper-cased decides the kind; "PRODUKT"
// takes lines 3 to 5 as a product, anything else is read with the service
// rules. The kind is set to the word the editor writes back ("PRODUKT" or
// "SLUZBA"). Nothing when the file cannot be opened.
std::optional<CatalogueItem> readCatalogueItemForEditing(std::string_view fileName);

// True when a whole item file can be written at the path later: the name is
// usable, an existing file there is not write-protected, and a new file can
// be made in its directory. Nothing is left behind by the check.
bool canCreateCatalogueItem(const std::string& path);

}  // namespace fakturace
