#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "BackupFixture.h"
#include "support/FileFaults.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

class BackupTest : public BackupFixture {
protected:
    std::string zal(const std::string& suffix = "002") const { return target() + "/ZAL" + suffix; }
};

TEST_F(BackupTest, CopiesTheCatalogueAndEveryInvoiceOfTheYear) {
    put("NABIDKA/HRA.TXT", crlf({"Hra", "PRODUKT"}));
    put("NABIDKA/POZNAMKY", "not a catalogue item, copied all the same");
    put("NABIDKA/.skryty", "hidden");
    put("FAKTURY/0.002", "zero");
    put("FAKTURY/1.002", "one");
    put("FAKTURY/5.002", "five, behind a gap");
    put("FAKTURY/0.003", "another year");
    std::filesystem::create_directory(start() + "/FAKTURY/9.002");  // a directory is not a file

    backupPeriod(typed(target()), "002");

    EXPECT_EQ(namesIn(zal()), (std::vector<std::string>{"FAKTURY", "NABIDKA"}));
    EXPECT_EQ(namesIn(zal() + "/NABIDKA"), (std::vector<std::string>{"HRA.TXT", "POZNAMKY"}));
    EXPECT_EQ(namesIn(zal() + "/FAKTURY"), (std::vector<std::string>{"0.002", "1.002", "5.002"}));
    EXPECT_EQ(readFileBytes(zal() + "/NABIDKA/HRA.TXT"), crlf({"Hra", "PRODUKT"}));
    EXPECT_EQ(readFileBytes(zal() + "/FAKTURY/5.002"), "five, behind a gap");
    EXPECT_EQ(rowText(screen(), 10, 30, 49), " Probiha zalohovani ");
    EXPECT_TRUE(startIsCurrent());
    EXPECT_FALSE(errorToneSounded());
}

TEST_F(BackupTest, ASecondBackupReusesItsDirectoryAndAnotherYearGoesBeside) {
    put("NABIDKA/HRA.TXT", "first");
    put("FAKTURY/0.002", "2002");
    put("FAKTURY/0.003", "2003");
    backupPeriod(typed(target()), "002");
    put("NABIDKA/HRA.TXT", "second");
    backupPeriod(typed(target()), "002");
    EXPECT_EQ(readFileBytes(zal() + "/NABIDKA/HRA.TXT"), "second");
    EXPECT_FALSE(errorToneSounded());

    backupPeriod(typed(target()), "003");
    EXPECT_EQ(namesIn(target()), (std::vector<std::string>{"ZAL002", "ZAL003"}));
    EXPECT_EQ(namesIn(zal("003") + "/FAKTURY"), (std::vector<std::string>{"0.003"}));
    EXPECT_EQ(namesIn(zal("002") + "/FAKTURY"), (std::vector<std::string>{"0.002"}));
    EXPECT_TRUE(startIsCurrent());
}

TEST_F(BackupTest, TemporariesAnEarlierRunLeftOnTheMediumAreRemovedAndNothingElse) {
    put("NABIDKA/HRA.TXT", "hra");
    put("FAKTURY/0.002", "zero");
    std::filesystem::create_directories(zal() + "/NABIDKA");
    std::filesystem::create_directories(zal() + "/FAKTURY");
    for (const char* name :
         {"/NABIDKA/.fakturace-a1B2c3", "/FAKTURY/.fakturace-x9Y8z7", "/FAKTURY/.fakturace-new-4.002"})
        writeFileBytes(zal() + name, "half a copy");
    writeFileBytes(zal() + "/FAKTURY/.poznamka", "the operator's own");
    writeFileBytes(zal() + "/FAKTURY/7.002", "an older backup's invoice");

    backupPeriod(typed(target()), "002");

    EXPECT_EQ(namesIn(zal() + "/NABIDKA"), (std::vector<std::string>{"HRA.TXT"}));
    EXPECT_EQ(namesIn(zal() + "/FAKTURY"), (std::vector<std::string>{".poznamka", "0.002", "7.002"}));
    EXPECT_FALSE(errorToneSounded());
}

