#include "reports/PriceList.h"

#include <filesystem>

#include "PriceListFixture.h"
#include "app/MainMenu.h"
#include "platform/Files.h"
#include "screen/Kit.h"
#include "settings/FirmSettings.h"
#include "support/ScriptedPlatform.h"
#include "support/FileFaults.h"

namespace fakturace {

namespace {

using namespace pricelist_fixture;

class PriceListTest : public ScriptedTest {
protected:
    PriceListTest() : saved_(firmSettings()) {
        firmSettings() = fixtureSettings();
        sys.clock.set(2002, 3, 5);
    }
    ~PriceListTest() override {
        firmSettings() = saved_;
        setFileFaultHook({});
    }
    // Runs the list until the script runs dry; true when it returned.
    bool showUntilDry() {
        try {
            showPriceList(firmSettings());
            return true;
        } catch (const ScriptExhausted&) {
            return false;
        }
    }
    bool actionsUntilDry() {
        try {
            priceListActions(firmSettings());
            return true;
        } catch (const ScriptExhausted&) {
            return false;
        }
    }
    // Row y of the list window (screen columns 4..77), trailing blanks dropped.
    std::string listRow(int y) {
        std::string r = rowText(screen(), 3 + y, 4, 77);
        r.erase(r.find_last_not_of(' ') + 1);
        return r;
    }
    bool screenShows(const std::string& text) {
        for (int y = 1; y <= 25; ++y)
            if (rowText(screen(), y).find(text) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> entriesIn(const std::string& dir) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    FirmSettings saved_;
};

// ---- the catalogue walk ----

TEST_F(PriceListTest, WalkTakesTxtFilesInAnyCaseInByteOrder) {
    writeFixtureCatalogue();
    std::vector<std::string> names;
    for (const CatalogueEntry& e : walkCatalogue()) {
        ASSERT_TRUE(e.has_value());
        names.push_back(e->itemName);
    }
    // A.DAT and the directory SLOZKA.TXT are not items of the price list.
    std::vector<std::string> expected{"Kancelarsky balik pro male firmy a skoly",
                                      "Hra Tetris",
                                      "Kopirovani diskety",
                                      "Mala pismena",
                                      "Nahravani na kazetu",
                                      "Spatna cena"};
    EXPECT_EQ(names, expected);
}

TEST_F(PriceListTest, WalkFindsTheCatalogueDirectoryInAnotherCase) {
    std::filesystem::create_directory("nabidka");
    writeFileBytes("nabidka/x.txt", crlf({"Hra", "PRODUKT", "FREEWARE", "1", "61"}));
    ASSERT_EQ(walkCatalogue().size(), 1u);
    EXPECT_TRUE(walkCatalogue()[0]->isProduct());
}

// ---- cenik.txt ----

TEST_F(PriceListTest, CenikTxtOfTheFixtureByteForByte) {
    writeFixtureCatalogue();
    writePriceListFile(firmSettings());
    EXPECT_EQ(readFileBytes("cenik.txt"), expectedFile());
    EXPECT_TRUE(sys.sound.tones.empty());
}

TEST_F(PriceListTest, TheSettingsAreTheCallersNotTheRunningRecord) {
    writeFixtureCatalogue();
    firmSettings() = FirmSettings{};
    writePriceListFile(fixtureSettings());
    EXPECT_EQ(readFileBytes("cenik.txt"), expectedFile());
}

TEST_F(PriceListTest, CenikTxtWithoutACatalogueAndAllSettingsZero) {
    firmSettings() = FirmSettings{};
    writePriceListFile(firmSettings());  // no NABIDKA at all
    std::string expected;
    for (const std::string& l : emptyCatalogueZeroSettingsLines())
        expected += l + CRLF;
    EXPECT_EQ(readFileBytes("cenik.txt"), expected);
}

TEST_F(PriceListTest, CenikTxtInAnotherCaseIsReplacedNotTwinned) {
    writeFileBytes("CENIK.TXT", "old");
    writePriceListFile(firmSettings());
    EXPECT_EQ(readFileBytes("CENIK.TXT").substr(0, 23), sp(23));
    EXPECT_EQ(entriesIn("."), std::vector<std::string>{"CENIK.TXT"});
}

TEST_F(PriceListTest, CenikTxtThatCannotBeWrittenShowsTheFileError) {
    std::filesystem::create_directory("cenik.txt");  // a directory where the file belongs
    writePriceListFile(firmSettings());
    EXPECT_EQ(rowText(screen(), 11, 26, 54), "Se souborem nelze pracovat!!!");
    ASSERT_FALSE(sys.sound.tones.empty());
    EXPECT_EQ(sys.sound.tones[0].hertz, 220);
    EXPECT_TRUE(std::filesystem::is_directory("cenik.txt"));
}

TEST_F(PriceListTest, AFailingDiskKeepsTheOldCenikTxtWhole) {
    writeFileBytes("cenik.txt", "old list\r\n");
    failWritesLikeAFullDisk();
    writePriceListFile(firmSettings());
    EXPECT_EQ(readFileBytes("cenik.txt"), "old list\r\n");
    EXPECT_EQ(rowText(screen(), 11, 26, 54), "Se souborem nelze pracovat!!!");
    EXPECT_EQ(entriesIn("."), std::vector<std::string>{"cenik.txt"});  // no temporary file left
}

// ---- the printout ----

TEST_F(PriceListTest, PrintedPriceListOfTheFixtureByteForByte) {
    writeFixtureCatalogue();
    keys().type("2xy");  // the choice; preparePrinter drops x and takes y
    EXPECT_TRUE(actionsUntilDry());
    EXPECT_EQ(sys.printer.bytes, expectedPrint());
    EXPECT_EQ(sys.printer.jobsBegun, 1);
    EXPECT_EQ(sys.printer.jobsEnded, 1);
    EXPECT_EQ(rowText(screen(), 11, 33, 48), "Probiha tisk ...");
}

TEST_F(PriceListTest, PrintedPriceListOfAnEmptyCatalogue) {
    firmSettings() = FirmSettings{};
    keys().type("2xy");
    EXPECT_TRUE(actionsUntilDry());
    std::string p =
        sp(23) + DoubleStrikeOn + "Cenik firmy Dravonelisterbakovna:" + CRLF + DoubleStrikeOff + Stars + LF;
    for (const std::string& f : emptyFirmLines())
        p += f + CRLF;
    p += Stars + LF + CondensedOn + "       Cenik je platny od: 5.3.2002" + CRLF + CondensedOff;
    p += Stars + LF + CondensedOn + "   Nabidka produktu:" + CRLF + CondensedOff;
    p += " Nazev" + sp(30) + "Typ" + sp(8) + "Pocet CD" + sp(17) + "Cena" + CRLF + Dashes + LF;
    p += LF + CondensedOn + "   Nabidka sluzeb:" + CRLF + CondensedOff;
    p += " Nazev + Informace" + sp(27) + "Material" + sp(19) + "Cena" + CRLF + Dashes + LF;
    p += LF + CondensedOn + "   Cenik ukonu, materialu a slev:" + CRLF + CondensedOff;
    p += " Nazev" + sp(44) + "Polozka" + sp(13) + "Mnozstvi" + CRLF + Dashes + LF;
    for (const std::string& f : zeroFeeLines())
        p += f + CRLF;
    p += LF;
    EXPECT_EQ(sys.printer.bytes, p);
}

struct StopCase {
    int check;             // the check that sees the 0
    const char* lastSent;  // the printout ends right after this text (empty: nothing sent)
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << "check " << c.check; }
};

class PrintStop : public PriceListTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(PrintStop, ZeroStopsAtOnceAndTheJobEnds) {
    writeFixtureCatalogue();
    keys().type("2xy");
    for (int i = 1; i < GetParam().check; ++i)
        keys().type("a");  // other keys are used up by the checks and change nothing
    keys().type("0");
    EXPECT_TRUE(actionsUntilDry());
    std::string full = expectedPrint();
    std::string last = GetParam().lastSent;
    std::size_t end = last.empty() ? 0 : full.find(last) + last.size();
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(sys.printer.bytes, full.substr(0, end));
    EXPECT_EQ(sys.printer.jobsEnded, 1);
}

INSTANTIATE_TEST_SUITE_P(Checks, PrintStop,
                         ::testing::Values(StopCase{1, ""},
                                           // Right after the heading: double strike stays on.
                                           StopCase{3, "Cenik firmy Dravonelisterbakovna:\r\n"},
                                           // Before the second catalogue file of the first walk.
                                           StopCase{21, "skolyKOMERCNI  12                       100,- Kc\r\n"},
                                           // Before the pricing line of the per-unit service.
                                           StopCase{38, "Specialni kazeta (35,- Kc)\r\n"},
                                           // Before the closing line feed.
                                           StopCase{80, "255,- Kc\r\n"}));

// ---- the screen ----

TEST_F(PriceListTest, ScreenListOfTheFixture) {
    writeFixtureCatalogue();
    EXPECT_FALSE(showUntilDry());  // waits for a key after the end text
    EXPECT_EQ(rowText(screen(), 3, 33, 48), " Aktualni cenik ");
    const std::vector<std::string> expected{
        sp(19) + "Cenik firmy Dravonelisterbakovna:",
        "   Nabidka produktu:",
        "Nazev" + sp(21) + "Typ" + sp(8) + "Pocet CD" + sp(14) + "Cena",
        // A name longer than its column is overwritten by the columns after it.
        "Kancelarsky balik pro maleKOMERCNI sk12y" + sp(19) + "100,- Kc",
        "Hra Tetris" + sp(16) + "FREEWARE" + sp(3) + "1" + sp(21) + "61,- Kc",
        "Spatna cena" + sp(15) + "KOMERCNI" + sp(3) + "3" + sp(21) + "abc,- Kc",
        "",
        "   Nabidka sluzeb:",
        "Nazev a informace ...",
        "Kopirovani diskety",
        " FIREMNI MATERIAL" + sp(15) + "DISKETA",
        "   CENA ZA CELOU SLUZBU:" + sp(25) + "20,- Kc",
        "Nahravani na kazetu",
        " MOZNOST ZAKAZNIKOVA MATERIALU" + sp(2) + "Specialni kazeta (35,- Kc)",
        "   CENA ZA JEDNOTKU:" + sp(29) + "50,- Kc / 10min",
        "  K O N E C   D O K U M E N T U . . .",
        "",
    };
    for (int y = 1; y <= 17; ++y)
        EXPECT_EQ(listRow(y), expected[static_cast<std::size_t>(y - 1)]) << "window row " << y;
    EXPECT_FALSE(screenShows("Tajny"));         // A.DAT
    EXPECT_FALSE(screenShows("Mala pismena"));  // kind "produkt" in lower case
    EXPECT_EQ(sys.clock.pausedMs(), 5 * 11);    // one pause per product and per service
}

TEST_F(PriceListTest, ScreenColours) {
    writeFixtureCatalogue();
    EXPECT_FALSE(showUntilDry());
    EXPECT_TRUE(boxHasColors(screen(), 4, 20, 77, 20, color::Black, color::LightGrey));  // the cleared inner area
    EXPECT_EQ(fgAt(screen(), 23, 4), color::Black);                                      // heading
    EXPECT_EQ(fgAt(screen(), 7, 5), color::Blue);                                        // section title
    EXPECT_EQ(fgAt(screen(), 4, 6), color::Brown);                                       // column headings
    EXPECT_EQ(fgAt(screen(), 4, 7), color::White);                                       // product row
    EXPECT_EQ(fgAt(screen(), 5, 14), color::White);                                      // material policy
    EXPECT_EQ(fgAt(screen(), 36, 14), color::DarkGrey);  // material kind at column 33
    EXPECT_EQ(fgAt(screen(), 53, 15), color::White);     // price
    EXPECT_EQ(fgAt(screen(), 6, 19), color::Black);      // end text
    for (int y = 4; y <= 19; ++y)
        EXPECT_EQ(bgAt(screen(), 10, y), color::LightGrey) << y;
}

void writePagingCatalogue() {
    std::filesystem::create_directory("NABIDKA");
    for (int i = 1; i <= 3; ++i)
        writeFileBytes("NABIDKA/p" + std::to_string(i) + ".txt",
                       crlf({"Produkt " + std::to_string(i), "PRODUKT", "FREEWARE", "1", "10"}));
    for (int i = 1; i <= 8; ++i)
        writeFileBytes("NABIDKA/s" + std::to_string(i) + ".txt",
                       crlf({"Sluzba " + std::to_string(i), "SLUZBA", "FIREMNI MATERIAL", "DISKETA",
                             "CENA ZA CELOU SLUZBU", "10"}));
}

TEST_F(PriceListTest, FifteenCountedLinesMakeAPageAndTheGapIsNotCounted) {
    writePagingCatalogue();
    // Counted: heading, title, headings, 3 products, title, headings,
    // 2 services of 3 lines, then the name of the third service.
    EXPECT_FALSE(showUntilDry());
    EXPECT_EQ(listRow(15), "   CENA ZA CELOU SLUZBU:" + sp(25) + "10,- Kc");
    EXPECT_EQ(listRow(16), "Sluzba 3");
    EXPECT_EQ(listRow(17), "");
    EXPECT_EQ(sys.clock.pausedMs(), 5 * 11);
}

TEST_F(PriceListTest, APageKeyTakesASecondWaitingKeyWithItAndCountingStartsAgain) {
    writePagingCatalogue();
    keys().type("ab");  // b goes with a (the second code of an extended key)
    EXPECT_FALSE(showUntilDry());
    // 15 more counted lines: the rest of service 3, services 4 to 7 and the name of service 8.
    EXPECT_EQ(listRow(16), "Sluzba 8");
    EXPECT_EQ(listRow(17), "");
    EXPECT_EQ(sys.clock.pausedMs(), 10 * 11);
    EXPECT_EQ(keys().pending(), 0u);
}

// The products and the services come from two walks of the catalogue: a
// file added while the list waits at the page before the services is listed.
TEST_F(PriceListTest, AServiceAddedDuringThePauseBeforeTheServicesIsListed) {
    std::filesystem::create_directory("NABIDKA");
    // Heading, title and column headings, then 12 products: the page is full
    // right after the last product.
    for (int i = 10; i < 22; ++i)
        writeFileBytes("NABIDKA/p" + std::to_string(i) + ".txt",
                       crlf({"Produkt " + std::to_string(i), "PRODUKT", "FREEWARE", "1", "10"}));
    keys().atNextKey([] {
        writeFileBytes("NABIDKA/a.txt", crlf({"Pozdni sluzba", "SLUZBA", "FIREMNI MATERIAL", "DISKETA",
                                              "CENA ZA CELOU SLUZBU", "30"}));
    });
    keys().type("x");
    EXPECT_FALSE(showUntilDry());
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_TRUE(screenShows("Pozdni sluzba"));
    EXPECT_TRUE(screenShows("  K O N E C   D O K U M E N T U . . ."));
}

TEST_F(PriceListTest, EmptyCatalogueScreenThenTheActionMenu) {
    keys().type("x");  // the key after the end text
    EXPECT_FALSE(showUntilDry());
    EXPECT_EQ(listRow(1), sp(19) + "Cenik firmy Dravonelisterbakovna:");
    EXPECT_EQ(listRow(2), "   Nabidka produktu:");
    EXPECT_EQ(listRow(3), "Nazev" + sp(21) + "Typ" + sp(8) + "Pocet CD" + sp(14) + "Cena");
    EXPECT_EQ(listRow(4), "");
    EXPECT_EQ(listRow(5), "   Nabidka sluzeb:");
    EXPECT_EQ(listRow(6), "Nazev a informace ...");
    // The action menu, on its brown ground, now covers the end of the end text.
    EXPECT_EQ(listRow(7), "  K O N E C   D O K U M");
    EXPECT_EQ(bgAt(screen(), 28, 10), color::Brown);
    EXPECT_EQ(bgAt(screen(), 52, 16), color::Brown);
    EXPECT_EQ(charAt(screen(), 30, 11), glyph::DoubleDownRight);
    EXPECT_EQ(charAt(screen(), 50, 15), glyph::DoubleUpLeft);
    EXPECT_EQ(rowText(screen(), 11, 35, 44), " Cinnost? ");
    EXPECT_EQ(rowText(screen(), 12, 32, 41), "0 - zavrit");
    EXPECT_EQ(rowText(screen(), 13, 32, 47), "1 - ulozit (TXT)");
    EXPECT_EQ(rowText(screen(), 14, 32, 43), "2 - tisknout");
    EXPECT_EQ(fgAt(screen(), 32, 12), color::Black);
    EXPECT_EQ(bgAt(screen(), 32, 12), color::LightGrey);
}

TEST_F(PriceListTest, OtherKeysDoNothingInTheActionMenu) {
    writeFixtureCatalogue();
    keys().type("x3a9");
    keys().esc();
    keys().enter();
    keys().extended(key::Up);
    keys().extended('0');  // an extended key whose scan code is the digit 0 (Alt+B)
    keys().extended('1');
    EXPECT_FALSE(showUntilDry());
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(rowText(screen(), 12, 32, 41), "0 - zavrit");
    EXPECT_FALSE(pathExists("cenik.txt"));
    EXPECT_TRUE(sys.printer.bytes.empty());
    EXPECT_EQ(sys.printer.jobsBegun, 0);
}

TEST_F(PriceListTest, ZeroClosesWithNothingWritten) {
    writeFixtureCatalogue();
    keys().type("x0");
    EXPECT_TRUE(showUntilDry());
    EXPECT_FALSE(pathExists("cenik.txt"));
    EXPECT_TRUE(sys.printer.bytes.empty());
    // The work area is cleared on the way out.
    EXPECT_EQ(charAt(screen(), 40, 12), glyph::MediumShade);
    EXPECT_EQ(charAt(screen(), 4, 4), glyph::MediumShade);
}

TEST_F(PriceListTest, OneSavesTheFileAndTwoPrintsFromTheScreen) {
    writeFixtureCatalogue();
    keys().type("x1");
    EXPECT_TRUE(showUntilDry());
    EXPECT_EQ(readFileBytes("cenik.txt"), expectedFile());
    EXPECT_TRUE(sys.printer.bytes.empty());

    keys().type("x2pq");
    EXPECT_TRUE(showUntilDry());
    EXPECT_EQ(sys.printer.bytes, expectedPrint());
    EXPECT_EQ(charAt(screen(), 40, 11), glyph::MediumShade);  // the printing box is gone
}

TEST_F(PriceListTest, KeyCInTheMainMenuOpensThePriceList) {
    writeFixtureCatalogue();
    keys().type("c");
    try {
        runMainMenu();
        FAIL() << "the menu returned";
    } catch (const ScriptExhausted&) {
    }
    EXPECT_EQ(rowText(screen(), 3, 33, 48), " Aktualni cenik ");
    EXPECT_EQ(listRow(16), "  K O N E C   D O K U M E N T U . . .");
}

}  // namespace

}  // namespace fakturace
