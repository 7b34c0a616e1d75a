#include "catalogue/EditItem.h"

// Not built yet: returns at once.
void editCatalogueItem() {}
