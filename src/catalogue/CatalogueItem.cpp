#include "catalogue/CatalogueItem.h"

#include <cctype>

#include "catalogue/Catalogue.h"
#include "platform/DirectoryListing.h"
#include "platform/Paths.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

void readProductLines(TextLines& lines, CatalogueItem& item) {
    item.licence = lines.next();
    item.cdCount = lines.next();
    item.price = lines.next();
}

void readServiceLines(TextLines& lines, CatalogueItem& item) {
    item.materialPolicy = lines.next();
    item.materialKind = lines.next();
    if (item.hasOwnMaterial()) {
        item.ownMaterialName = lines.next();
        item.ownMaterialPrice = lines.next();
    }
    item.priceBasis = lines.next();
    if (item.isPerUnit()) {
        item.unitName = lines.next();
        item.unitCount = lines.next();
    }
    item.price = lines.next();
}

std::optional<TextLines> openItem(std::string_view fileName) {
    std::string path = catalogueItemPath(fileName);
    if (path.empty())
        return std::nullopt;
    return readTextLines(path);
}

}  // namespace

std::string catalogueFileName(std::string_view typed) {
    std::string name(typed);
    if (!name.empty() && name.find('.') == std::string::npos)
        name += ".txt";
    return name;
}

bool isCatalogueFileName(std::string_view fileName) {
    if (!isPlainFileName(fileName))
        return false;
    for (char c : fileName)
        if (c == ',' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

std::string catalogueItemPath(std::string_view fileName) {
    // An item name may come from an invoice line or the keyboard: only a
    // plain name inside NABIDKA that an invoice line can carry is ever a
    // path. Anything else gives an empty path, which can be neither opened
    // nor created.
    if (!isCatalogueFileName(fileName))
        return {};
    return dataPath(kCatalogueDirectory, fileName);
}

namespace {

CatalogueItem readItemLines(TextLines& lines) {
    CatalogueItem item;
    item.itemName = lines.next();
    item.itemKind = lines.next();
    if (item.isProduct())
        readProductLines(lines, item);
    else if (item.isService())
        readServiceLines(lines, item);
    return item;
}

}  // namespace

std::optional<CatalogueItem> readCatalogueItem(std::string_view fileName) {
    auto lines = openItem(fileName);
    if (!lines)
        return std::nullopt;
    return readItemLines(*lines);
}

CatalogueItem catalogueItemFromText(std::string_view text) {
    TextLines lines(splitLines(textBeforeEndMark(text)));
    return readItemLines(lines);
}

Catalogue readCatalogue() {
    Catalogue catalogue;
    const DirectoryListing listing = DirectoryListing::read(resolvePath(kCatalogueDirectory));
    std::string text;
    for (const DirectoryListing::Entry& entry : listing.entries())
        if (entry.regular && listing.readFile(entry, text))
            catalogue.add(entry.name, catalogueItemFromText(text));
    return catalogue;
}

std::optional<CatalogueItem> readCatalogueItemForEditing(std::string_view fileName) {
    auto lines = openItem(fileName);
    if (!lines)
        return std::nullopt;
    CatalogueItem item;
    item.itemName = lines->next();
    std::string kind = lines->next();
    for (char& c : kind)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (kind == kKindProduct) {
        item.itemKind = kKindProduct;
        readProductLines(*lines, item);
    } else {
        item.itemKind = kKindService;
        readServiceLines(*lines, item);
    }
    return item;
}

bool canCreateCatalogueItem(const std::string& path) {
    // The file itself is written only when the dialog is complete; here it is
    // made sure that it could be written at all (and is not write-protected).
    return canCreateFile(path);
}

std::string catalogueItemText(const CatalogueItem& item) {
    std::string text;
    auto line = [&text](std::string_view s) {
        text.append(s);
        text.append("\r\n");
    };
    line(item.itemName);
    line(item.itemKind);
    if (item.isProduct()) {
        line(item.licence);
        line(item.cdCount);
        line(item.price);
    } else {
        // Anything that is not a product is written as a complete service.
        line(item.materialPolicy);
        line(item.materialKind);
        if (item.hasOwnMaterial()) {
            line(item.ownMaterialName);
            line(item.ownMaterialPrice);
        }
        line(item.priceBasis);
        if (item.isPerUnit()) {
            line(item.unitName);
            line(item.unitCount);
        }
        line(item.price);
    }
    return text;
}

}  // namespace fakturace
