/*
 * Runs the invoice browser on scripted keys over invoice files made for each test, and reads the
 * result from the simulated screen and the recorded tones. The operations behind its keys are
 * replaced by recorders that note their calls in an ActionLog and may change the files in the
 * middle of a session. A browser leaves its loop on Esc or when there is nothing to list;
 * otherwise it reads until the script runs dry and throws, which leaves the last screen to be
 * checked. Every further call starts a new browser, so the highlight and the scroll position do
 * not carry over from the call before.
 */
#include "invoices/Browser.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "invoices/InvoiceFixture.h"
#include "screen/Kit.h"
#include "support/Helpers.h"

namespace fakturace {

namespace {

// What the operations saw.
struct ActionLog {
    std::vector<std::string> calls;
    // Holds the list given to the latest statement call; an earlier one is overwritten.
    std::vector<std::string> statementEntries;
    // Run inside the open and restore recorders, so a test can add or remove invoices while the
    // browser is waiting for the operation to return.
    std::function<void()> sideEffect;
};
// The recorders are free functions and know nothing of the fixture, so they reach its log through
// this pointer. It is set only while a BrowserTest exists; calling a recorder outside one would
// dereference null.
ActionLog* actionLog = nullptr;

void recordOpen(const std::string& entry) {
    actionLog->calls.push_back("open " + entry);
    if (actionLog->sideEffect)
        actionLog->sideEffect();
    // The invoice view leaves its own screen behind.
    clearWorkArea();
}
// Keeps a copy of the entries and wipes the work area, so that a browser that failed to redraw
// afterwards would be noticed.
void recordStatement(const std::string& suffix, const std::vector<std::string>& entries) {
    actionLog->calls.push_back("statement " + suffix);
    actionLog->statementEntries = entries;
    clearWorkArea();
}
// Unlike the open and statement recorders, this one and recordRestore leave the screen alone.
void recordBackup(const std::string& suffix) { actionLog->calls.push_back("backup " + suffix); }
void recordRestore(const std::string& suffix) {
    actionLog->calls.push_back("restore " + suffix);
    if (actionLog->sideEffect)
        actionLog->sideEffect();
}

class BrowserTest : public InvoiceFixture {
protected:
    BrowserTest() { actionLog = &log; }
    ~BrowserTest() override { actionLog = nullptr; }

    // The order is fixed by the constructor: open, statement, backup, restore. The last two take
    // the same kind of function, so swapping them would still compile.
    static BrowserOperations recorded() { return {recordOpen, recordStatement, recordBackup, recordRestore}; }

    // Runs the browser until the script runs dry; the screen stays as it was.
    void browseUntilDry(const std::string& suffix) {
        // The exception is the expected end here. A test whose script ends with Esc must call
        // browseInvoices() directly, because then nothing is thrown.
        EXPECT_THROW(browseInvoices(recorded(), suffix), ScriptExhausted);
    }

    // The number shown in a list row.
    std::string numberInRow(int row) {
        std::string s = rowText(screen(), row, 12, 21);
        // The number stands at the left of its column and is cut at the first blank, so an empty
        // row gives an empty string.
        return s.substr(0, s.find(' '));
    }
    // The list has eight rows, 7 to 14, joined by seven commas. Three invoices therefore read
    // "0,1,2,,,,,", which also proves that the other five rows are empty.
    std::string numbersShown() {
        std::string out;
        for (int row = 7; row <= 14; ++row)
            out += numberInRow(row) + (row < 14 ? "," : "");
        return out;
    }
    // Rows whose background is red, as row numbers.
    std::vector<int> highlightedRows() {
        // Returns all the red rows rather than the first, so a highlight left behind on an old row
        // makes the comparison fail.
        std::vector<int> rows;
        for (int row = 7; row <= 14; ++row)
            if (bgAt(screen(), 11, row) == color::Red)
                rows.push_back(row);
        return rows;
    }
    std::string title() { return rowText(screen(), 5, 30, 50); }

