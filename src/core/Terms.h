#pragma once
// The fixed words of the data: the names of the data files and directories
// and the upper-case texts stored in catalogue and invoice files. Each is
// named here once; readers compare them character for character.

#include <cstddef>

namespace fakturace {

// Where the data lie, relative to the start directory.
inline constexpr const char* kCatalogueDirectory = "NABIDKA";
inline constexpr const char* kInvoiceDirectory = "FAKTURY";
inline constexpr const char* kSettingsFileName = "kvducty.ini";
inline constexpr const char* kPriceListFileName = "cenik.txt";
// The printer port; where nothing else receives it, a file of this name.
inline constexpr const char* kPrinterPortName = "LPT1";

// The longest text a firm setting holds.
constexpr std::size_t kMaxSettingText = 33;

// Catalogue item files: the kind, the licence of a product, a service's
// material policy, its material kind and its price basis.
inline constexpr const char* kKindProduct = "PRODUKT";
inline constexpr const char* kKindService = "SLUZBA";
inline constexpr const char* kLicenceFreeware = "FREEWARE";
inline constexpr const char* kLicenceCommercial = "KOMERCNI";
inline constexpr const char* kMaterialFirmOnly = "FIREMNI MATERIAL";
inline constexpr const char* kMaterialCustomerAllowed = "MOZNOST ZAKAZNIKOVA MATERIALU";
inline constexpr const char* kMaterialOwn = "VLASTNI MATERIAL";
inline constexpr const char* kMaterialDiskette = "DISKETA";
inline constexpr const char* kMaterialCd = "CD/DVD DISK";
inline constexpr const char* kMaterialAudioCassette = "AUDIO KAZETA";
inline constexpr const char* kMaterialVideoCassette = "VIDEO KAZETA";
inline constexpr const char* kMaterialRecord = "GRAMOFONOVA DESKA";
inline constexpr const char* kMaterialNone = "ZADNY MATERIAL";
inline constexpr const char* kPriceWholeService = "CENA ZA CELOU SLUZBU";
inline constexpr const char* kPricePerUnit = "CENA ZA JEDNOTKU";

// Invoice header lines 12 to 14: delivery, payment and discount class.
inline constexpr const char* kDeliveryInPerson = "OSOBNI PREVZETI";
inline constexpr const char* kDeliveryByPost = "POSTOVNI ZASILKA";
inline constexpr const char* kPaymentInAdvance = "SLOZENKA/OSOBNI PLATBA PREDEM";
inline constexpr const char* kPaymentTransfer = "PLACENO PREVODEM NA UCET";
inline constexpr const char* kPaymentTransferInAdvance = "PREVODEM NA UCET PREDEM";
inline constexpr const char* kPaymentPostalOrder = "PLACENO SLOZENKOU NEBO OSOBNE";
inline constexpr const char* kDiscountDisabilityCard = "DRZITELE ZPT/TP PRUKAZU";
inline constexpr const char* kDiscountStudents = "STUDENTI A UCITELE VYSSICH SKOL";
inline constexpr const char* kDiscountConservationists = "PROKAZANI OCHRANARI PRIRODY";
inline constexpr const char* kDiscountNone = "NORMALNI OSOBA";

}  // namespace fakturace
