#include "catalogue/NewItem.h"

// Not built yet: returns at once.
void addCatalogueItem() {}
