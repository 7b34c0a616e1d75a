// The statement on the screen, its choice box and its printout.

#include <string>
#include <vector>

#include "platform/Files.h"
#include "reports/AnnualStatement.h"
#include "reports/AnnualStatementDocument.h"
#include "screen/Kit.h"
#include "settings/FirmSettings.h"
#include "support/DocumentBytes.h"
#include "support/ScriptedPlatform.h"
#include "support/Helpers.h"

namespace fakturace {

namespace {

const std::string kShade(1, static_cast<char>(glyph::MediumShade));

// A year of two invoices with figures worked out by hand:
//   0.002 (in person): 12 x "prace" (150 Kc, DISKETA, own material 20 Kc
//     each) = 1800 services, material 12 x 20 = 240; 3 copies of "hra"
//     (100 Kc, commercial) = 300, material 3 x (MATERIALCD 5 + CDDVD 8) = 39.
//   1.002 (by post, paid by transfer): 1 x "prace" = 150, material 20,
//     postage POSTDISKETA 30.
// Services 2 lines / 1950 Kc, products 1 line / 300 Kc; the sum 2250 takes
// 1TISIC 10 %: 2025. Material 240 + 39 + 20 + 30, plus DOBIRKA 40 and
// VYBERUCET 9 of the last header: 378. Amount due 2403.
class AnnualStatementScreenTest : public ScriptedTest {
protected:
    AnnualStatementScreenTest() : saved_(firmSettings()) {
        FirmSettings s;
        s.MATERIALDISK = 20;
        s.MATERIALCD = 5;
        s.CDDVD = 8;
        s.POSTDISKETA = 30;
        s.DOBIRKA = 40;
        s.VYBERUCET = 9;
        s.K1TISIC = 10;
        s.FIRMANAZEV = "Softservis";
        s.FIRMAODNOZ = "Praha";
        s.FIRMAICO = "12345678";
        s.FIRMADIC = "CZ12345678";
        s.FIRMAADRESA = "Dlouha 5";
        s.FIRMAPSC = "110 00";
        s.FIRMATEL = "02/123456";
        s.FIRMAMOBIL = "0602/123456";
        s.FIRMASEKRETARKA = "02/654321";
        s.FIRMAUCET = "1234/0100";
        s.FIRMABANKA = "KB Praha";
        firmSettings() = s;
        makeDirectory("NABIDKA");
        makeDirectory("FAKTURY");
        writeFileBytes("NABIDKA/prace.txt", joinLines({"Kopirovani", "SLUZBA", "FIREMNI MATERIAL", "DISKETA",
                                                       "CENA ZA CELOU SLUZBU", "150"}));
        writeFileBytes("NABIDKA/hra.txt", joinLines({"Hra", "PRODUKT", "KOMERCNI", "1", "100"}));
    }
    ~AnnualStatementScreenTest() override { firmSettings() = saved_; }

    static void writeInvoice(const std::string& entry, const std::string& delivery, const std::string& payment,
                             const std::vector<std::string>& items) {
        std::vector<std::string> lines = {"Odberatel", "", "", "", "",       "",      "",
                                          "",          "", "", "", delivery, payment, "NORMALNI OSOBA",
                                          "10:00 1.1"};
        lines.insert(lines.end(), items.begin(), items.end());
        writeFileBytes("FAKTURY/" + entry, joinLines(lines));
    }
    std::vector<std::string> handWorkedYear(const std::string& suffix) {
        writeInvoice("0." + suffix, "OSOBNI PREVZETI", "PLACENO SLOZENKOU NEBO OSOBNE",
                     {"prace.txt,0,12,", "hra.txt,3"});
        writeInvoice("1." + suffix, "POSTOVNI ZASILKA", "PLACENO PREVODEM NA UCET", {"prace.txt,0,1,"});
        return {"0." + suffix, "1." + suffix};
    }

    // Runs the statement until the script runs dry; false when it did.
    bool runUntilDry(const std::string& suffix, const std::vector<std::string>& entries) {
        return fakturace::runUntilDry([&] { runAnnualStatement(firmSettings(), suffix, entries); });
    }
    // Keys up to the printout: one typed during the summing (discarded), one
    // for the statement, Space in the choice box, one thrown away by the
    // print preparation and one that answers it.
    void keysToPrint() { keys().type("ab de"); }

