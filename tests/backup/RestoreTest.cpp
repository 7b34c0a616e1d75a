#include <sys/stat.h>

#include "BackupFixture.h"
#include "settings/FirmSettings.h"
#include "support/FileFaults.h"

namespace fakturace {

namespace {

class RestoreTest : public BackupFixture {
protected:
    std::string zal(const std::string& suffix = "002") const { return target() + "/ZAL" + suffix; }
    // A file inside the backup directory, made with its directories.
    void putBackup(const std::string& relative, const std::string& content) const {
        std::filesystem::path p = zal() + "/" + relative;
        std::filesystem::create_directories(p.parent_path());
        writeFileBytes(p.string(), content);
    }
};

TEST_F(RestoreTest, TemporariesAnEarlierRunLeftInTheDataDirectoriesAreRemoved) {
    putBackup("NABIDKA/HRA.TXT", "abc");
    putBackup("FAKTURY/3.002", "backed up");
    put("NABIDKA/.fakturace-q1W2e3", "half a copy");
    put("FAKTURY/.fakturace-r4T5y6", "half a copy");
    put("FAKTURY/1.002", "kept");

    restorePeriod(typed(target()), "002");

    EXPECT_EQ(namesIn(start() + "/NABIDKA"), (std::vector<std::string>{"HRA.TXT"}));
    EXPECT_EQ(namesIn(start() + "/FAKTURY"), (std::vector<std::string>{"1.002", "3.002"}));
}

TEST_F(RestoreTest, AFileThatHoldsTheBackupsBytesAlreadyIsLeftAsItIsAndTheOthersReplaced) {
    putBackup("NABIDKA/HRA.TXT", "abc");
    putBackup("FAKTURY/3.002", "backed up");
    putBackup("FAKTURY/4.002", "backed up too");
    put("NABIDKA/HRA.TXT", "abc");
    put("FAKTURY/3.002", "backed uP");  // as long, one byte differs
    put("FAKTURY/4.002", "backed up too");
    auto inode = [this](const std::string& relative) {
        struct stat st {};
        EXPECT_EQ(::stat((start() + "/" + relative).c_str(), &st), 0) << relative;
        return st.st_ino;
    };
    const auto same = inode("NABIDKA/HRA.TXT"), differing = inode("FAKTURY/3.002"),
               alsoSame = inode("FAKTURY/4.002");

    restorePeriod(typed(target()), "002");

    EXPECT_EQ(content("FAKTURY/3.002"), "backed up");
    EXPECT_NE(inode("FAKTURY/3.002"), differing);
    EXPECT_EQ(inode("NABIDKA/HRA.TXT"), same);
    EXPECT_EQ(inode("FAKTURY/4.002"), alsoSame);
    EXPECT_EQ(figure(), "100%");
    EXPECT_FALSE(errorToneSounded());
}

TEST_F(RestoreTest, ReplacesFilesOfTheBackupAndLeavesTheOthersAlone) {
    put("FAKTURY/3.002", "changed since the backup");
    put("FAKTURY/7.002", "newer than the backup");
    put("NABIDKA/FILM.TXT", "not in the backup");
    putBackup("NABIDKA/HRA.TXT", "abc");
    putBackup("NABIDKA/OBRAZEK.BMP", "xy");
    putBackup("FAKTURY/3.002", "backed up");
    putBackup("FAKTURY/1.003", "another year");

    restorePeriod(typed(target()), "002");

    EXPECT_EQ(content("FAKTURY/3.002"), "backed up");
    EXPECT_EQ(content("FAKTURY/7.002"), "newer than the backup");
    EXPECT_EQ(content("NABIDKA/FILM.TXT"), "not in the backup");
    EXPECT_EQ(content("NABIDKA/HRA.TXT"), "abc");
    EXPECT_EQ(content("NABIDKA/OBRAZEK.BMP"), "xy");
    EXPECT_EQ(namesIn(start() + "/FAKTURY"), (std::vector<std::string>{"3.002", "7.002"}));
    EXPECT_EQ(rowText(screen(), 10, 30, 49), " Probiha obnovovani ");
    EXPECT_EQ(figure(), "117%");  // 14 bytes copied against 12 estimated
    EXPECT_FALSE(errorToneSounded());
    EXPECT_TRUE(startIsCurrent());
}

TEST_F(RestoreTest, BringsBackWhatABackupTookInAnyLetterCase) {
    put("NABIDKA/HRA.TXT", "item");
    put("FAKTURY/0.002", "invoice zero");
    put("FAKTURY/1.002", "");
    backupPeriod(typed(target()), "002");
    std::filesystem::rename(zal(), target() + "/zal002");
    std::filesystem::rename(target() + "/zal002/FAKTURY", target() + "/zal002/faktury");
    std::filesystem::remove(start() + "/NABIDKA/HRA.TXT");
    put("FAKTURY/0.002", "lost work");
    put("FAKTURY/1.002", "something");

    restorePeriod(typed(target()), "002");

    EXPECT_EQ(content("NABIDKA/HRA.TXT"), "item");
    EXPECT_EQ(content("FAKTURY/0.002"), "invoice zero");
    EXPECT_EQ(content("FAKTURY/1.002"), "");
    EXPECT_EQ(figure(), "100%");
    EXPECT_TRUE(startIsCurrent());
}

// A restore onto a new machine brings the settings with the year, and the
// running program prices with them at once; settings already there are the
// firm's own and are never replaced by a backup's.
TEST_F(RestoreTest, TheSettingsComeBackOnlyWhereThereAreNone) {
    putBackup("NABIDKA/HRA.TXT", "abc");
    putBackup("FAKTURY/0.002", "x");
    putBackup("kvducty.ini", "DPH1=21\r\nDPH2=15");
    firmSettings() = FirmSettings{};

    restorePeriod(typed(target()), "002");
    EXPECT_EQ(content("kvducty.ini"), "DPH1=21\r\nDPH2=15");
    EXPECT_EQ(firmSettings().DPH1, 21);
    EXPECT_EQ(firmSettings().DPH2, 15);
    EXPECT_EQ(figure(), "100%");
    EXPECT_FALSE(errorToneSounded());

    put("kvducty.ini", "DPH1=10");
    firmSettings().DPH1 = 10;
    firmSettings().DPH2 = 0;
    restorePeriod(typed(target()), "002");
    EXPECT_EQ(content("kvducty.ini"), "DPH1=10");
    EXPECT_EQ(firmSettings().DPH1, 10);
    EXPECT_EQ(firmSettings().DPH2, 0);
    firmSettings() = FirmSettings{};
}

TEST_F(RestoreTest, TypedThroughTheBrowsersEntry) {
    putBackup("NABIDKA/HRA.TXT", "abc");
    putBackup("FAKTURY/0.002", "x");
    keys().type("\b\b\b");
    keys().line(typed(target()));
    restoreFromBrowser("002");
    EXPECT_EQ(content("FAKTURY/0.002"), "x");
    EXPECT_TRUE(startIsCurrent());
}

TEST_F(RestoreTest, AFailingDiskKeepsEveryDataFileWhole) {
    put("FAKTURY/3.002", "mine");
    putBackup("NABIDKA/HRA.TXT", "abc");
    putBackup("FAKTURY/3.002", "backed up");
    failWritesLikeAFullDisk();

    restorePeriod(typed(target()), "002");

    EXPECT_EQ(content("FAKTURY/3.002"), "mine");
    EXPECT_EQ(namesIn(start() + "/FAKTURY"), (std::vector<std::string>{"3.002"}));  // no temporary left
    EXPECT_TRUE(namesIn(start() + "/NABIDKA").empty());
    EXPECT_EQ(rowText(screen(), 11, 26, 54), "Se souborem nelze pracovat!!!");
    EXPECT_TRUE(startIsCurrent());
}

class RestoreErrorWindow;

struct RestoreError {
    const char* name;
    void (*arrange)(RestoreErrorWindow&);
    int left, right;
    const char* text;
};

class RestoreErrorWindow : public RestoreTest, public ::testing::WithParamInterface<RestoreError> {
public:
    using RestoreTest::putBackup;
    using RestoreTest::target;
};

TEST_P(RestoreErrorWindow, ShowsItsMessageAndRestoresNothing) {
    const RestoreError& e = GetParam();
    put("FAKTURY/3.002", "mine");
    e.arrange(*this);

    restorePeriod(typed(target()), "002");

    EXPECT_EQ(charAt(screen(), e.left, 10), glyph::DoubleDownRight);
    EXPECT_EQ(charAt(screen(), e.right, 12), glyph::DoubleUpLeft);
    EXPECT_NE(rowText(screen(), 10, e.left, e.right).find(" Chyba! "), std::string::npos);
    std::string text = e.text;
    EXPECT_EQ(rowText(screen(), 11, e.left + 1, e.left + static_cast<int>(text.size())), text);
    EXPECT_EQ(fgAt(screen(), e.left + 1, 11), color::Red);
    EXPECT_EQ(sys.sound.tones, (std::vector<Tone>{{220, 0}, {0, 200}}));
    EXPECT_TRUE(namesIn(start() + "/NABIDKA").empty());
    EXPECT_EQ(namesIn(start() + "/FAKTURY"), (std::vector<std::string>{"3.002"}));
    EXPECT_EQ(content("FAKTURY/3.002"), "mine");
    EXPECT_TRUE(startIsCurrent());
}

INSTANTIATE_TEST_SUITE_P(
    Situations, RestoreErrorWindow,
    ::testing::Values(RestoreError{"NothingThere", [](RestoreErrorWindow&) {}, 28, 52, "Na zarizeni neni zaloha"},
                      RestoreError{"OnlyAnotherYear",
                                   [](RestoreErrorWindow& f) {
                                       std::filesystem::create_directories(f.target() + "/ZAL003/NABIDKA");
                                       std::filesystem::create_directories(f.target() + "/ZAL003/FAKTURY");
                                       writeFileBytes(f.target() + "/ZAL003/FAKTURY/3.003", "x");
                                   },
                                   28, 52, "Na zarizeni neni zaloha"},
                      RestoreError{"HalfABackup",
                                   [](RestoreErrorWindow& f) { f.putBackup("NABIDKA/HRA.TXT", "abc"); }, 28, 52,
                                   "Na zarizeni neni zaloha"},
                      RestoreError{"FileWhereADirectoryGoes",
                                   [](RestoreErrorWindow& f) {
                                       f.putBackup("NABIDKA/HRA.TXT", "abc");
                                       f.putBackup("FAKTURY", "a file");
                                   },
                                   28, 52, "Na zarizeni neni zaloha"},
                      RestoreError{"NoDataToRestore",
                                   [](RestoreErrorWindow& f) {
                                       f.putBackup("NABIDKA/OBRAZEK.BMP", "not estimated");
                                       f.putBackup("NABIDKA/PRAZDNY.TXT", "");
                                       f.putBackup("FAKTURY/3.003", "another year");
                                   },
                                   29, 51, "Nejsou data k obnove!"}),
    [](const ::testing::TestParamInfo<RestoreError>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace fakturace