    ActionLog log;
};

TEST_F(BrowserTest, ScreenLayout) {
    writeInvoice("0.002", header("Jan Novak", "09:05 3.7"));
    auto anonymous = header("", "23:59 31.12");
    writeInvoice("1.002", anonymous);
    auto byIco = header("", "10:00 1.1");
    // The second line of the header. With an empty name the list shows this number instead, and
    // with both empty it shows [Beze jmena].
    byIco[1] = "12345678";
    writeInvoice("2.002", byIco);
    clearWorkArea();
    browseUntilDry("002");
    std::string dump = screenDump(screen());
    std::vector<std::string> rows;
    // Splits the dump into lines. It counts on the dump ending in a line feed, so that the last
    // step sets start to its size and the loop stops.
    for (std::size_t start = 0; start < dump.size(); start = dump.find('\n', start) + 1)
        rows.push_back(dump.substr(start, dump.find('\n', start) - start));
    // The vector counts from 0 and the screen from 1, so rows[4] is screen row 5 and substr(9, 61)
    // is columns 10 to 70. The dump shows the frame characters as plain +, = and |.
    EXPECT_EQ(rows[4].substr(9, 61), "+==================== Fakturovani: 2002 ====================+");
    EXPECT_EQ(rows[5].substr(9, 61), "| Cislo     Nazev                         Cas a datum zmeny |");
    EXPECT_EQ(rows[6].substr(9, 61), "| 0         Jan Novak                          09:05 3.7    |");
    EXPECT_EQ(rows[7].substr(9, 61), "| 1         [Beze jmena]                       23:59 31.12  |");
    EXPECT_EQ(rows[8].substr(9, 61), "| 2         12345678                           10:00 1.1    |");
    EXPECT_EQ(rows[9].substr(9, 61), "|                                                           |");
    EXPECT_EQ(rows[14].substr(9, 61), "+===========================================================+");
    EXPECT_EQ(rows[16].substr(9, 61), "+======================== Napoveda =========================+");
    EXPECT_EQ(rows[17].substr(9, 61), "|  ENTER Editace vybrane faktury    MEZERNIK Zmena obdobi   |");
    // The two question marks are the arrow characters 24 and 25, which the dump does not show as
    // such; their codes are checked at the end of this test.
    EXPECT_EQ(rows[18].substr(9, 61), "|  ESC Ukonceni editace a navrat do hlavniho menu    ??     |");
    EXPECT_EQ(rows[19].substr(9, 61), "|  F10 Zalohovani dat   F9 Obnova zalohovanych vsech dat    |");
    EXPECT_EQ(rows[20].substr(9, 61), "|  F5 Rocni zuctovani prijmu a vydaju za dane obdobi ...    |");
    EXPECT_EQ(rows[21].substr(9, 61), "+===========================================================+");
    // Outside the two boxes the work area is untouched.
    EXPECT_EQ(rows[15], std::string(80, ':'));
    EXPECT_EQ(rows[2].substr(0, 9), std::string(9, ':'));

    // Colours: heading white on blue, rows white on cyan, the newest red.
    EXPECT_TRUE(boxHasColors(screen(), 11, 6, 69, 6, color::White, color::Blue));
    EXPECT_TRUE(boxHasColors(screen(), 11, 7, 69, 8, color::White, color::Cyan));
    // Three invoices fill rows 7 to 9, so the newest, highlighted at opening, is on row 9.
    EXPECT_TRUE(boxHasColors(screen(), 11, 9, 69, 9, color::White, color::Red));
    EXPECT_TRUE(boxHasColors(screen(), 11, 10, 69, 14, color::White, color::Cyan));
    // Here the column comes before the row, as in charAt and boxHasColors, while rowText takes the
    // row first. Column 70 is the frame, which the highlight must not reach.
    EXPECT_EQ(bgAt(screen(), 70, 9), color::LightGrey);
    // Help: key names red, meanings yellow, the arrows blue.
    EXPECT_TRUE(boxHasColors(screen(), 13, 18, 17, 18, color::Red, color::LightGrey));
    EXPECT_TRUE(boxHasColors(screen(), 19, 18, 41, 18, color::Yellow, color::LightGrey));
    EXPECT_TRUE(boxHasColors(screen(), 46, 18, 53, 18, color::Red, color::LightGrey));
    EXPECT_TRUE(boxHasColors(screen(), 55, 18, 66, 18, color::Yellow, color::LightGrey));
    EXPECT_TRUE(boxHasColors(screen(), 13, 21, 14, 21, color::Red, color::LightGrey));
    EXPECT_TRUE(boxHasColors(screen(), 34, 20, 35, 20, color::Red, color::LightGrey));
    EXPECT_EQ(charAt(screen(), 63, 19), 24);
    EXPECT_EQ(charAt(screen(), 64, 19), 25);
    EXPECT_TRUE(boxHasColors(screen(), 63, 19, 64, 19, color::Blue, color::LightGrey));
}

TEST_F(BrowserTest, NamesAndStampsAreCutToTheirColumns) {
    // Both fields are too long for their columns: 40 letters are cut to 30 with a blank after
    // them, and the stamp loses its "and more".
    auto lines = header(std::string(40, 'N'), "12:34 12.12 and more");
    writeInvoice("0.002", lines);
    browseUntilDry("002");
    EXPECT_EQ(rowText(screen(), 7, 22, 52), std::string(30, 'N') + " ");
    EXPECT_EQ(rowText(screen(), 7, 57, 69), "12:34 12.12  ");
    // The file itself is not touched.
    EXPECT_EQ(readFileBytes("FAKTURY/0.002"), joinCrlf(lines));
}

TEST_F(BrowserTest, TitleShowsTheFourDigitYear) {
    // The file suffix holds the last three digits of the year, so 999 must come out as 1999 and
    // 000 as 2000.
    writeInvoices("999", 1);
    browseUntilDry("999");
    EXPECT_NE(rowText(screen(), 5, 10, 70).find(" Fakturovani: 1999 "), std::string::npos);
    writeInvoices("000", 1);
    browseUntilDry("000");
    EXPECT_NE(rowText(screen(), 5, 10, 70).find(" Fakturovani: 2000 "), std::string::npos);
}

TEST_F(BrowserTest, ThreeInvoicesUpAndDownStopAtTheEnds) {
    writeInvoices("002", 3);
    browseUntilDry("002");
    EXPECT_EQ(numbersShown(), "0,1,2,,,,,");
    EXPECT_EQ(highlightedRows(), std::vector<int>{9});
    // A new browser starts on the newest invoice, row 9, and two steps up take it to row 7.
    keys().extended(key::Up);
    keys().extended(key::Up);
    browseUntilDry("002");
    EXPECT_EQ(highlightedRows(), std::vector<int>{7});
    // Two of these three steps reach the top and the third does nothing. If it were remembered,
    // the Down after it would not arrive at row 8.
    keys().extended(key::Up);
    keys().extended(key::Up);
    keys().extended(key::Up);
    keys().extended(key::Down);
    browseUntilDry("002");
    EXPECT_EQ(highlightedRows(), std::vector<int>{8});
    EXPECT_EQ(numbersShown(), "0,1,2,,,,,");
    keys().extended(key::Down);
    keys().extended(key::Down);
    keys().extended(key::Down);
    browseUntilDry("002");
    EXPECT_EQ(highlightedRows(), std::vector<int>{9});
}

TEST_F(BrowserTest, TwentyInvoicesScrollByTheRules) {
    writeInvoices("002", 20);
    browseUntilDry("002");
    // Of 20 invoices the last eight are shown, 12 to 19, with the newest in the bottom row.
    EXPECT_EQ(numbersShown(), "12,13,14,15,16,17,18,19");
    EXPECT_EQ(highlightedRows(), std::vector<int>{14});
    // Seven Ups move the highlight to the top row; the eighth scrolls.
    for (int i = 0; i < 7; ++i)
        keys().extended(key::Up);
    browseUntilDry("002");
    EXPECT_EQ(numbersShown(), "12,13,14,15,16,17,18,19");
    EXPECT_EQ(highlightedRows(), std::vector<int>{7});
    // A new browser again, so these are eight steps from row 14: seven move the highlight to row
    // 7, and the eighth scrolls the list by one.
    for (int i = 0; i < 8; ++i)
        keys().extended(key::Up);
    browseUntilDry("002");
    EXPECT_EQ(numbersShown(), "11,12,13,14,15,16,17,18");
    EXPECT_EQ(highlightedRows(), std::vector<int>{7});
    EXPECT_EQ(numberInRow(7), "11");
    // All the way up, then Down past the bottom row scrolls back.
    for (int i = 0; i < 30; ++i)
        keys().extended(key::Up);
    browseUntilDry("002");
    EXPECT_EQ(numbersShown(), "0,1,2,3,4,5,6,7");
    EXPECT_EQ(highlightedRows(), std::vector<int>{7});
    // From the top, seven of the eight Downs move the highlight to row 14 and the last one
    // scrolls, so 1 to 8 are shown.
    for (int i = 0; i < 30; ++i)
        keys().extended(key::Up);
    for (int i = 0; i < 8; ++i)
        keys().extended(key::Down);
    browseUntilDry("002");
    EXPECT_EQ(numbersShown(), "1,2,3,4,5,6,7,8");
    EXPECT_EQ(highlightedRows(), std::vector<int>{14});
}

TEST_F(BrowserTest, OnlyTheRunUpToTheFirstGapIsListed) {
    writeInvoices("002", 2);
    // Number 2 does not exist, so the list stops after 1 and never gets as far as 3.
    writeInvoice("3.002", header("behind the gap"));
    browseUntilDry("002");
    EXPECT_EQ(numbersShown(), "0,1,,,,,,");
}

TEST_F(BrowserTest, EmptyPeriodAtOpeningShowsTheErrorAndEnds) {
    browseInvoices(recorded(), "002");  // returns without any key
    EXPECT_NE(rowText(screen(), 10, 28, 52).find(" Chyba! "), std::string::npos);
    // 0xC9 and 0xBC are the upper left and lower right corners of a double frame in code page 437;
    // the error window spans columns 28 to 52 and rows 10 to 12.
    EXPECT_EQ(charAt(screen(), 28, 10), 0xC9);
    EXPECT_EQ(charAt(screen(), 52, 12), 0xBC);
    EXPECT_EQ(rowText(screen(), 11, 29, 51), "Dane obdobi je prazdne!");
    EXPECT_EQ(fgAt(screen(), 29, 11), color::Red);
    EXPECT_EQ(tones(sys.sound, 220), 1);
    EXPECT_NE(charAt(screen(), 10, 17), 0xC9);  // no help box
    EXPECT_NE(charAt(screen(), 10, 5), 0xC9);   // no list box
}

TEST_F(BrowserTest, SpaceChangesThePeriod) {
    writeInvoices("002", 3);
    writeInvoices("999", 2);
    // The question for the period starts at the year of the clock, and each Down goes one year
    // back, so three of them lead from 2002 to 1999.
    sys.clock.set(2002, 7, 3);
    keys().type(" ");
    for (int i = 0; i < 3; ++i)
        keys().extended(key::Down);
    keys().enter();  // askPeriod: 1999
    browseUntilDry("002");
    EXPECT_NE(title().find("Fakturovani: 1999"), std::string::npos);
    EXPECT_EQ(numbersShown(), "0,1,,,,,,");
    EXPECT_EQ(highlightedRows(), std::vector<int>{8});
    EXPECT_EQ(charAt(screen(), 10, 17), 0xC9);  // help redrawn
    EXPECT_EQ(tones(sys.sound, 220), 0);
}

TEST_F(BrowserTest, SpaceOnAnEmptyYearFallsBackToTheOpeningYear) {
    writeInvoices("002", 3);
    writeInvoices("999", 2);
    sys.clock.set(2002, 7, 3);
    // First to 1999, then to the empty 2003: back to 2002, not to 1999.
    keys().type(" ");
    for (int i = 0; i < 3; ++i)
        keys().extended(key::Down);
    keys().enter();
    keys().type(" ");
    keys().extended(key::Up);
    keys().enter();
    browseUntilDry("002");
    // One error tone: for the empty 2003, and none for the return to 2002.
    EXPECT_EQ(tones(sys.sound, 220), 1);
    EXPECT_NE(title().find("Fakturovani: 2002"), std::string::npos);
    EXPECT_EQ(numbersShown(), "0,1,2,,,,,");
    EXPECT_EQ(highlightedRows(), std::vector<int>{9});
    // The list box covers the error window again.
    EXPECT_EQ(rowText(screen(), 11, 29, 51).find("Dane obdobi"), std::string::npos);
}

TEST_F(BrowserTest, EscLeavesNoScratchFile) {
    writeInvoices("002", 3);
    // Comparing the whole directory before and after also catches a leftover under a name the test
    // does not know.
    auto before = startDirectoryEntries();
    keys().esc();
    browseInvoices(recorded(), "002");
    EXPECT_EQ(startDirectoryEntries(), before);
    EXPECT_FALSE(pathExists("faktsez.tmp"));
    EXPECT_EQ(keys().pending(), 0u);
}

// Every key of the browser leads somewhere: operations cannot be left out.
TEST_F(BrowserTest, OperationsCannotBeLeftOut) {
    // A default-constructed operation is empty and must be refused just like a null pointer.
    const BrowserOperations::YearOperation none;
    EXPECT_THROW(BrowserOperations(nullptr, recordStatement, recordBackup, recordRestore), std::invalid_argument);
    EXPECT_THROW(BrowserOperations(recordOpen, nullptr, recordBackup, recordRestore), std::invalid_argument);
    EXPECT_THROW(BrowserOperations(recordOpen, recordStatement, none, recordRestore), std::invalid_argument);
    EXPECT_THROW(BrowserOperations(recordOpen, recordStatement, recordBackup, none), std::invalid_argument);
    EXPECT_NO_THROW(recorded());
    // Checked by the compiler: a set of operations cannot even be created without naming them.
    static_assert(!std::is_default_constructible_v<BrowserOperations>);
}

TEST_F(BrowserTest, KeysWithoutOperationsDoNothing) {
    writeInvoices("002", 3);
    // Draws the reference screen. The second browser must arrive at the same picture after a
    // series of keys that mean nothing to it.
    browseUntilDry("002");
    auto before = screenDump(screen());
    auto tonesBefore = sys.sound.tones.size();
    keys().type("ax0");
    keys().extended(key::Left);
    keys().extended(key::F1);
    keys().extended(key::F6);
    keys().extended(key::Del);
    keys().esc();
    browseInvoices(recorded(), "002");
    EXPECT_EQ(screenDump(screen()), before);
    EXPECT_EQ(sys.sound.tones.size(), tonesBefore);
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(BrowserTest, EnterOpensTheHighlightedInvoiceAndRedraws) {
    writeInvoices("002", 3);
    keys().extended(key::Up);
    keys().enter();
    browseUntilDry("002");
    // The operation gets the file name of the entry, number and suffix together, not its row.
    EXPECT_EQ(log.calls, std::vector<std::string>{"open 1.002"});
    // The recorder has wiped the work area, so the highlight, the list and the help box seen here
    // were all drawn again, with the chosen row kept.
    EXPECT_EQ(highlightedRows(), std::vector<int>{8});
    EXPECT_EQ(numbersShown(), "0,1,2,,,,,");
    EXPECT_EQ(charAt(screen(), 10, 17), 0xC9);
    EXPECT_EQ(sys.sound.tones.size(), 0u);
}

TEST_F(BrowserTest, EnterDoesNotRebuildTheList) {
    writeInvoices("002", 2);
    // The new file would continue the run 0, 1, but after Enter the browser redraws the list it
    // already holds and does not look into the directory again.
    log.sideEffect = [] { writeFileBytes("FAKTURY/2.002", ""); };
    keys().enter();
    browseUntilDry("002");
    EXPECT_EQ(numbersShown(), "0,1,,,,,,");
}

TEST_F(BrowserTest, VanishedInvoiceIsDrawnAsAnEmptyRow) {
    writeInvoices("002", 3);
    // Runs on both opens. The second time the file is already gone, and remove() then just returns
    // false.
    log.sideEffect = [] { std::filesystem::remove("FAKTURY/1.002"); };
    keys().enter();
    keys().extended(key::Up);
    keys().enter();  // the entry is still listed and still opens
    browseUntilDry("002");
    EXPECT_EQ(log.calls, (std::vector<std::string>{"open 2.002", "open 1.002"}));
    // The number comes from the list and stays, while name and stamp come from the file, so the
    // row shows the text for a nameless invoice and no stamp.
    EXPECT_EQ(rowText(screen(), 8, 11, 69), " 1         [Beze jmena]" + std::string(69 - 33, ' '));
    EXPECT_EQ(highlightedRows(), std::vector<int>{8});
    EXPECT_EQ(rowText(screen(), 9, 12, 33), "2         Odberatel 2 ");
}

TEST_F(BrowserTest, BackupAndRestoreGiveTheAttentionSignal) {
    writeInvoices("002", 2);
    keys().extended(key::F10);
    keys().extended(key::F9);
    browseUntilDry("002");
    EXPECT_EQ(log.calls, (std::vector<std::string>{"backup 002", "restore 002"}));
    // The signal is made of three tones, 555, 600 and 777, and each of the two operations gives it
    // once.
    EXPECT_EQ(tones(sys.sound, 555), 2);
    EXPECT_EQ(tones(sys.sound, 600), 2);
    EXPECT_EQ(tones(sys.sound, 777), 2);
    EXPECT_EQ(charAt(screen(), 10, 17), 0xC9);
    EXPECT_EQ(charAt(screen(), 10, 5), 0xC9);
}

TEST_F(BrowserTest, RestoredInvoicesShowOnlyWhenTheListIsBuiltAgain) {
    writeInvoices("002", 2);
    log.sideEffect = [] { writeFileBytes("FAKTURY/2.002", crlf({"restored"})); };
    sys.clock.set(2002, 7, 3);
    keys().extended(key::F9);
    browseUntilDry("002");
    // The restore has added 2.002, but the browser shows the list made before it, as after Enter.
    EXPECT_EQ(numbersShown(), "0,1,,,,,,");
    keys().type(" ");
    keys().enter();  // the same year again
    browseUntilDry("002");
    EXPECT_EQ(numbersShown(), "0,1,2,,,,,");
    EXPECT_EQ(rowText(screen(), 9, 22, 29), "restored");
}

TEST_F(BrowserTest, StatementGetsTheCurrentYearAndList) {
    writeInvoices("002", 3);
    writeInvoices("999", 2);
    // With the clock in 1999, Enter takes that year at once, without any arrow keys.
    sys.clock.set(1999, 7, 3);
    keys().type(" ");
    keys().enter();
    keys().extended(key::F5);
    browseUntilDry("002");
    // The statement belongs to the year now shown, 1999, and not to the year 2002 the browser was
    // opened with; its entries come from the same list.
    EXPECT_EQ(log.calls, std::vector<std::string>{"statement 999"});
    EXPECT_EQ(log.statementEntries, (std::vector<std::string>{"0.999", "1.999"}));
    EXPECT_EQ(charAt(screen(), 10, 17), 0xC9);  // redrawn over the statement's screen
    EXPECT_EQ(sys.sound.tones.size(), 0u);
}

TEST_F(BrowserTest, OpeningYearEmptiedMeanwhileEndsTheBrowser) {
    writeInvoices("002", 1);
    // The only invoice of the opening year goes away during the restore, so the return from the
    // empty 2003 finds nothing either. The browser must then end instead of trying again.
    log.sideEffect = [] { std::filesystem::remove("FAKTURY/0.002"); };
    sys.clock.set(2003, 7, 3);
    keys().extended(key::F9);
    keys().type(" ");
    keys().enter();  // 2003 is empty, and so is 2002 by now
    browseInvoices(recorded(), "002");
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(rowText(screen(), 11, 29, 51), "Dane obdobi je prazdne!");
}

TEST_F(BrowserTest, OpensWithAGivenEntryHighlighted) {
    writeInvoices("002", 12);
    EXPECT_THROW(browseInvoicesAt(recorded(), "002", "2.002"), ScriptExhausted);
    // The requested entry goes to the top row when enough invoices follow it to fill the other
    // seven.
    EXPECT_EQ(numbersShown(), "2,3,4,5,6,7,8,9");
    EXPECT_EQ(highlightedRows(), std::vector<int>{7});
    // Scrolling continues by the usual rules from there.
    keys().extended(key::Up);
    EXPECT_THROW(browseInvoicesAt(recorded(), "002", "2.002"), ScriptExhausted);
    EXPECT_EQ(numbersShown(), "1,2,3,4,5,6,7,8");
    EXPECT_EQ(highlightedRows(), std::vector<int>{7});
    EXPECT_THROW(browseInvoicesAt(recorded(), "002", "10.002"), ScriptExhausted);
    // Starting at 10 would leave rows empty, so the window stops at the last full one, 4 to 11.
    // Entry 4 is on row 7, which puts 10 on row 13.
    EXPECT_EQ(numbersShown(), "4,5,6,7,8,9,10,11");
    EXPECT_EQ(highlightedRows(), std::vector<int>{13});
    // An entry not in the list: the newest is highlighted.
    EXPECT_THROW(browseInvoicesAt(recorded(), "002", "40.002"), ScriptExhausted);
    EXPECT_EQ(highlightedRows(), std::vector<int>{14});
    EXPECT_EQ(numberInRow(14), "11");
}

}  // namespace

}  // namespace fakturace
