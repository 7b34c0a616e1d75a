#pragma once
#include "catalogue/CatalogueItem.h"

namespace fakturace {

void editCatalogueItem();

// The windows of the item's previous values, drawn below each question.
void showPreviousProduct(const CatalogueItem& previous);
void showPreviousService(const CatalogueItem& previous);

}  // namespace fakturace
