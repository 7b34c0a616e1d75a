#include "catalogue/EditItem.h"

#include "catalogue/ItemQuestions.h"
#include "catalogue/ItemWriting.h"
#include "platform/Platform.h"
#include "screen/Kit.h"

namespace fakturace {

namespace {

// One value row of the previous-values window, cut at the field's end.
void previousValue(int row, std::string_view text) {
    clearBox({.left = 12, .top = row, .right = 68, .bottom = row}, color::White, color::Black);
    console().writeClipped(text);
}

CatalogueItem editProduct(const CatalogueItem& old) {
    CatalogueItem item;
    showPreviousProduct(old);
    item.itemName = askItemName();
    item.itemKind = kKindProduct;
    showPreviousProduct(old);
    item.licence = askLicence();
    showPreviousProduct(old);
    item.cdCount = numberText(askCdCount());
    showPreviousProduct(old);
    item.price = numberText(askPrice());
    return item;
}

CatalogueItem editService(const CatalogueItem& old) {
    CatalogueItem item;
    showPreviousService(old);
    item.itemName = askItemName();
    item.itemKind = kKindService;
    showPreviousService(old);
    item.materialPolicy = askMaterialPolicy();
    showPreviousService(old);
    item.materialKind = askMaterialKind();
    // The optional questions follow the new answers, not the old item.
    if (item.hasOwnMaterial()) {
        showPreviousService(old);
        item.ownMaterialName = askOwnMaterialName();
        showPreviousService(old);
        item.ownMaterialPrice = numberText(askPrice());
    }
    showPreviousService(old);
    item.priceBasis = askPriceBasis();
    if (item.isPerUnit()) {
        showPreviousService(old);
        item.unitName = askUnitName();
        showPreviousService(old);
        item.unitCount = numberText(askUnitCount());
    }
    showPreviousService(old);
    item.price = numberText(askPrice());
    return item;
}

}  // namespace

void showPreviousProduct(const CatalogueItem& previous) {
    drawTitledWindow({.left = 10, .top = 15, .right = 70, .bottom = 20}, "Puvodni produkt:");
    previousValue(16, previous.itemName);
    previousValue(17, previous.licence);
    previousValue(18, previous.cdCount + " CD");
    previousValue(19, previous.price + ",- Kc");
    resetWindow();
}

void showPreviousService(const CatalogueItem& previous) {
    drawTitledWindow({.left = 10, .top = 15, .right = 70, .bottom = 21}, "Puvodni sluzba:");
    previousValue(16, previous.itemName);
    previousValue(17, previous.materialPolicy);
    if (previous.hasOwnMaterial())
        previousValue(18, previous.materialKind + " (" + previous.ownMaterialName + ": " +
                              previous.ownMaterialPrice + ",- Kc)");
    else
        previousValue(18, previous.materialKind);
    if (previous.isPerUnit())
        previousValue(19, previous.priceBasis + ": " + previous.unitCount + " " + previous.unitName);
    else
        previousValue(19, previous.priceBasis);
    previousValue(20, previous.price + ",- Kc");
    resetWindow();
}

void editCatalogueItem() {
    std::string typed = askFileName();
    if (typed.empty())
        return;
    std::string fileName = catalogueFileName(typed);
    auto old = readCatalogueItemForEditing(fileName);
    if (!old) {
        showFileError();
        resetWindow();
        return;
    }
    // The file keeps its old content until the last answer; here it is only
    // made sure that it can be written again.
    std::string path = catalogueItemPath(fileName);
    if (!canCreateCatalogueItem(path)) {
        showFileError();
        resetWindow();
        return;
    }
    CatalogueItem item = old->isProduct() ? editProduct(*old) : editService(*old);
    writeCatalogueItem(path, item);
    resetWindow();
}

}  // namespace fakturace
