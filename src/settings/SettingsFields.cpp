/*
 * Ties each settings key to the member of FirmSettings that holds its value, so that reading and
 * writing can loop over one table. settingsFileText writes the entries in this order, and
 * readSettings takes the values back in the same order.
 */
#include "settings/SettingsFields.h"

namespace fakturace {

namespace {
// Leaves the text pointer null, which is how isText() tells the two kinds apart.
constexpr SettingField number(std::string_view key, std::uint8_t FirmSettings::*field) {
    return {key, field, nullptr};
}
constexpr SettingField text(std::string_view key, std::string FirmSettings::*field) {
    return {key, nullptr, field};
}
}  // namespace

// The order is part of the file format. Reading takes the value after the next "=" and does not
// compare the key, so a file that begins with DPH2=5 and then DPH1=21 gives DPH1 the 5 and DPH2
// the 21. A new entry needs kSettingCount raised with it: too many entries do not compile, but too
// few leave empty ones at the end, whose null member pointers the loops would then use.
const std::array<SettingField, kSettingCount> kSettingFields{{
    number("DPH1", &FirmSettings::DPH1),
    number("DPH2", &FirmSettings::DPH2),
    number("VYBERUCET", &FirmSettings::VYBERUCET),
    number("PLATBAPREDEM", &FirmSettings::PLATBAPREDEM),
    number("POSTDISKETA", &FirmSettings::POSTDISKETA),
    number("CDDVD", &FirmSettings::CDDVD),
    number("VIDEOKAZETA", &FirmSettings::VIDEOKAZETA),
    number("GRAMODESKA", &FirmSettings::GRAMODESKA),
    number("OSTATNI", &FirmSettings::OSTATNI),
    number("DOBIRKA", &FirmSettings::DOBIRKA),
    number("ZTPSLEVA", &FirmSettings::ZTPSLEVA),
    number("SKOLA", &FirmSettings::SKOLA),
    number("PRIRODA", &FirmSettings::PRIRODA),
    number("1TISIC", &FirmSettings::K1TISIC),
    number("5TISIC", &FirmSettings::K5TISIC),
    number("9TISIC", &FirmSettings::K9TISIC),
    number("15TISIC", &FirmSettings::K15TISIC),
    number("30TISIC", &FirmSettings::K30TISIC),
    number("10KUSU", &FirmSettings::K10KUSU),
    number("30KUSU", &FirmSettings::K30KUSU),
    number("70KUSU", &FirmSettings::K70KUSU),
    number("1KMOK", &FirmSettings::K1KMOK),
    number("1KMDEST", &FirmSettings::K1KMDEST),
    number("3KMOK", &FirmSettings::K3KMOK),
    number("3KMDEST", &FirmSettings::K3KMDEST),
    number("DELSI", &FirmSettings::DELSI),
    number("PRODLEVA", &FirmSettings::PRODLEVA),
    number("PRACEMISTO", &FirmSettings::PRACEMISTO),
    number("ZARUKAMEDIUM", &FirmSettings::ZARUKAMEDIUM),
    number("ZARUKASLUZBY", &FirmSettings::ZARUKASLUZBY),
    number("ZARUKAHW", &FirmSettings::ZARUKAHW),
    text("FIRMANAZEV", &FirmSettings::FIRMANAZEV),
    text("FIRMAODNOZ", &FirmSettings::FIRMAODNOZ),
    text("FIRMAICO", &FirmSettings::FIRMAICO),
    text("FIRMADIC", &FirmSettings::FIRMADIC),
    text("FIRMAADRESA", &FirmSettings::FIRMAADRESA),
    text("FIRMAPSC", &FirmSettings::FIRMAPSC),
    text("FIRMATEL", &FirmSettings::FIRMATEL),
    text("FIRMAMOBIL", &FirmSettings::FIRMAMOBIL),
    text("FIRMASEKRETARKA", &FirmSettings::FIRMASEKRETARKA),
    text("FIRMAUCET", &FirmSettings::FIRMAUCET),
    text("FIRMABANKA", &FirmSettings::FIRMABANKA),
    number("MATERIALDISK", &FirmSettings::MATERIALDISK),
    number("MATERIALCD", &FirmSettings::MATERIALCD),
    number("MATERIALVKAZETA", &FirmSettings::MATERIALVKAZETA),
    number("MATERIALAKAZETA", &FirmSettings::MATERIALAKAZETA),
    number("MATERIALGRAMO", &FirmSettings::MATERIALGRAMO),
}};

}  // namespace fakturace
