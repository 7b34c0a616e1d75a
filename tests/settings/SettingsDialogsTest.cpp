#include "settings/SettingsDialogs.h"

#include <ostream>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "platform/Files.h"
#include "screen/Colors.h"
#include "settings/FirmSettings.h"
#include "settings/SettingsFile.h"
#include "support/ScriptedPlatform.h"
#include "support/Helpers.h"

namespace fakturace {

namespace {

struct Row {
    int row;
    const char* label;
    const char* unit;  // "" for none
    std::uint8_t FirmSettings::*number;
    std::string FirmSettings::*text;
};

Row num(int row, const char* label, std::uint8_t FirmSettings::*field, const char* unit) {
    return {row, label, unit, field, nullptr};
}
Row txt(int row, const char* label, std::string FirmSettings::*field) { return {row, label, "", nullptr, field}; }

struct DialogCase {
    const char* name;
    void (*run)();
    int left, top, right, bottom;
    const char* title;
    int fieldLeft, fieldRight, unitColumn;
    std::vector<Row> rows;  // in the order the fields are edited
};

const std::vector<DialogCase>& dialogs() {
    using F = FirmSettings;
    static const std::vector<DialogCase> all{
        {"Dph",
         editVatRates,
         29,
         3,
         44,
         7,
         "Zmena DPH",
         37,
         40,
         42,
         {num(4, "DPH1:", &F::DPH1, "%"), num(6, "DPH2:", &F::DPH2, "%")}},
        {"Slevy",
         editDiscounts,
         29,
         4,
         56,
         20,
         "Zmena slev",
         50,
         52,
         54,
         {num(5, "Platba predem:", &F::PLATBAPREDEM, "%"), num(7, "Drzitele ZTP:", &F::ZTPSLEVA, "%"),
          num(8, "Studenti/Ucitele:", &F::SKOLA, "%"), num(9, "Ochranci prirody:", &F::PRIRODA, "%"),
          num(11, "Dosazeno 1000 Kc:", &F::K1TISIC, "%"), num(12, "Dosazeno 5000 Kc:", &F::K5TISIC, "%"),
          num(13, "Dosazeno 9000 Kc:", &F::K9TISIC, "%"), num(14, "Dosazeno 15000 Kc:", &F::K15TISIC, "%"),
          num(15, "Dosazeno 30000 Kc:", &F::K30TISIC, "%"), num(17, "Dosazeno 10 kusu:", &F::K10KUSU, "%"),
          num(18, "Dosazeno 30 kusu:", &F::K30KUSU, "%"), num(19, "Dosazeno 70 kusu:", &F::K70KUSU, "%")}},
        {"Postovne",
         editPostage,
         29,
         5,
         51,
         14,
         "Zmena postovneho",
         44,
         46,
         48,
         {num(6, "Disketa:", &F::POSTDISKETA, "Kc"), num(7, "CD/DVD:", &F::CDDVD, "Kc"),
          num(8, "Kazeta:", &F::VIDEOKAZETA, "Kc"), num(9, "Gramodeska:", &F::GRAMODESKA, "Kc"),
          num(10, "Ostatni:", &F::OSTATNI, "Kc"), num(12, "Dobirka:", &F::DOBIRKA, "Kc"),
          num(13, "Bezhot.styk:", &F::VYBERUCET, "Kc")}},
        {"Vyjezdy",
         editCallOutCharges,
         29,
         6,
         58,
         15,
         "Vyjezdni naklady ",
         45,
         47,
         49,
         {num(7, "Cesta >30min:", &F::PRODLEVA, "Kc/30min"), num(8, "Prace:", &F::PRACEMISTO, "Kc/hod"),
          num(10, "Do 1 km:", &F::K1KMOK, "Kc"), num(11, "  v desti:", &F::K1KMDEST, "Kc"),
          num(12, "Do 3 km:", &F::K3KMOK, "Kc"), num(13, "  v desti:", &F::K3KMDEST, "Kc"),
          num(14, "Delsi trasa: +", &F::DELSI, "Kc/km")}},
        {"Zaruka",
         editWarranties,
         29,
         7,
         56,
         11,
         "Zarucni doby",
         44,
         46,
         48,
         {num(8, "Na medium:", &F::ZARUKAMEDIUM, "x30 dnu"), num(9, "Na sluzby:", &F::ZARUKASLUZBY, "x30 dnu"),
          num(10, "Na hardware:", &F::ZARUKAHW, "x30 dnu")}},
        {"Material",
         editMaterialPrices,
         29,
         8,
         54,
         14,
         "Ceny materialu",
         43,
         45,
         48,
         {num(9, "Disketa:", &F::MATERIALDISK, "Kc/kus"), num(10, "CD/DVD:", &F::MATERIALCD, "Kc/kus"),
          num(11, "Videokaz.:", &F::MATERIALVKAZETA, "Kc/kus"),
          num(12, "Audiokaz.:", &F::MATERIALAKAZETA, "Kc/kus"),
          num(13, "Gramodeska:", &F::MATERIALGRAMO, "Kc/kus")}},
        {"Firma",
         editFirmDetails,
         29,
         9,
         79,
         21,
         "Udaje o firme",
         42,
         77,
         0,
         {txt(10, "Nazev:", &F::FIRMANAZEV), txt(11, "Divize:", &F::FIRMAODNOZ), txt(12, "ICO:", &F::FIRMAICO),
          txt(13, "DIC:", &F::FIRMADIC), txt(14, "Adresa:", &F::FIRMAADRESA), txt(15, "PSC:", &F::FIRMAPSC),
          txt(16, "Tel.:", &F::FIRMATEL), txt(17, "Mobil:", &F::FIRMAMOBIL),
          txt(18, "Sekr.tel.:", &F::FIRMASEKRETARKA), txt(19, "Bank.ucet:", &F::FIRMAUCET),
          txt(20, "Banka:", &F::FIRMABANKA)}},
    };
    return all;
}

void PrintTo(const DialogCase& d, std::ostream* os) { *os << d.name; }

std::string valueOf(const FirmSettings& s, const Row& r) {
    return r.text ? s.*r.text : std::to_string(s.*r.number);
}

class SettingsDialogTest : public ScriptedTest {
protected:
    SettingsDialogTest() { firmSettings() = FirmSettings{}; }
    ~SettingsDialogTest() override { firmSettings() = FirmSettings{}; }

