// A backup or restore of a large year ended by SIGTERM, SIGHUP or SIGINT
// while its copies are still temporaries leaves none of them behind, on the
// medium or in the data directories, and every file stays whole. (SIGKILL,
// which no program can catch, is the kill tests' case: the next backup or
// start removes what it leaves.)

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "safety/WritingOperations.h"
#include "platform/Files.h"
#include "platform/Temporaries.h"

namespace fakturace {

namespace {

using namespace safety;

struct SignalCase {
    const char* name;
    int signal;
    bool restore;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class SignalCleanup : public ScriptedTest, public ::testing::WithParamInterface<SignalCase> {
protected:
    SignalCleanup() { setFileFaultHook({}); }
    ~SignalCleanup() override { setFileFaultHook({}); }

    // A year of 300 invoices, also in the backup to restore from.
    static void writeLargeYear() {
        writeDataSet();
        for (int i = 2; i < 300; ++i) {
            const std::string name = std::to_string(i) + ".002";
            writeFileBytes("FAKTURY/" + name, invoiceText("Zakaznik " + std::to_string(i), {"hra.txt,1"}));
            writeFileBytes(std::string(kBackupDirectory) + "/ZAL002/FAKTURY/" + name,
                           invoiceText("Ze zalohy " + std::to_string(i), {"hra.txt,2"}));
        }
    }
};

TEST_P(SignalCleanup, LeavesNoTemporaryAndEveryFileWhole) {
    const SignalCase& c = GetParam();
    writeLargeYear();
    const Snapshot before = snapshot();
    pid_t child = ::fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        removeLiveTemporariesOnSignals();
        // The signal comes in the middle of the copies, with some 150
        // temporaries written and none yet put in place.
        int made = 0;
        setFileFaultHook([&made, &c](FileOp op, const std::string&) {
            if (op == FileOp::Create && ++made == 150)
                ::raise(c.signal);
            return 0;
        });
        if (c.restore)
            restorePeriod(typedBackupPath(), "002");
        else
            backupPeriod(typedBackupPath(), "002");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
    const Snapshot now = snapshot();
    EXPECT_TRUE(leftovers(now).empty()) << leftovers(now).size() << " left, the first " << leftovers(now).front();
    // Nothing was put in place yet: every file is as it was.
    for (const auto& [path, bytes] : now)
        EXPECT_TRUE(before.count(path) && before.at(path) == bytes) << path;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalCleanup,
                         ::testing::Values(SignalCase{"BackupTerm", SIGTERM, false},
                                           SignalCase{"BackupHangUp", SIGHUP, false},
                                           SignalCase{"BackupInterrupt", SIGINT, false},
                                           SignalCase{"RestoreTerm", SIGTERM, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace fakturace
