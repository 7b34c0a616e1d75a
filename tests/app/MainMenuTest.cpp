#include "app/MainMenu.h"

#include "app/Startup.h"
#include "platform/DirectoryListing.h"
#include "platform/Paths.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "screen/Kit.h"
#include "support/ScriptedPlatform.h"
#include "support/Helpers.h"

namespace fakturace {

namespace {

class MainMenuTest : public ScriptedTest {
protected:
    // Runs the menu until the script runs dry (or "Konec" is chosen).
    bool runUntilDry() { return fakturace::runUntilDry(runMainMenu); }  // true: Konec chosen
    bool entrySelected(int textColumn) {
        return bgAt(screen(), textColumn, 1) == color::Black && fgAt(screen(), textColumn, 1) == color::Red &&
               fgAt(screen(), textColumn + 1, 1) == color::White;
    }
};

TEST_F(MainMenuTest, FrameAfterEntering) {
    EXPECT_FALSE(runUntilDry());
    EXPECT_EQ(rowText(screen(), 1, 1, 35), "\xDBPridat\xDB\xDB"
                                           "Editace\xDB\xDBNastaveni\xDB\xDBKonec\xDB");
    // Pridat selected: a black bar over 1..8, white letters, red P.
    EXPECT_TRUE(entrySelected(2));
    EXPECT_TRUE(boxHasColors(screen(), 1, 1, 1, 1, color::Black, color::Black));
    EXPECT_EQ(fgAt(screen(), 10, 1), color::Red);
    EXPECT_EQ(fgAt(screen(), 11, 1), color::Black);
    EXPECT_EQ(bgAt(screen(), 11, 1), color::Cyan);
    EXPECT_EQ(rowText(screen(), 1, 49, 80), "Streda, 4.12.2002\xDB\xDB\xDB\xDB"
                                            "09:05:07.33");
    EXPECT_EQ(rowText(screen(), 24), std::string(80, '\xDB'));
    EXPECT_TRUE(boxHasColors(screen(), 1, 24, 80, 24, color::Cyan, color::Black));
    EXPECT_EQ(rowText(screen(), 25), std::string(80, ' '));
    EXPECT_TRUE(boxHasColors(screen(), 1, 25, 80, 25, color::Cyan, color::Black));
    EXPECT_EQ(rowText(screen(), 22, 70, 78), "C = Cenik");
    EXPECT_TRUE(boxHasColors(screen(), 70, 22, 78, 22, color::LightGrey, color::Black));
    EXPECT_EQ(charAt(screen(), 1, 2), glyph::MediumShade);
}

TEST_F(MainMenuTest, ArrowsStopAtTheEndsAndUpperCaseHotLettersDoNothing) {
    keys().extended(key::Left);
    keys().type("PENK");
    EXPECT_FALSE(runUntilDry());
    EXPECT_TRUE(entrySelected(2));
    keys().extended(key::Right);
    keys().extended(key::Right);
    keys().extended(key::Right);
    keys().extended(key::Right);
    keys().extended(key::F1);
    EXPECT_FALSE(runUntilDry());
    EXPECT_TRUE(entrySelected(30));
    EXPECT_FALSE(entrySelected(2));
}

TEST_F(MainMenuTest, HotLetterKLeavesAtOnceAndEnterOnKonecToo) {
    keys().type("k");
    EXPECT_TRUE(runUntilDry());
    keys().extended(key::Right);
    keys().extended(key::Right);
    keys().extended(key::Right);
    keys().enter();
    EXPECT_TRUE(runUntilDry());
}

// Each submenu's hot letter selects its bar entry and opens its box, whose
// first entry shows at once.
struct BarLetter {
    char letter;
    int textColumn;  // of the bar entry
    int entryColumn, entryRow;
    const char* firstEntry;
};

class BarHotLetter : public MainMenuTest, public ::testing::WithParamInterface<BarLetter> {};

TEST_P(BarHotLetter, OpensItsSubmenu) {
    const BarLetter& b = GetParam();
    keys().type(std::string(1, b.letter));
    EXPECT_FALSE(runUntilDry());
    EXPECT_TRUE(entrySelected(b.textColumn));
    const std::string first = b.firstEntry;
    EXPECT_EQ(rowText(screen(), b.entryRow, b.entryColumn, b.entryColumn + static_cast<int>(first.size()) - 1),
              first);
}

INSTANTIATE_TEST_SUITE_P(Letters, BarHotLetter,
                         ::testing::Values(BarLetter{'p', 2, 2, 3, "Nabidku"}, BarLetter{'e', 10, 10, 3, "Nabidky"},
                                           BarLetter{'n', 19, 19, 3, "DPH"}));

TEST_F(MainMenuTest, NastaveniBoxWithABarOverTheSelectedEntry) {
    keys().type("n");
    EXPECT_FALSE(runUntilDry());
    EXPECT_EQ(charAt(screen(), 18, 2), glyph::LightDownRight);
    EXPECT_EQ(charAt(screen(), 28, 2), glyph::LightDownLeft);
    EXPECT_EQ(charAt(screen(), 28, 10), glyph::LightUpLeft);
    EXPECT_EQ(charAt(screen(), 18, 10), glyph::LightUpRight);
    EXPECT_EQ(rowText(screen(), 3, 19, 27), "DPH\xDB\xDB\xDB\xDB\xDB\xDB");
    EXPECT_TRUE(boxHasColors(screen(), 22, 3, 27, 3, color::Black, color::Black));
    EXPECT_EQ(fgAt(screen(), 19, 3), color::Red);
    EXPECT_EQ(fgAt(screen(), 20, 3), color::White);
    EXPECT_EQ(rowText(screen(), 9, 19, 27), "Firma    ");
    EXPECT_TRUE(boxHasColors(screen(), 20, 9, 27, 9, color::Black, color::Cyan));
}

TEST_F(MainMenuTest, SubmenuArrowsStopAtTheEnds) {
    keys().type("n");
    keys().extended(key::Up);  // stays on DPH
    keys().extended(key::Down);
    EXPECT_FALSE(runUntilDry());
    EXPECT_EQ(rowText(screen(), 3, 19, 27), "DPH      ");
    EXPECT_EQ(rowText(screen(), 4, 19, 27), "Slevy\xDB\xDB\xDB\xDB");
}

TEST_F(MainMenuTest, PridatSubmenuShowsItsEntryOnBlackWithoutABar) {
    keys().enter();
    EXPECT_FALSE(runUntilDry());
    EXPECT_EQ(rowText(screen(), 3, 1, 9), "\xB3Nabidku\xB3");
    EXPECT_TRUE(boxHasColors(screen(), 3, 3, 8, 3, color::White, color::Black));
    EXPECT_EQ(bgAt(screen(), 2, 4), color::Cyan);
}

TEST_F(MainMenuTest, DownStopsOnTheLastEntry) {
    keys().enter();
    keys().extended(key::Down);
    keys().extended(key::Down);
    EXPECT_FALSE(runUntilDry());
    EXPECT_TRUE(boxHasColors(screen(), 3, 4, 8, 4, color::White, color::Black));
    EXPECT_EQ(bgAt(screen(), 3, 3), color::Cyan);
}

TEST_F(MainMenuTest, EscClosesASubmenuAndLeavesItsEntrySelected) {
    keys().type("e");
    keys().esc();
    keys().esc();  // Esc in the menu bar does nothing
    EXPECT_FALSE(runUntilDry());
    EXPECT_EQ(charAt(screen(), 10, 3), glyph::MediumShade);  // box cleared away
    EXPECT_TRUE(entrySelected(10));
}

TEST_F(MainMenuTest, AfterClosingASubmenuTheOperatorIsInTheBar) {
    keys().type("e");
    keys().esc();
    keys().extended(key::Right);
    EXPECT_FALSE(runUntilDry());
    EXPECT_TRUE(entrySelected(19));
}

TEST_F(MainMenuTest, LetterThatIsNotInTheSubmenuDoesNothing) {
    keys().type("pd");
    EXPECT_FALSE(runUntilDry());
    EXPECT_EQ(rowText(screen(), 3, 2, 8), "Nabidku");  // still open
}

// ---- presentation and idle waits ----

bool showsMenuBar(const Console& c) {
    return rowText(c, 1, 1, 35) == "\xDBPridat\xDB\xDB"
                                   "Editace\xDB\xDBNastaveni\xDB\xDBKonec\xDB" &&
           rowText(c, 22, 70, 78) == "C = Cenik";
}

TEST_F(MainMenuTest, TheFirstFrameShowsTheWholeMenu) {
    sys.recordFrames();
    EXPECT_FALSE(runUntilDry());
    ASSERT_FALSE(sys.frames.frames.empty());
    for (const Console& frame : sys.frames.frames)
        EXPECT_TRUE(showsMenuBar(frame)) << screenDump(frame);
}

// Resting in the menu bar, where nothing on the screen changes, is one wait
// without a time limit, not a run of polls.
TEST_F(MainMenuTest, RestingInTheMenuBarIsOneWaitForAKey) {
    keys().extended(key::Right);
    EXPECT_FALSE(runUntilDry());
    EXPECT_EQ(keys().waits(), std::vector<int>{-1});
    EXPECT_LE(keys().polls(), 3u);
}

struct BurstCase {
    const char* keys;
    int entryColumn, entryRow;
    const char* entry;
    friend void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.keys; }
};

class SubmenuBurst : public MainMenuTest, public ::testing::WithParamInterface<BurstCase> {};

// A submenu's box and its entries reach the screen together.
TEST_P(SubmenuBurst, BoxAndEntriesArriveInOneFrame) {
    sys.recordFrames();
    keys().type(GetParam().keys);
    EXPECT_FALSE(runUntilDry());
    bool boxSeen = false;
    for (const Console& frame : sys.frames.frames) {
        if (charAt(frame, 1, 3) == glyph::LightVertical || charAt(frame, 9, 3) == glyph::LightVertical ||
            charAt(frame, 18, 3) == glyph::LightVertical) {
            boxSeen = true;
            EXPECT_EQ(rowText(frame, GetParam().entryRow, GetParam().entryColumn,
                              GetParam().entryColumn + static_cast<int>(std::string(GetParam().entry).size()) - 1),
                      GetParam().entry)
                << screenDump(frame);
        }
    }
    EXPECT_TRUE(boxSeen);
}

INSTANTIATE_TEST_SUITE_P(Menus, SubmenuBurst,
                         ::testing::Values(BurstCase{"p", 2, 4, "Fakturu"}, BurstCase{"e", 10, 4, "Faktury"},
                                           BurstCase{"n", 19, 9, "Firma"}));

// In a submenu the waits end in time for the next frame of the running clock.
TEST_F(MainMenuTest, SubmenuWaitsOnlyUntilTheClockMovesOn) {
    keys().type("n");
    EXPECT_FALSE(runUntilDry());
    ASSERT_FALSE(keys().waits().empty());
    for (int w : keys().waits()) {
        ASSERT_GT(w, 0);
        ASSERT_LE(w, 50);
    }
}

TEST_F(MainMenuTest, QuitWindowAcceptsOnlyAAndN) {
    keys().type("x\r\x1b"
                "5n");
    EXPECT_FALSE(confirmQuit());
    EXPECT_EQ(rowText(screen(), 12, 35, 44), " Ukoncit? ");
    EXPECT_EQ(rowText(screen(), 13, 36, 43), "Ano / Ne");
    EXPECT_EQ(fgAt(screen(), 36, 13), color::Black);
    EXPECT_EQ(keys().pending(), 0u);
    keys().type("a");
    EXPECT_TRUE(confirmQuit());
    keys().type("N");
    EXPECT_FALSE(confirmQuit());
    keys().type("A");
    EXPECT_TRUE(confirmQuit());
}

// An extended key whose scan code is a letter's code (F7 is 65, "A"; F1 is
// 59; Alt-N is 49) answers nothing: the question waits for a real A or N.
TEST_F(MainMenuTest, QuitWindowReadsExtendedKeysWhole) {
    const struct {
        unsigned char scan;
        const char* name;
    } cases[] = {{key::F7, "F7"}, {78, "scan code of N"}, {97, "scan code of a"}, {110, "scan code of n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keys().extended(c.scan);
        keys().type("N");
        EXPECT_FALSE(confirmQuit());
        EXPECT_EQ(keys().pending(), 0u);
        keys().extended(c.scan);
        keys().type("A");
        EXPECT_TRUE(confirmQuit());
        EXPECT_EQ(keys().pending(), 0u);
    }
}

class StartupTest : public ScriptedTest {};

TEST_F(StartupTest, CreatesOnlyMissingDataDirectoriesAndStaysInTheStartDirectory) {
    ASSERT_TRUE(makeDirectory("FAKTURY"));
    writeFileBytes("FAKTURY/0.002", "x");
    ensureDataDirectory("NABIDKA");
    ensureDataDirectory("FAKTURY");
    EXPECT_TRUE(isDirectory("NABIDKA"));
    EXPECT_EQ(readFileBytes("FAKTURY/0.002"), "x");
    EXPECT_EQ(currentDirectory(), dir.path());
}

TEST_F(StartupTest, UsesADataDirectoryInAnotherLetterCase) {
    ASSERT_TRUE(makeDirectory("nabidka"));
    ensureDataDirectory("NABIDKA");
    EXPECT_FALSE(pathExists("NABIDKA"));
    EXPECT_EQ(listFiles(".", "*.*").size(), 0u);
}

TEST_F(StartupTest, PlainFileInsteadOfADirectoryIsTheRuntimeErrorStop) {
    writeFileBytes("FAKTURY", "");
    try {
        ensureDataDirectory("FAKTURY");
        FAIL() << "expected the run-time error stop";
    } catch (const RuntimeErrorStop& stop) {
        EXPECT_EQ(stop.errorNumber(), EEXIST);
        EXPECT_EQ(stop.exitCode(), EEXIST);
        EXPECT_EQ(stop.report(), "Runtime error 17 at ensureDataDirectory.");
    }
}

TEST_F(StartupTest, WholeRunEndsCleanAfterAConfirmedQuit) {
    keys().type("kn");  // quit asked, answered no: the menu starts again
    keys().extended(key::Right);
    keys().type("ka");
    EXPECT_EQ(runApplication(), 0);
    EXPECT_TRUE(isDirectory("NABIDKA"));
    EXPECT_TRUE(isDirectory("FAKTURY"));
    EXPECT_TRUE(boxHasColors(screen(), 1, 1, 80, 25, color::LightGrey, color::Black));
    std::string blank;
    for (int i = 0; i < 25; ++i)
        blank += std::string(80, ' ') + "\n";
    EXPECT_EQ(screenDump(screen()), blank);
    EXPECT_TRUE(screen().cursorVisible());
    EXPECT_EQ(screen().cursorX(), 1);
    EXPECT_EQ(screen().cursorY(), 1);
}

TEST_F(StartupTest, NoAnswerReturnsToAFullyRedrawnMenuWithPridatSelected) {
    keys().extended(key::Right);
    keys().extended(key::Right);
    keys().type("k");
    keys().type("n");
    EXPECT_THROW(runApplication(), ScriptExhausted);
    EXPECT_EQ(charAt(screen(), 36, 13), glyph::MediumShade);
    EXPECT_EQ(fgAt(screen(), 2, 1), color::Red);
    EXPECT_EQ(bgAt(screen(), 2, 1), color::Black);
    EXPECT_EQ(bgAt(screen(), 30, 1), color::Cyan);
}

}  // namespace

}  // namespace fakturace
