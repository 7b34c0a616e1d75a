// fakturace --backup YEAR DIR and --restore YEAR DIR: the disaster restore
// of a year with its settings into an empty directory, each message of F10
// and F9 as one line with status 1, the usage errors with status 2, and the
// directory lock.

#include "app/BackupCommand.h"

#include <filesystem>
#include <map>
#include <sstream>

#include "backup/Backup.h"
#include "platform/DirectoryLock.h"
#include "platform/Paths.h"
#include "support/Helpers.h"
#include "support/ScriptedPlatform.h"

namespace fakturace {

namespace {

namespace fs = std::filesystem;

struct CommandRun {
    int status = -1;
    std::string err;
};

class BackupCommandTest : public ScriptedTest {
protected:
    BackupCommandTest() {
        fs::create_directories("NABIDKA");
        fs::create_directories("FAKTURY");
        fs::create_directories(media());
        writeFileBytes("NABIDKA/hra.txt", "Hra\r\nPRODUKT\r\nKOMERCNI\r\n1\r\n100\r\n");
        writeFileBytes("NABIDKA/extra.dat", "kept too");
        writeFileBytes("FAKTURY/0.002", "invoice 0");
        writeFileBytes("FAKTURY/1.002", "invoice 1");
        writeFileBytes("FAKTURY/0.003", "another year");
        writeFileBytes("kvducty.ini", "DPH1=21\r\nDPH2=15");
    }
    ~BackupCommandTest() override {
        setFreeSpaceProbeForTesting({});
        fs::current_path(dir.path());
        unlockDirectory();
        fs::remove_all(media());
    }

    std::string media() const { return dir.path() + "-media"; }

    static CommandRun run(BackupCommandKind kind, const std::vector<std::string>& operands) {
        std::ostringstream err;
        CommandRun r;
        r.status = runBackupCommand(kind, operands, err);
        r.err = err.str();
        return r;
    }

