#pragma once
// The seven dialogs of the "Nastaveni" submenu.
void editVatRates();
void editDiscounts();
void editPostage();
void editCallOutCharges();
void editWarranties();
void editMaterialPrices();
void editFirmDetails();