TEST_F(BackupTest, DirectoriesInAnotherLetterCaseAreUsedRatherThanTwinned) {
    std::filesystem::rename(start() + "/NABIDKA", start() + "/nabidka");
    std::filesystem::rename(start() + "/FAKTURY", start() + "/Faktury");
    put("nabidka/hra.txt", "abc");
    put("Faktury/0.002", "x");
    std::filesystem::create_directories(target() + "/zal002/nabidka");
    writeFileBytes(target() + "/zal002/nabidka/HRA.TXT", "old copy");

    backupPeriod(typed(target()), "002");

    EXPECT_EQ(namesIn(target()), (std::vector<std::string>{"zal002"}));
    EXPECT_EQ(namesIn(target() + "/zal002"), (std::vector<std::string>{"FAKTURY", "nabidka"}));
    EXPECT_EQ(namesIn(target() + "/zal002/nabidka"), (std::vector<std::string>{"HRA.TXT"}));
    EXPECT_EQ(readFileBytes(target() + "/zal002/nabidka/HRA.TXT"), "abc");
}

TEST_F(BackupTest, ATypedPathWithoutItsBackslashStillNamesTheDirectory) {
    std::filesystem::create_directory(target() + "/ZALOHY");
    put("FAKTURY/0.002", "x");
    keys().type("\b\b\b");
    keys().line(typed(target()) + "ZALOHY");
    backupFromBrowser("002");
    EXPECT_TRUE(isRegularFile(target() + "/ZALOHY/ZAL002/FAKTURY/0.002"));
    EXPECT_TRUE(isDirectory(target() + "/ZALOHY/ZAL002/NABIDKA"));
    EXPECT_TRUE(startIsCurrent());
}

// "Zálohy" typed reaches the program as "Zalohy" (and a stick labelled
// ZÁLOHY as ZALOHY): the directories named with diacritics are found.
TEST_F(BackupTest, APathTypedWithoutDiacriticsReachesTheDirectoryNamedWithThem) {
    const std::string zalohy = target() + "/Z\xc3\xa1lohy";  // Zálohy in UTF-8
    const std::string stick = target() + "/Z\xc3\x81LOHY";   // ZÁLOHY
    std::filesystem::create_directory(zalohy);
    std::filesystem::create_directory(stick);
    put("NABIDKA/hra.txt", "abc");
    put("FAKTURY/0.002", "x");

    keys().type("\b\b\b");
    keys().line(typed(target()) + "Zalohy");
    backupFromBrowser("002");
    EXPECT_FALSE(errorToneSounded());
    EXPECT_EQ(readFileBytes(zalohy + "/ZAL002/FAKTURY/0.002"), "x");
    EXPECT_EQ(readFileBytes(zalohy + "/ZAL002/NABIDKA/hra.txt"), "abc");

    backupPeriod(typed(target()) + "ZALOHY\\", "002");
    EXPECT_EQ(readFileBytes(stick + "/ZAL002/FAKTURY/0.002"), "x");
    EXPECT_EQ(namesIn(target()), (std::vector<std::string>{"Z\xc3\x81LOHY", "Z\xc3\xa1lohy"}));
    EXPECT_TRUE(startIsCurrent());

    // And back from there.
    put("FAKTURY/0.002", "lost");
    restorePeriod(typed(target()) + "zalohy\\", "002");
    EXPECT_EQ(content("FAKTURY/0.002"), "x");
}

// The settings go with the year, so that a new machine prices it the same;
// the figure still measures the catalogue and the invoices alone.
TEST_F(BackupTest, TheSettingsFileGoesIntoTheBackup) {
    put("NABIDKA/hra.txt", "abc");
    put("FAKTURY/0.002", "x");
    put("KVDUCTY.INI", "DPH1=21\r\nDPH2=15");
    std::filesystem::create_directories(target() + "/ZAL002");
    writeFileBytes(target() + "/ZAL002/kvducty.ini", "DPH1=5");

    backupPeriod(typed(target()), "002");

    EXPECT_EQ(namesIn(target() + "/ZAL002"), (std::vector<std::string>{"FAKTURY", "NABIDKA", "kvducty.ini"}));
    EXPECT_EQ(readFileBytes(target() + "/ZAL002/kvducty.ini"), "DPH1=21\r\nDPH2=15");
    EXPECT_EQ(figure(), "100%");
    EXPECT_FALSE(errorToneSounded());
    EXPECT_EQ(content("KVDUCTY.INI"), "DPH1=21\r\nDPH2=15");

    // A year backed up where there are no settings holds none.
    std::filesystem::remove(start() + "/KVDUCTY.INI");
    backupPeriod(typed(target()), "003");
    EXPECT_EQ(namesIn(target() + "/ZAL003"), (std::vector<std::string>{"FAKTURY", "NABIDKA"}));
}

