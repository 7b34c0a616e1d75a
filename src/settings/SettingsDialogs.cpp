#include "settings/SettingsDialogs.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/Platform.h"
#include "screen/Kit.h"
#include "settings/FirmSettings.h"
#include "settings/SettingsFile.h"

namespace fakturace {

namespace {

// One row of a dialog: its label and unit, and the field it edits (a number
// or a text member of the settings record).
struct DialogRow {
    int row;
    const char* label;
    std::uint8_t FirmSettings::*number;
    std::string FirmSettings::*text;
    const char* unit;  // empty when the row has none
};

DialogRow numberRow(int row, const char* label, std::uint8_t FirmSettings::*field, const char* unit) {
    return {row, label, field, nullptr, unit};
}

DialogRow textRow(int row, const char* label, std::string FirmSettings::*field) {
    return {row, label, nullptr, field, ""};
}

struct Dialog {
    Rect frame;
    const char* title;
    int fieldLeft, fieldRight;  // columns of every field window
    int unitColumn;
};

constexpr int kLabelColumn = 31;

void showValue(const DialogRow& r, FirmSettings& s) {
    Console& c = console();
    c.clearWindow();
    // Clipped, so a value that fills the field exactly (250 in three cells)
    // stays in sight.
    c.writeClipped(r.text ? s.*r.text : std::to_string(s.*r.number));
}

// Draws the dialog with every current value, then edits the fields in table
// order. Each answer is stored at once; the dialog cannot be left early.
// A dialog that changed a value saves the settings as it ends, so that
// kvducty.ini always holds the settings in force: a command run beside the
// program reads them, and a killed program or a closed terminal loses none.
void runDialog(const Dialog& d, std::initializer_list<DialogRow> rows) {
    FirmSettings& s = firmSettings();
    const FirmSettings before = s;
    drawTitledWindow(d.frame, d.title);

    console().setTextColor(color::Black);
    for (const DialogRow& r : rows) {
        writeAt(kLabelColumn, r.row, r.label);
        if (*r.unit)
            writeAt(d.unitColumn, r.row, r.unit);
    }

    for (const DialogRow& r : rows) {
        setWindow(d.fieldLeft, r.row, d.fieldRight, r.row);
        setColors(color::White, color::Blue);
        showValue(r, s);
    }

    for (const DialogRow& r : rows) {
        setWindow(d.fieldLeft, r.row, d.fieldRight, r.row);
        if (r.text)
            editTextField(s.*r.text);
        else
            editByteField(s.*r.number);
    }
    resetWindow();
    if (s != before)
        saveSettings();
}

}  // namespace

void editVatRates() {
    runDialog({.frame = {.left = 29, .top = 3, .right = 44, .bottom = 7},
               .title = "Zmena DPH",
               .fieldLeft = 37,
               .fieldRight = 40,
               .unitColumn = 42},
              {numberRow(4, "DPH1:", &FirmSettings::DPH1, "%"), numberRow(6, "DPH2:", &FirmSettings::DPH2, "%")});
}

void editDiscounts() {
    runDialog({.frame = {.left = 29, .top = 4, .right = 56, .bottom = 20},
               .title = "Zmena slev",
               .fieldLeft = 50,
               .fieldRight = 52,
               .unitColumn = 54},
              {numberRow(5, "Platba predem:", &FirmSettings::PLATBAPREDEM, "%"),
               numberRow(7, "Drzitele ZTP:", &FirmSettings::ZTPSLEVA, "%"),
               numberRow(8, "Studenti/Ucitele:", &FirmSettings::SKOLA, "%"),
               numberRow(9, "Ochranci prirody:", &FirmSettings::PRIRODA, "%"),
               numberRow(11, "Dosazeno 1000 Kc:", &FirmSettings::K1TISIC, "%"),
               numberRow(12, "Dosazeno 5000 Kc:", &FirmSettings::K5TISIC, "%"),
               numberRow(13, "Dosazeno 9000 Kc:", &FirmSettings::K9TISIC, "%"),
               numberRow(14, "Dosazeno 15000 Kc:", &FirmSettings::K15TISIC, "%"),
               numberRow(15, "Dosazeno 30000 Kc:", &FirmSettings::K30TISIC, "%"),
               numberRow(17, "Dosazeno 10 kusu:", &FirmSettings::K10KUSU, "%"),
               numberRow(18, "Dosazeno 30 kusu:", &FirmSettings::K30KUSU, "%"),
               numberRow(19, "Dosazeno 70 kusu:", &FirmSettings::K70KUSU, "%")});
}

void editPostage() {
    // The cashless-payment surcharge is shown and edited last, below the
    // postage fees, although it is third in the settings file.
    runDialog({.frame = {.left = 29, .top = 5, .right = 51, .bottom = 14},
               .title = "Zmena postovneho",
               .fieldLeft = 44,
               .fieldRight = 46,
               .unitColumn = 48},
              {numberRow(6, "Disketa:", &FirmSettings::POSTDISKETA, "Kc"),
               numberRow(7, "CD/DVD:", &FirmSettings::CDDVD, "Kc"),
               numberRow(8, "Kazeta:", &FirmSettings::VIDEOKAZETA, "Kc"),
               numberRow(9, "Gramodeska:", &FirmSettings::GRAMODESKA, "Kc"),
               numberRow(10, "Ostatni:", &FirmSettings::OSTATNI, "Kc"),
               numberRow(12, "Dobirka:", &FirmSettings::DOBIRKA, "Kc"),
               numberRow(13, "Bezhot.styk:", &FirmSettings::VYBERUCET, "Kc")});
}

void editCallOutCharges() {
    runDialog({.frame = {.left = 29, .top = 6, .right = 58, .bottom = 15},
               .title = "Vyjezdni naklady ",
               .fieldLeft = 45,
               .fieldRight = 47,
               .unitColumn = 49},
              {numberRow(7, "Cesta >30min:", &FirmSettings::PRODLEVA, "Kc/30min"),
               numberRow(8, "Prace:", &FirmSettings::PRACEMISTO, "Kc/hod"),
               numberRow(10, "Do 1 km:", &FirmSettings::K1KMOK, "Kc"),
               numberRow(11, "  v desti:", &FirmSettings::K1KMDEST, "Kc"),
               numberRow(12, "Do 3 km:", &FirmSettings::K3KMOK, "Kc"),
               numberRow(13, "  v desti:", &FirmSettings::K3KMDEST, "Kc"),
               numberRow(14, "Delsi trasa: +", &FirmSettings::DELSI, "Kc/km")});
}

void editWarranties() {
    runDialog({.frame = {.left = 29, .top = 7, .right = 56, .bottom = 11},
               .title = "Zarucni doby",
               .fieldLeft = 44,
               .fieldRight = 46,
               .unitColumn = 48},
              {numberRow(8, "Na medium:", &FirmSettings::ZARUKAMEDIUM, "x30 dnu"),
               numberRow(9, "Na sluzby:", &FirmSettings::ZARUKASLUZBY, "x30 dnu"),
               numberRow(10, "Na hardware:", &FirmSettings::ZARUKAHW, "x30 dnu")});
}

void editMaterialPrices() {
    runDialog({.frame = {.left = 29, .top = 8, .right = 54, .bottom = 14},
               .title = "Ceny materialu",
               .fieldLeft = 43,
               .fieldRight = 45,
               .unitColumn = 48},
              {numberRow(9, "Disketa:", &FirmSettings::MATERIALDISK, "Kc/kus"),
               numberRow(10, "CD/DVD:", &FirmSettings::MATERIALCD, "Kc/kus"),
               numberRow(11, "Videokaz.:", &FirmSettings::MATERIALVKAZETA, "Kc/kus"),
               numberRow(12, "Audiokaz.:", &FirmSettings::MATERIALAKAZETA, "Kc/kus"),
               numberRow(13, "Gramodeska:", &FirmSettings::MATERIALGRAMO, "Kc/kus")});
}

void editFirmDetails() {
    runDialog({.frame = {.left = 29, .top = 9, .right = 79, .bottom = 21},
               .title = "Udaje o firme",
               .fieldLeft = 42,
               .fieldRight = 77,
               .unitColumn = 0},
              {textRow(10, "Nazev:", &FirmSettings::FIRMANAZEV), textRow(11, "Divize:", &FirmSettings::FIRMAODNOZ),
               textRow(12, "ICO:", &FirmSettings::FIRMAICO), textRow(13, "DIC:", &FirmSettings::FIRMADIC),
               textRow(14, "Adresa:", &FirmSettings::FIRMAADRESA), textRow(15, "PSC:", &FirmSettings::FIRMAPSC),
               textRow(16, "Tel.:", &FirmSettings::FIRMATEL), textRow(17, "Mobil:", &FirmSettings::FIRMAMOBIL),
               textRow(18, "Sekr.tel.:", &FirmSettings::FIRMASEKRETARKA),
               textRow(19, "Bank.ucet:", &FirmSettings::FIRMAUCET),
               textRow(20, "Banka:", &FirmSettings::FIRMABANKA)});
}

}  // namespace fakturace
