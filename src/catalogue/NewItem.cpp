#include "catalogue/NewItem.h"

#include "catalogue/CatalogueItem.h"
#include "catalogue/ItemQuestions.h"
#include "catalogue/ItemWriting.h"
#include "platform/Files.h"
#include "screen/Kit.h"

namespace fakturace {

namespace {

CatalogueItem askProduct(std::string itemName) {
    CatalogueItem item;
    item.itemName = std::move(itemName);
    item.itemKind = kKindProduct;
    item.licence = askLicence();
    item.cdCount = numberText(askCdCount());
    item.price = numberText(askPrice());
    return item;
}

CatalogueItem askService(std::string itemName) {
    CatalogueItem item;
    item.itemName = std::move(itemName);
    item.itemKind = kKindService;
    item.materialPolicy = askMaterialPolicy();
    item.materialKind = askMaterialKind();
    if (item.hasOwnMaterial()) {
        item.ownMaterialName = askOwnMaterialName();
        item.ownMaterialPrice = numberText(askPrice());
    }
    item.priceBasis = askPriceBasis();
    if (item.isPerUnit()) {
        item.unitName = askUnitName();
        item.unitCount = numberText(askUnitCount());
    }
    item.price = numberText(askPrice());
    return item;
}

}  // namespace

void addCatalogueItem() {
    std::string typed = askFileName();
    if (typed.empty())
        return;
    std::string fileName = catalogueFileName(typed);
    // A name that is not a plain file name gives no path: it does not exist
    // and cannot be created.
    std::string path = catalogueItemPath(fileName);
    if (!path.empty() && canOpenForReading(path) && confirmOverwrite() != '0')
        return;
    // The answers are held until the last one and written as one whole file;
    // here it is only made sure that the file can be written at all.
    if (!canCreateCatalogueItem(path)) {
        showFileError();
        resetWindow();
        return;
    }
    std::string itemName = askItemName();
    CatalogueItem item = askProductOrService() ? askProduct(std::move(itemName)) : askService(std::move(itemName));
    writeCatalogueItem(path, item);
    resetWindow();
}

}  // namespace fakturace
