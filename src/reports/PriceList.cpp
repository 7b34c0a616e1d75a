#include "reports/PriceList.h"

// Not built yet: returns at once.
void showPriceList() {}