TEST_F(BackupTest, AYearWithoutInvoicesStillBacksUpTheCatalogue) {
    put("NABIDKA/HRA.TXT", "a");
    put("NABIDKA/PRAZDNY.TXT", "");
    backupPeriod(typed(target()), "002");
    EXPECT_EQ(namesIn(zal() + "/NABIDKA"), (std::vector<std::string>{"HRA.TXT", "PRAZDNY.TXT"}));
    EXPECT_EQ(readFileBytes(zal() + "/NABIDKA/PRAZDNY.TXT"), "");  // an empty file gives an empty copy
    EXPECT_TRUE(namesIn(zal() + "/FAKTURY").empty());
    EXPECT_EQ(figure(), "100%");
}

struct FigureCase {
    int catalogueBytes;  // in HRA.TXT
    int otherBytes;      // in a catalogue file without .TXT: copied but not estimated
    int invoiceBytes;    // in 0.002
    const char* figure;
};

class ProgressFigure : public BackupTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(ProgressFigure, IsCopiedAgainstEstimatedRoundedHalfToEvenAndNotClamped) {
    const FigureCase& c = GetParam();
    put("NABIDKA/HRA.TXT", std::string(static_cast<std::size_t>(c.catalogueBytes), 'h'));
    if (c.otherBytes)
        put("NABIDKA/OBRAZEK.BMP", std::string(static_cast<std::size_t>(c.otherBytes), 'o'));
    if (c.invoiceBytes)
        put("FAKTURY/0.002", std::string(static_cast<std::size_t>(c.invoiceBytes), 'i'));
    backupPeriod(typed(target()), "002");
    EXPECT_EQ(figure(), c.figure);
    EXPECT_EQ(fgAt(screen(), 38, 11), color::Black);
    EXPECT_EQ(bgAt(screen(), 38, 11), color::LightGrey);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressFigure,
                         ::testing::Values(FigureCase{2, 0, 6, "100%"},
                                           FigureCase{200, 1, 0, "100%"},  // 100.5 to the even 100
                                           FigureCase{200, 3, 0, "102%"},  // 101.5 to the even 102
                                           FigureCase{100, 50, 50, "133%"}, FigureCase{1, 99, 0, "10000%"},
                                           // several copy blocks: the last figure is still the whole
                                           FigureCase{200000, 0, 100000, "100%"}));

// Records what the screen showed each time it was presented.
class RecordingDisplay : public Display {
public:
    void present(const Console& c) override { frames.push_back(screenDump(c)); }
    std::vector<std::string> frames;
};

TEST_F(BackupTest, TheProgressWindowIsPresentedWhileTheCopyRuns) {
    put("NABIDKA/HRA.TXT", std::string(300000, 'h'));
    RecordingDisplay display;
    installPlatform({&sys.console, &sys.keys, &sys.clock, &sys.sound, &sys.printer, &display});
    // Longer than the presentation interval since anything was last shown,
    // so the first opportunity during the copy is taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    backupPeriod(typed(target()), "002");
    installPlatform({&sys.console, &sys.keys, &sys.clock, &sys.sound, &sys.printer, nullptr});
    ASSERT_FALSE(display.frames.empty());
    std::string firstRow10 = display.frames.front().substr(9 * 81, 80);
    std::string firstRow11 = display.frames.front().substr(10 * 81, 80);
    EXPECT_NE(firstRow10.find(" Probiha zalohovani "), std::string::npos);
    EXPECT_EQ(firstRow11.substr(37, 2), "0%");
}

class BackupErrorWindow;

// One situation in which the backup stops with an error window.
struct BackupError {
    const char* name;
    void (*arrange)(BackupErrorWindow&);
    const char* typedTail;  // appended to the target's typed path
    int left, right;        // the window's columns
    const char* text;
};

class BackupErrorWindow : public BackupTest, public ::testing::WithParamInterface<BackupError> {
public:
    using BackupTest::put;
    using BackupTest::target;
    // A catalogue item and an invoice, 10 bytes in all, and the room the target reports.
    void someData(std::uint64_t room) {
        put("NABIDKA/HRA.TXT", "abcd");
        put("FAKTURY/0.002", "123456");
        setFreeSpaceProbeForTesting([room](const std::string&) { return std::optional<std::uint64_t>(room); });
    }
};