    // The printout of the hand-worked year of 2002, group by group, written
    // out from the layout of the report.
    static std::vector<std::string> expectedGroups(const std::string& dicLine = "DIC:                CZ12345678",
                                                   const std::string& year = "2002") {
        const std::string stars(80, '*');
        return {
            "                \x1bG",
            "Rocni vyuctovani fakturovani firmy za rok " + year + ":\r\n",
            "\x1bH" + stars + "\n",
            "Nazev firmy:        Softservis\r\n",
            "Divize spolecnosti: Praha\r\n",
            "ICO:                12345678\r\n",
            dicLine + "\r\n",
            "Adresa:             Dlouha 5\r\n",
            "PSC:                110 00\r\n",
            "Telefon:            02/123456\r\n",
            "Mobil:              0602/123456\r\n",
            "Sekretariat:        02/654321\r\n",
            "Ucet firmy:         1234/0100\r\n",
            "Banka:              KB Praha\r\n",
            stars + "\n",
            "Vyfakturovano sluzeb:          2\r\n",
            "Vyfakturovano produktu:        1\r\n",
            "Cena za material:              -378,- Kc\r\n",
            "Fakturovano celkem:            2403,- Kc\r\n",
            "Cisty zisk:                    2025,- Kc\r\n",
            stars + "\n",
            "\n",
        };
    }
    static std::string joined(const std::vector<std::string>& groups, std::size_t count) {
        std::string s;
        for (std::size_t i = 0; i < count && i < groups.size(); ++i)
            s += groups[i];
        return s;
    }

private:
    FirmSettings saved_;
};

TEST_F(AnnualStatementScreenTest, ShowsTheFiguresInTheirFieldsAndColours) {
    keys().type("a");                                         // typed during the summing: discarded
    EXPECT_FALSE(runUntilDry("002", handWorkedYear("002")));  // waits on the statement

    EXPECT_EQ(charAt(screen(), 20, 10), 0xC9);
    EXPECT_NE(rowText(screen(), 10, 20, 60).find("Rocni vyuctovani obdobi"), std::string::npos);
    // Screen columns 21..59 of rows 11..18.
    const std::vector<std::string> expected = {
        "Aktualni obdobi:             2002      ", "                                       ",
        "Vyfakturovano sluzeb:           2      ", "Vyfakturovano produktu:         1      ",
        "                                       ", "Cena za material:            -378 ,- Kc",
        "Fakturovano celkem:          2403 ,- Kc", "Cisty zisk:                  2025 ,- Kc",
    };
    for (int y = 11; y <= 18; ++y)
        EXPECT_EQ(rowText(screen(), y, 21, 59), expected[static_cast<std::size_t>(y - 11)]) << "row " << y;

    // Captions black on the window's grey; the fields white on green, net
    // profit yellow on blue, each over its whole width.
    EXPECT_TRUE(boxHasColors(screen(), 21, 11, 36, 11, color::Black, color::LightGrey));
    EXPECT_TRUE(boxHasColors(screen(), 21, 18, 31, 18, color::Black, color::LightGrey));
    EXPECT_TRUE(boxHasColors(screen(), 55, 16, 59, 18, color::Black, color::LightGrey));
    EXPECT_TRUE(boxHasColors(screen(), 49, 11, 54, 11, color::White, color::Green));
    EXPECT_TRUE(boxHasColors(screen(), 45, 13, 54, 14, color::White, color::Green));
    EXPECT_TRUE(boxHasColors(screen(), 41, 16, 54, 17, color::White, color::Green));
    EXPECT_TRUE(boxHasColors(screen(), 41, 18, 54, 18, color::Yellow, color::Blue));
    EXPECT_EQ(bgAt(screen(), 44, 13), color::LightGrey);
    EXPECT_EQ(bgAt(screen(), 48, 11), color::LightGrey);
    // The work area around the window is cleared.
    EXPECT_EQ(charAt(screen(), 1, 2), glyph::MediumShade);
    EXPECT_EQ(charAt(screen(), 80, 23), glyph::MediumShade);
    EXPECT_EQ(sys.printer.jobsBegun, 0);
}

TEST_F(AnnualStatementScreenTest, AlignsValuesOfEveryWidthToColumn53) {
    // Counts past 65535 and amounts of many digits end at column 53 too.
    writeFileBytes("NABIDKA/volne.txt", joinLines({"Volne", "PRODUKT", "FREEWARE", "1", "1"}));
    std::vector<std::string> items(70000, "volne.txt,1");
    items.push_back("prace.txt,0,1000000,");
    firmSettings().K1TISIC = 0;
    firmSettings().K30TISIC = 0;
    writeInvoice("0.002", "OSOBNI PREVZETI", "PLACENO SLOZENKOU NEBO OSOBNE", items);
    keys().type("a");
    EXPECT_FALSE(runUntilDry("002", {"0.002"}));
    // Services 150000000; products 70000 of 1 Kc; material 20000000 + 70000 x 13.
    EXPECT_EQ(rowText(screen(), 13, 45, 54), "        1 ");
    EXPECT_EQ(rowText(screen(), 14, 45, 54), "    70000 ");
    EXPECT_EQ(rowText(screen(), 16, 41, 54), "    -20910000 ");
    EXPECT_EQ(rowText(screen(), 17, 41, 54), "    170980000 ");
    EXPECT_EQ(rowText(screen(), 18, 41, 54), "    150070000 ");
}

TEST_F(AnnualStatementScreenTest, EmptyYearShowsZeros) {
    keys().type("a");
    EXPECT_FALSE(runUntilDry("002", {}));
    EXPECT_EQ(rowText(screen(), 13, 45, 54), "        0 ");
    EXPECT_EQ(rowText(screen(), 14, 45, 54), "        0 ");
    EXPECT_EQ(rowText(screen(), 16, 41, 54), "           -0 ");
    EXPECT_EQ(rowText(screen(), 17, 41, 54), "            0 ");
    EXPECT_EQ(rowText(screen(), 18, 41, 54), "            0 ");
}

struct YearCase {
    const char* suffix;
    const char* year;
};

class StatementYearTest : public AnnualStatementScreenTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(StatementYearTest, ShowsAndPrintsTheFullYear) {
    const YearCase& c = GetParam();
    keys().type("a");
    EXPECT_FALSE(runUntilDry(c.suffix, handWorkedYear(c.suffix)));
    EXPECT_EQ(rowText(screen(), 11, 49, 54), std::string(" ") + c.year + " ");