    static void expectOneLine(const CommandRun& r, const std::string& text) {
        EXPECT_EQ(r.err, "fakturace: " + text + "\n");
    }
};

TEST_F(BackupCommandTest, BackupAndRestoreIntoAnEmptyDirectoryBringTheYearWithItsSettings) {
    const CommandRun backup = run(BackupCommandKind::Backup, {"2002", media()});
    EXPECT_EQ(backup.status, kBackupDone);
    EXPECT_EQ(backup.err, "");
    const std::string zal = media() + "/ZAL002";
    EXPECT_EQ(directorySnapshot(zal), (std::map<std::string, std::string>{
                                          {"NABIDKA", "<dir>"},
                                          {"NABIDKA/hra.txt", readFileBytes("NABIDKA/hra.txt")},
                                          {"NABIDKA/extra.dat", "kept too"},
                                          {"FAKTURY", "<dir>"},
                                          {"FAKTURY/0.002", "invoice 0"},
                                          {"FAKTURY/1.002", "invoice 1"},
                                          {"kvducty.ini", "DPH1=21\r\nDPH2=15"},
                                      }));
    // No window, no tone: the command has no screen.
    EXPECT_TRUE(sys.sound.tones.empty());

    // A new machine: an empty start directory.
    const std::string fresh = dir.path() + "/new";
    fs::create_directory(fresh);
    fs::current_path(fresh);
    const CommandRun restore = run(BackupCommandKind::Restore, {"2002", media()});
    EXPECT_EQ(restore.status, kBackupDone);
    EXPECT_EQ(restore.err, "");
    EXPECT_EQ(directorySnapshot(fresh), directorySnapshot(zal));
    EXPECT_EQ(startDirectory(), fs::current_path().string());
    EXPECT_TRUE(sys.sound.tones.empty());
}

TEST_F(BackupCommandTest, ARestoreWithoutABackupMakesNothing) {
    const std::string fresh = dir.path() + "/new";
    fs::create_directory(fresh);
    fs::current_path(fresh);
    const CommandRun r = run(BackupCommandKind::Restore, {"2002", media()});
    EXPECT_EQ(r.status, kBackupFailed);
    expectOneLine(r, "Na zarizeni neni zaloha");
    EXPECT_TRUE(directorySnapshot(fresh).empty());
}

TEST_F(BackupCommandTest, RestoreKeepsTheSettingsThatAreThere) {
    ASSERT_EQ(run(BackupCommandKind::Backup, {"2002", media()}).status, kBackupDone);
    writeFileBytes("kvducty.ini", "DPH1=10");
    writeFileBytes("FAKTURY/0.002", "lost work");
    writeFileBytes("FAKTURY/5.002", "not in the backup");
    const CommandRun r = run(BackupCommandKind::Restore, {"2002", media()});
    EXPECT_EQ(r.status, kBackupDone) << r.err;
    EXPECT_EQ(readFileBytes("kvducty.ini"), "DPH1=10");
    EXPECT_EQ(readFileBytes("FAKTURY/0.002"), "invoice 0");
    EXPECT_EQ(readFileBytes("FAKTURY/5.002"), "not in the backup");
}

TEST_F(BackupCommandTest, DirectoryIsFoundAsATypedPathIs) {
    const std::string zalohy = media() + "/Z\xc3\xa1lohy";  // Zálohy
    fs::create_directory(zalohy);
    EXPECT_EQ(run(BackupCommandKind::Backup, {"2002", media() + "/ZALOHY"}).status, kBackupDone);
    EXPECT_EQ(readFileBytes(zalohy + "/ZAL002/FAKTURY/1.002"), "invoice 1");
    // Relative to the start directory.
    fs::create_directory("zalohy");
    EXPECT_EQ(run(BackupCommandKind::Backup, {"2003", "ZALOHY"}).status, kBackupDone);
    EXPECT_EQ(readFileBytes("zalohy/ZAL003/FAKTURY/0.003"), "another year");
}

struct FailureCase {
    const char* name;
    BackupCommandKind kind;
    const char* message;
    std::function<std::string(const std::string& media)> prepare;  // gives DIR
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class BackupCommandFailure : public BackupCommandTest, public ::testing::WithParamInterface<FailureCase> {};

// Each message of F10 and F9, as one line with status 1, and nothing else
// changed in the start directory.
TEST_P(BackupCommandFailure, OneLineStatusOne) {
    const FailureCase& c = GetParam();
    const std::string directory = c.prepare(media());
    const auto before = directorySnapshot(dir.path());
    const CommandRun r = run(c.kind, {"2002", directory});
    EXPECT_EQ(r.status, kBackupFailed);
    expectOneLine(r, c.message);
    EXPECT_EQ(directorySnapshot(dir.path()), before);
    EXPECT_TRUE(sys.sound.tones.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, BackupCommandFailure,
    ::testing::Values(FailureCase{"NothingToBackUp", BackupCommandKind::Backup, "Neni co zalohovat!!",
                                  [](const std::string& m) {
                                      fs::remove_all("NABIDKA");
                                      fs::remove_all("FAKTURY");
                                      fs::create_directory("NABIDKA");
                                      return m;
                                  }},
                      FailureCase{"MissingDirectory", BackupCommandKind::Backup, "Nelze otevrit adresar",
                                  [](const std::string& m) { return m + "/chybi"; }},
                      FailureCase{"NoRoom", BackupCommandKind::Backup, "Na disku neni dost mista!",
                                  [](const std::string& m) {
                                      setFreeSpaceProbeForTesting(
                                          [](const std::string&) { return std::optional<std::uint64_t>(3); });
                                      return m;
                                  }},
                      FailureCase{"BackupDirectoryIsAFile", BackupCommandKind::Backup,
                                  "Na zarizeni nelze zalohovat",
                                  [](const std::string& m) {
                                      writeFileBytes(m + "/ZAL002", "");
                                      return m;
                                  }},
                      FailureCase{"NoBackup", BackupCommandKind::Restore, "Na zarizeni neni zaloha",
                                  [](const std::string& m) {
                                      fs::create_directories(m + "/ZAL003/NABIDKA");
                                      fs::create_directories(m + "/ZAL003/FAKTURY");
                                      return m;
                                  }},
                      FailureCase{"EmptyBackup", BackupCommandKind::Restore, "Nejsou data k obnove!",
                                  [](const std::string& m) {
                                      fs::create_directories(m + "/ZAL002/NABIDKA");
                                      fs::create_directories(m + "/ZAL002/FAKTURY");
                                      return m;
                                  }}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(BackupCommandTest, AFileThatCannotBeCopiedIsTheFileErrorAndTheRestIsCopied) {
    fs::create_directories(media() + "/ZAL002/FAKTURY/0.002");  // a directory where the copy should go
    const CommandRun r = run(BackupCommandKind::Backup, {"2002", media()});
    EXPECT_EQ(r.status, kBackupFailed);
    EXPECT_EQ(r.err.rfind("fakturace: Se souborem nelze pracovat!!!", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(readFileBytes(media() + "/ZAL002/FAKTURY/1.002"), "invoice 1");
}

TEST_F(BackupCommandTest, UsageErrorsAreStatusTwoAndTouchNothing) {
    const std::vector<std::vector<std::string>> cases = {{},           {"2002"},      {"2002", "a", "b"},
                                                         {"rok", "x"}, {"1899", "x"}, {"02002", "x"},
                                                         {"2002", ""}};
    const auto before = directorySnapshot(dir.path());
    const auto mediaBefore = directorySnapshot(media());
    for (BackupCommandKind kind : {BackupCommandKind::Backup, BackupCommandKind::Restore}) {
        const std::string synopsis =
            kind == BackupCommandKind::Backup ? "fakturace --backup YEAR DIR" : "fakturace --restore YEAR DIR";
        for (const auto& operands : cases) {
            const CommandRun r = run(kind, operands);
            EXPECT_EQ(r.status, kBackupUsageError) << testing::PrintToString(operands);
            EXPECT_EQ(r.err.rfind("fakturace: ", 0), 0u) << r.err;
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
            EXPECT_NE(r.err.find(synopsis), std::string::npos) << r.err;
        }
    }
    EXPECT_EQ(directorySnapshot(dir.path()), before);
    EXPECT_EQ(directorySnapshot(media()), mediaBefore);
}

// The commands never run beside the program (or each other) in one directory.
TEST_F(BackupCommandTest, ADirectoryInUseIsRefused) {
    ASSERT_TRUE(lockDirectory("."));
    const auto before = directorySnapshot(dir.path());
    for (BackupCommandKind kind : {BackupCommandKind::Backup, BackupCommandKind::Restore}) {
        const CommandRun r = run(kind, {"2002", media()});
        EXPECT_EQ(r.status, kBackupFailed);
        expectOneLine(r, "this directory is in use by another copy of fakturace");
    }
    EXPECT_TRUE(directorySnapshot(media()).empty());
    EXPECT_EQ(directorySnapshot(dir.path()), before);
}

}  // namespace

}  // namespace fakturace