    // Every field of every dialog with a different value; the numbers have
    // three digits, so they fill the three-cell fields.
    static FirmSettings presets() {
        FirmSettings s;
        int n = 0;
        for (const DialogCase& d : dialogs())
            for (const Row& r : d.rows) {
                ++n;
                if (r.text)
                    s.*r.text = "Udaj " + std::to_string(n) + " " + r.label;
                else
                    s.*r.number = static_cast<std::uint8_t>(200 + n);
            }
        return s;
    }

    // Runs a dialog until the script runs dry; true when it returned.
    bool runUntilDry(void (*run)()) { return fakturace::runUntilDry(run); }

    std::string fieldText(const DialogCase& d, const Row& r) {
        return rowText(screen(), r.row, d.fieldLeft, d.fieldRight);
    }
    static std::string padded(const DialogCase& d, const std::string& value) {
        return value + std::string(static_cast<std::size_t>(d.fieldRight - d.fieldLeft + 1) - value.size(), ' ');
    }
    bool fieldHasColors(const DialogCase& d, const Row& r, int bg) {
        return boxHasColors(screen(), d.fieldLeft, r.row, d.fieldRight, r.row, color::White, bg) &&
               bgAt(screen(), d.fieldLeft - 1, r.row) == color::LightGrey &&
               bgAt(screen(), d.fieldRight + 1, r.row) == color::LightGrey;
    }
};

class EachDialog : public SettingsDialogTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(EachDialog, DrawsLabelsUnitsAndEveryValueBeforeTheFirstEdit) {
    const DialogCase& d = GetParam();
    firmSettings() = presets();
    EXPECT_FALSE(runUntilDry(d.run));  // waits in the first field