TEST_P(BackupErrorWindow, ShowsItsMessageSoundsTheToneAndCreatesNothing) {
    const BackupError& e = GetParam();
    e.arrange(*this);
    auto before = namesIn(target());

    backupPeriod(typed(target()) + e.typedTail, "002");

    EXPECT_EQ(rowText(screen(), 10, e.left, e.left), std::string(1, '\xC9'));
    EXPECT_EQ(rowText(screen(), 10, e.right, e.right), std::string(1, '\xBB'));
    EXPECT_NE(rowText(screen(), 10, e.left, e.right).find(" Chyba! "), std::string::npos);
    std::string text = e.text;
    EXPECT_EQ(rowText(screen(), 11, e.left + 1, e.left + static_cast<int>(text.size())), text);
    EXPECT_EQ(fgAt(screen(), e.left + 1, 11), color::Red);
    EXPECT_EQ(sys.sound.tones, (std::vector<Tone>{{220, 0}, {0, 200}}));
    EXPECT_EQ(namesIn(target()), before);
    EXPECT_TRUE(startIsCurrent());
}

INSTANTIATE_TEST_SUITE_P(
    Situations, BackupErrorWindow,
    ::testing::Values(BackupError{"NothingToBackUp",
                                  [](BackupErrorWindow& f) {
                                      f.put("NABIDKA/POZNAMKY", "not estimated");
                                      f.put("NABIDKA/PRAZDNY.TXT", "");
                                      f.put("FAKTURY/0.003", "another year");
                                  },
                                  "", 30, 50, "Neni co zalohovat!!"},
                      // Checked first: even a missing directory gives this message.
                      BackupError{"NothingToBackUpBeforeTheDirectory", [](BackupErrorWindow&) {}, "MISSING\\", 30,
                                  50, "Neni co zalohovat!!"},
                      BackupError{"MissingDirectory", [](BackupErrorWindow& f) { f.someData(0); }, "MISSING\\", 29,
                                  51, "Nelze otevrit adresar"},
                      BackupError{"PlainFileAsDirectory",
                                  [](BackupErrorWindow& f) {
                                      f.someData(1000);
                                      writeFileBytes(f.target() + "/SOUBOR", "x");
                                  },
                                  "SOUBOR\\", 29, 51, "Nelze otevrit adresar"},
                      BackupError{"OneByteTooLittleRoom", [](BackupErrorWindow& f) { f.someData(9); }, "", 27, 53,
                                  "Na disku neni dost mista!"},
                      BackupError{"UnknownRoom",
                                  [](BackupErrorWindow& f) {
                                      f.someData(0);
                                      setFreeSpaceProbeForTesting([](const std::string&) { return std::nullopt; });
                                  },
                                  "", 27, 53, "Na disku neni dost mista!"},
                      // Room is checked before the backup directory.
                      BackupError{"RoomBeforeTheDevice",
                                  [](BackupErrorWindow& f) {
                                      f.someData(0);
                                      writeFileBytes(f.target() + "/ZAL002", "x");
                                  },
                                  "", 27, 53, "Na disku neni dost mista!"},
                      BackupError{"PlainFileWhereTheBackupDirectoryGoes",
                                  [](BackupErrorWindow& f) {
                                      f.someData(10);
                                      writeFileBytes(f.target() + "/ZAL002", "x");
                                  },
                                  "", 26, 54, "Na zarizeni nelze zalohovat"}),
    [](const ::testing::TestParamInfo<BackupError>& info) { return std::string(info.param.name); });

TEST_F(BackupTest, FreeSpaceIsAskedOfTheTypedDirectoryAndExactlyEnoughWillDo) {
    put("NABIDKA/HRA.TXT", "abcd");
    put("FAKTURY/0.002", "123456");
    std::string asked;
    setFreeSpaceProbeForTesting([&asked](const std::string& path) {
        asked = path;
        return std::optional<std::uint64_t>(10);
    });
    backupPeriod(typed(target()), "002");
    EXPECT_TRUE(std::filesystem::equivalent(asked, target()));
    EXPECT_FALSE(errorToneSounded());
    EXPECT_TRUE(isRegularFile(zal() + "/FAKTURY/0.002"));
}

