#pragma once

namespace fakturace {

// The seven dialogs of the "Nastaveni" submenu.
void editVatRates();
void editDiscounts();
void editPostage();
void editCallOutCharges();
void editWarranties();
void editMaterialPrices();
void editFirmDetails();

}  // namespace fakturace