    EXPECT_EQ(charAt(screen(), d.left, d.top), glyph::DoubleDownRight);
    EXPECT_EQ(charAt(screen(), d.right, d.bottom), glyph::DoubleUpLeft);
    EXPECT_NE(rowText(screen(), d.top, d.left, d.right).find(std::string(" ") + d.title + " "), std::string::npos);
    for (std::size_t i = 0; i < d.rows.size(); ++i) {
        const Row& r = d.rows[i];
        SCOPED_TRACE(r.label);
        std::string label = r.label, unit = r.unit;
        int labelEnd = 31 + static_cast<int>(label.size()) - 1;
        EXPECT_EQ(rowText(screen(), r.row, 31, labelEnd), label);
        EXPECT_TRUE(boxHasColors(screen(), 31, r.row, labelEnd, r.row, color::Black, color::LightGrey));
        EXPECT_EQ(charAt(screen(), 30, r.row), ' ');
        if (!unit.empty()) {
            int unitEnd = d.unitColumn + static_cast<int>(unit.size()) - 1;
            EXPECT_EQ(rowText(screen(), r.row, d.unitColumn, unitEnd), unit);
            EXPECT_TRUE(
                boxHasColors(screen(), d.unitColumn, r.row, unitEnd, r.row, color::Black, color::LightGrey));
        }
        EXPECT_EQ(fieldText(d, r), padded(d, valueOf(presets(), r)));
        // The first field is already offered for editing; the rest wait on blue.
        EXPECT_TRUE(fieldHasColors(d, r, i == 0 ? color::Green : color::Blue));
    }
}

TEST_P(EachDialog, EnterOnEveryFieldKeepsEveryValue) {
    const DialogCase& d = GetParam();
    firmSettings() = presets();
    for (std::size_t i = 0; i < d.rows.size(); ++i)
        keys().enter();
    EXPECT_TRUE(runUntilDry(d.run));
    EXPECT_EQ(firmSettings(), presets());
    for (const Row& r : d.rows) {
        EXPECT_EQ(fieldText(d, r), padded(d, valueOf(presets(), r))) << r.label;
        EXPECT_TRUE(fieldHasColors(d, r, color::Blue)) << r.label;
    }
    EXPECT_EQ(screen().windowLeft(), 1);
    EXPECT_EQ(screen().windowTop(), 1);
    EXPECT_EQ(screen().windowRight(), 80);
    EXPECT_EQ(screen().windowBottom(), 25);
}

TEST_P(EachDialog, FieldsAreAnsweredInOrderAndStoredAtOnce) {
    const DialogCase& d = GetParam();
    firmSettings() = presets();
    auto answer = [](std::size_t i, const Row& r) {
        return r.text ? "Nove " + std::to_string(i) : std::to_string(11 + i);
    };
    // Every field but the last: each is in the record as soon as it is answered.
    for (std::size_t i = 0; i + 1 < d.rows.size(); ++i) {
        keys().press(key::Space);
        keys().line(answer(i, d.rows[i]));
    }
    EXPECT_FALSE(runUntilDry(d.run));
    for (std::size_t i = 0; i < d.rows.size(); ++i) {
        const Row& r = d.rows[i];
        bool answered = i + 1 < d.rows.size();
        EXPECT_EQ(valueOf(firmSettings(), r), answered ? answer(i, r) : valueOf(presets(), r)) << r.label;
        EXPECT_TRUE(fieldHasColors(d, r, answered ? color::Blue : color::Green)) << r.label;
    }

    keys().clear();
    firmSettings() = presets();
    for (std::size_t i = 0; i < d.rows.size(); ++i) {
        keys().press(key::Space);
        keys().line(answer(i, d.rows[i]));
    }
    EXPECT_TRUE(runUntilDry(d.run));
    for (std::size_t i = 0; i < d.rows.size(); ++i) {
        EXPECT_EQ(valueOf(firmSettings(), d.rows[i]), answer(i, d.rows[i]));
        EXPECT_EQ(fieldText(d, d.rows[i]), padded(d, answer(i, d.rows[i])));
    }
}

// kvducty.ini holds the settings in force as soon as a dialog that changed
// one of them ends, whichever field it was; a dialog that changed nothing
// leaves the file byte for byte as it was.
TEST_P(EachDialog, DialogThatChangedAValueSavesTheSettingsAsItEnds) {
    const DialogCase& d = GetParam();
    // A file as a hand left it: only a save rewrites it into the program's form.
    const std::string handWritten = settingsFileText(presets()) + "\r\nEXTRA=1";
    for (std::size_t changed = 0; changed < d.rows.size(); ++changed) {
        writeFileBytes("kvducty.ini", handWritten);
        loadSettings();
        keys().clear();
        for (std::size_t i = 0; i < d.rows.size(); ++i) {
            if (i != changed) {
                keys().enter();
                continue;
            }
            keys().press(key::Space);
            keys().line(d.rows[i].text ? "Jina" : "77");
        }
        EXPECT_TRUE(runUntilDry(d.run));
        EXPECT_NE(firmSettings(), presets()) << d.rows[changed].label;
        EXPECT_EQ(readFileBytes("kvducty.ini"), settingsFileText(firmSettings())) << d.rows[changed].label;
    }

    // Every field answered with Enter, or retyped as it was: nothing changed.
    writeFileBytes("kvducty.ini", handWritten);
    loadSettings();
    keys().clear();
    for (std::size_t i = 0; i < d.rows.size(); ++i) {
        if (i % 2 == 0) {
            keys().enter();
        } else {
            keys().press(key::Space);
            keys().line(valueOf(presets(), d.rows[i]));
        }
    }
    EXPECT_TRUE(runUntilDry(d.run));
    EXPECT_EQ(firmSettings(), presets());
    EXPECT_EQ(readFileBytes("kvducty.ini"), handWritten);
}

INSTANTIATE_TEST_SUITE_P(Nastaveni, EachDialog, ::testing::ValuesIn(dialogs()),
                         [](const ::testing::TestParamInfo<DialogCase>& info) { return info.param.name; });

TEST_F(SettingsDialogTest, PostageEditsTheCashlessSurchargeLastOnRow13) {
    firmSettings().VYBERUCET = 5;
    firmSettings().DOBIRKA = 40;
    keys().type("\r\r\r\r\r\r");  // the six postage fees kept
    EXPECT_FALSE(runUntilDry(editPostage));
    EXPECT_TRUE(boxHasColors(screen(), 44, 13, 46, 13, color::White, color::Green));
    EXPECT_TRUE(boxHasColors(screen(), 44, 12, 46, 12, color::White, color::Blue));
    EXPECT_EQ(rowText(screen(), 13, 31, 42), "Bezhot.styk:");

    keys().clear();
    keys().type("\r\r\r\r\r\r ");
    keys().line("77");
    EXPECT_TRUE(runUntilDry(editPostage));
    EXPECT_EQ(firmSettings().VYBERUCET, 77);
    EXPECT_EQ(firmSettings().DOBIRKA, 40);
    EXPECT_EQ(rowText(screen(), 13, 44, 46), "77 ");
}

TEST_F(SettingsDialogTest, ThreeDigitValueShowsWholeInAThreeCellFieldBeforeAndAfterEditing) {
    firmSettings().PRACEMISTO = 250;
    EXPECT_FALSE(runUntilDry(editCallOutCharges));
    EXPECT_EQ(rowText(screen(), 8, 45, 47), "250");  // drawn on blue, not yet edited
    EXPECT_TRUE(boxHasColors(screen(), 45, 8, 47, 8, color::White, color::Blue));

    keys().type("\r\r");  // Cesta, then Prace kept
    EXPECT_FALSE(runUntilDry(editCallOutCharges));
    EXPECT_EQ(rowText(screen(), 8, 45, 47), "250");
    EXPECT_TRUE(boxHasColors(screen(), 45, 8, 47, 8, color::White, color::Blue));

    firmSettings().PRACEMISTO = 0;
    keys().type("\r ");
    keys().line("255");
    EXPECT_FALSE(runUntilDry(editCallOutCharges));
    EXPECT_EQ(firmSettings().PRACEMISTO, 255);
    EXPECT_EQ(rowText(screen(), 8, 45, 47), "255");
    EXPECT_EQ(rowText(screen(), 8, 49, 54), "Kc/hod");
}

TEST_F(SettingsDialogTest, NumbersAreKeptModulo256AndNonNumbersAreReadAgain) {
    keys().press(key::Space);
    keys().line("300");
    keys().press(key::Space);
    keys().line("abc");
    keys().line("");
    keys().line("-1 zbytek");
    EXPECT_TRUE(runUntilDry(editVatRates));
    EXPECT_EQ(firmSettings().DPH1, 44);
    EXPECT_EQ(firmSettings().DPH2, 255);
    EXPECT_EQ(rowText(screen(), 4, 37, 40), "44  ");
    EXPECT_EQ(rowText(screen(), 6, 37, 40), "255 ");
}

TEST_F(SettingsDialogTest, OtherKeysThanEnterAndSpaceDoNothing) {
    firmSettings().DPH1 = 22;
    keys().esc();
    keys().type("x5");
    keys().extended(key::Up);
    keys().extended(key::F10);
    keys().enter();
    keys().esc();
    EXPECT_FALSE(runUntilDry(editVatRates));  // still waiting in DPH2
    EXPECT_EQ(firmSettings().DPH1, 22);
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_TRUE(boxHasColors(screen(), 37, 6, 40, 6, color::White, color::Green));
}

TEST_F(SettingsDialogTest, FirmTextOf34CharactersIsRefusedAndReadAgain) {
    firmSettings().FIRMANAZEV = "Stary nazev";
    const std::string tooLong(34, 'a');
    const std::string longest = "Pocitacove sluzby Novak a syn s.r";  // 33
    ASSERT_EQ(longest.size(), 33u);
    keys().press(key::Space);
    keys().line(tooLong);
    EXPECT_FALSE(runUntilDry(editFirmDetails));
    EXPECT_EQ(firmSettings().FIRMANAZEV, "Stary nazev");

    keys().clear();
    keys().press(key::Space);
    keys().line(tooLong);
    keys().line(longest);
    for (int i = 0; i < 10; ++i)
        keys().enter();
    EXPECT_TRUE(runUntilDry(editFirmDetails));
    EXPECT_EQ(firmSettings().FIRMANAZEV, longest);
    EXPECT_EQ(rowText(screen(), 10, 42, 77), longest + "   ");
}

TEST_F(SettingsDialogTest, EmptyTextStaysEmptyAndAnEmptyLineEmptiesAText) {
    firmSettings().FIRMAODNOZ = "Divize sever";
    keys().type("\r ");
    keys().line("");      // Divize emptied
    keys().type("\r\r");  // ICO, DIC (empty) kept
    for (int i = 0; i < 7; ++i)
        keys().enter();
    EXPECT_TRUE(runUntilDry(editFirmDetails));
    EXPECT_EQ(firmSettings().FIRMAODNOZ, "");
    EXPECT_EQ(firmSettings().FIRMADIC, "");
    EXPECT_EQ(rowText(screen(), 11, 42, 77), std::string(36, ' '));
    EXPECT_EQ(rowText(screen(), 13, 42, 77), std::string(36, ' '));
    EXPECT_TRUE(boxHasColors(screen(), 42, 13, 77, 13, color::White, color::Blue));
}

TEST_F(SettingsDialogTest, VatChangedInTheMenuReachesTheFileAtTheNormalEnd) {
    keys().type("nd");  // Nastaveni, DPH
    keys().press(key::Space);
    keys().line("5");
    keys().enter();
    keys().type("kA");
    EXPECT_EQ(runApplication(), 0);
    FirmSettings expected;
    expected.DPH1 = 5;
    EXPECT_EQ(firmSettings(), expected);
    std::string file = readFileBytes("kvducty.ini");
    EXPECT_EQ(file.substr(0, 16), "DPH1=5\r\nDPH2=0\r\n");
    EXPECT_EQ(file, settingsFileText(expected));
}

TEST_F(SettingsDialogTest, DialogChangesReachTheFileWhenTheDialogEnds) {
    writeFileBytes("kvducty.ini", "DPH1=21\r\nDPH2=10");
    loadSettings();
    keys().press(key::Space);
    keys().line("19");
    keys().enter();
    EXPECT_TRUE(runUntilDry(editVatRates));
    EXPECT_EQ(firmSettings().DPH1, 19);
    FirmSettings expected;
    expected.DPH1 = 19;
    expected.DPH2 = 10;
    EXPECT_EQ(readFileBytes("kvducty.ini"), settingsFileText(expected));
}

TEST_F(SettingsDialogTest, UnreadableSettingsFileIsNotReplacedByADialog) {
    ASSERT_TRUE(makeDirectory("kvducty.ini"));
    loadSettings();
    keys().press(key::Space);
    keys().line("19");
    keys().enter();
    EXPECT_TRUE(runUntilDry(editVatRates));
    EXPECT_EQ(firmSettings().DPH1, 19);
    EXPECT_TRUE(isDirectory("kvducty.ini"));
}

TEST_F(SettingsDialogTest, NoSettingsFileIsMadeByADialogThatChangedNothing) {
    loadSettings();
    keys().enter();
    keys().enter();
    EXPECT_TRUE(runUntilDry(editVatRates));
    EXPECT_FALSE(pathExists("kvducty.ini"));
    keys().press(key::Space);
    keys().line("5");
    keys().enter();
    EXPECT_TRUE(runUntilDry(editVatRates));
    EXPECT_EQ(readFileBytes("kvducty.ini").substr(0, 8), "DPH1=5\r\n");
}

}  // namespace

}  // namespace fakturace