TEST_F(BackupTest, AnUnreadableSourceIsSkippedTheRestCopiedAndTheFileErrorShown) {
    // /proc/self/mem lists as a regular file and opens, but reading its
    // first bytes fails.
    std::string probe(16, '\0');
    int fd = ::open("/proc/self/mem", O_RDONLY);
    bool unreadable = fd >= 0 && ::read(fd, probe.data(), probe.size()) < 0;
    if (fd >= 0)
        ::close(fd);
    if (!unreadable)
        GTEST_SKIP() << "no file here that opens but cannot be read";
    put("NABIDKA/HRA.TXT", "abc");
    std::filesystem::create_symlink("/proc/self/mem", start() + "/NABIDKA/CHYBNY.TXT");
    put("FAKTURY/0.002", "123");

    backupPeriod(typed(target()), "002");

    EXPECT_EQ(namesIn(zal() + "/NABIDKA"), (std::vector<std::string>{"HRA.TXT"}));
    EXPECT_EQ(readFileBytes(zal() + "/FAKTURY/0.002"), "123");
    EXPECT_EQ(rowText(screen(), 11, 26, 54), "Se souborem nelze pracovat!!!");
    EXPECT_TRUE(errorToneSounded());
    EXPECT_TRUE(startIsCurrent());
}

TEST_F(BackupTest, AFailingMediumKeepsTheOldCopiesWholeAndSaysSo) {
    put("NABIDKA/HRA.TXT", "new catalogue item");
    put("FAKTURY/0.002", "new invoice");
    std::filesystem::create_directories(zal() + "/NABIDKA");
    writeFileBytes(zal() + "/NABIDKA/HRA.TXT", "old");
    failWritesLikeAFullDisk();

    backupPeriod(typed(target()), "002");

    EXPECT_EQ(namesIn(zal() + "/NABIDKA"), (std::vector<std::string>{"HRA.TXT"}));  // no temporary left
    EXPECT_EQ(readFileBytes(zal() + "/NABIDKA/HRA.TXT"), "old");
    EXPECT_TRUE(namesIn(zal() + "/FAKTURY").empty());
    EXPECT_EQ(rowText(screen(), 11, 26, 54), "Se souborem nelze pracovat!!!");
    EXPECT_TRUE(startIsCurrent());
}

TEST_F(BackupTest, AnInnerDirectoryThatCannotBeMadeSkipsOnlyItsFiles) {
    put("NABIDKA/HRA.TXT", "abc");
    put("FAKTURY/0.002", "123");
    std::filesystem::create_directory(zal());
    writeFileBytes(zal() + "/NABIDKA", "a file where the directory goes");

    backupPeriod(typed(target()), "002");

    EXPECT_EQ(readFileBytes(zal() + "/NABIDKA"), "a file where the directory goes");
    EXPECT_EQ(readFileBytes(zal() + "/FAKTURY/0.002"), "123");
    EXPECT_EQ(rowText(screen(), 11, 27, 53), "Na zarizeni nelze zalohovat");
    EXPECT_EQ(fgAt(screen(), 27, 11), color::Red);
    EXPECT_TRUE(startIsCurrent());
}

TEST_F(BackupTest, TheStartDirectoryIsCurrentAgainWhenAnExceptionPassesThrough) {
    put("NABIDKA/HRA.TXT", "abc");
    setFreeSpaceProbeForTesting(
        [](const std::string&) -> std::optional<std::uint64_t> { throw std::runtime_error("probe failed"); });
    EXPECT_THROW(backupPeriod(typed(target()), "002"), std::runtime_error);
    EXPECT_TRUE(startIsCurrent());
}

TEST_F(BackupTest, SizeEstimateCountsCatalogueTextFilesAndTheYearsInvoices) {
    put("NABIDKA/hra.txt", "12");
    put("NABIDKA/Film.TxT", "345");
    put("NABIDKA/OBRAZEK.BMP", "not counted");
    put("NABIDKA/.skryty.txt", "hidden, not counted");
    put("FAKTURY/0.002", "1234");
    put("FAKTURY/1.003", "another year");
    EXPECT_EQ(estimateBackupSize(start(), "002"), 9u);
    EXPECT_EQ(estimateBackupSize(target(), "002"), 0u);  // no data directories there
}

}  // namespace

}  // namespace fakturace
