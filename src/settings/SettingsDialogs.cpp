#include "settings/SettingsDialogs.h"

// Not built yet: each dialog returns at once.
void editVatRates() {}
void editDiscounts() {}
void editPostage() {}
void editCallOutCharges() {}
void editWarranties() {}
void editMaterialPrices() {}
void editFirmDetails() {}