    keys().clear();
    keysToPrint();
    EXPECT_TRUE(runUntilDry(c.suffix, handWorkedYear(c.suffix)));
    EXPECT_EQ(sys.printer.bytes, joined(expectedGroups("DIC:                CZ12345678", c.year), 22));
}

INSTANTIATE_TEST_SUITE_P(Years, StatementYearTest,
                         ::testing::Values(YearCase{"002", "2002"}, YearCase{"999", "1999"},
                                           YearCase{"900", "1900"}, YearCase{"000", "2000"}));

TEST_F(AnnualStatementScreenTest, KeyTypedDuringTheSummingIsDiscarded) {
    // Without the discard, "x" would answer the statement and Enter close it.
    keys().type("x");
    keys().enter();
    EXPECT_FALSE(runUntilDry("002", handWorkedYear("002")));
    EXPECT_NE(rowText(screen(), 10, 30, 50).find("Co udelat?"), std::string::npos);
}

TEST_F(AnnualStatementScreenTest, ChoiceBoxWaitsForEnterOrSpace) {
    keys().type("ab");
    EXPECT_FALSE(runUntilDry("002", handWorkedYear("002")));
    // The brown box 29,9..51,14 around the titled window 30,10..50,13.
    EXPECT_EQ(bgAt(screen(), 29, 9), color::Brown);
    EXPECT_EQ(bgAt(screen(), 51, 14), color::Brown);
    EXPECT_EQ(bgAt(screen(), 29, 12), color::Brown);
    EXPECT_EQ(charAt(screen(), 30, 10), 0xC9);
    EXPECT_EQ(charAt(screen(), 50, 13), 0xBC);
    EXPECT_NE(rowText(screen(), 10, 30, 50).find("Co udelat?"), std::string::npos);
    EXPECT_EQ(rowText(screen(), 11, 31, 44), "ENTER - zavrit");
    EXPECT_EQ(rowText(screen(), 12, 31, 49), "MEZERNIK - tisknout");
    EXPECT_EQ(fgAt(screen(), 31, 11), color::Black);
    EXPECT_EQ(fgAt(screen(), 31, 12), color::Black);
    // The statement's window stays around the box.
    EXPECT_EQ(rowText(screen(), 18, 21, 31), "Cisty zisk:");

    // Other keys do nothing; an extended key whose scan code is 32 is not Space.
    keys().clear();
    keys().type("ab0");
    keys().esc();
    keys().extended(key::F5);
    keys().extended(32);
    keys().enter();
    EXPECT_TRUE(runUntilDry("002", handWorkedYear("002")));
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_TRUE(workAreaCleared(screen()));
    EXPECT_EQ(sys.printer.jobsBegun, 0);
    EXPECT_EQ(sys.printer.bytes, "");
}

TEST_F(AnnualStatementScreenTest, PrintsTheReport) {
    keysToPrint();
    EXPECT_TRUE(runUntilDry("002", handWorkedYear("002")));
    EXPECT_EQ(sys.printer.bytes, joined(expectedGroups(), 22));
    EXPECT_EQ(sys.printer.jobsBegun, 1);
    EXPECT_EQ(sys.printer.jobsEnded, 1);
    EXPECT_TRUE(workAreaCleared(screen()));
}

// The report as a document, built without the printer or a key: the same
// groups, each after its own check.
TEST_F(AnnualStatementScreenTest, DocumentHoldsEachGroupAfterItsCheck) {
    const AnnualSums sums = sumAnnualStatement(firmSettings(), handWorkedYear("002"));
    std::vector<std::string> expected{""};  // nothing before the first check
    for (const std::string& group : expectedGroups())
        expected.push_back(group);
    EXPECT_EQ(partsBetweenChecks(annualStatementDocument(firmSettings(), "002", sums.totals)), expected);
}

TEST_F(AnnualStatementScreenTest, EmptyTaxNumberPrintsThreeDashes) {
    firmSettings().FIRMADIC = "";
    keysToPrint();
    EXPECT_TRUE(runUntilDry("002", handWorkedYear("002")));
    EXPECT_EQ(sys.printer.bytes, joined(expectedGroups("DIC:                ---"), 22));
}

TEST_F(AnnualStatementScreenTest, PrintsTheMaterialMinusAndLargeAmountsInFull) {
    // Net profit 70000 Kc prints as 70000.
    writeInvoice("0.002", "OSOBNI PREVZETI", "PLACENO SLOZENKOU NEBO OSOBNE", {"hra.txt,700"});
    firmSettings().MATERIALCD = 0;
    firmSettings().CDDVD = 0;
    firmSettings().K70KUSU = 0;
    keysToPrint();
    EXPECT_TRUE(runUntilDry("002", {"0.002"}));
    const std::string& b = sys.printer.bytes;
    EXPECT_NE(b.find("\r\nVyfakturovano produktu:        1\r\n"
                     "Cena za material:              -0,- Kc\r\n"
                     "Fakturovano celkem:            70000,- Kc\r\n"
                     "Cisty zisk:                    70000,- Kc\r\n"),
              std::string::npos);
}

class StopPrintoutTest : public AnnualStatementScreenTest, public ::testing::WithParamInterface<int> {};

// 0 at the check before group `stop` sends groups 1..stop-1 only; the
// statement ends at once, leaving the printing box on the screen.
TEST_P(StopPrintoutTest, ZeroStopsBeforeTheNextGroup) {
    const int stop = GetParam();
    keysToPrint();
    keys().type(std::string(static_cast<std::size_t>(stop - 1), '1'));  // other keys: used up, ignored
    keys().type("0z");
    EXPECT_TRUE(runUntilDry("002", handWorkedYear("002")));
    EXPECT_EQ(sys.printer.bytes, joined(expectedGroups(), static_cast<std::size_t>(stop - 1)));
    EXPECT_EQ(keys().pending(), 1u);  // nothing read after the 0
    EXPECT_EQ(sys.printer.jobsEnded, 1);
    EXPECT_EQ(rowText(screen(), 11, 33, 48), "Probiha tisk ...");
    EXPECT_FALSE(workAreaCleared(screen()));
}

INSTANTIATE_TEST_SUITE_P(Groups, StopPrintoutTest, ::testing::Values(1, 2, 3, 4, 7, 15, 16, 20, 21, 22));

}  // namespace

}  // namespace fakturace
