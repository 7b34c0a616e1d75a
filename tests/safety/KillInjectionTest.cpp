// Every writing operation is killed with SIGKILL at each of its write-type
// system calls in turn, in a child process, and the data files it leaves are
// judged: each is old-whole or new-whole, and the next start removes every
// temporary and scratch file and lists no half invoice. The same operations
// then meet a failing medium at each of those calls in turn.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/RuntimeError.h"
#include "safety/WritingOperations.h"
#include "screen/Kit.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace fakturace {

namespace {

using namespace safety;

// A fresh directory under the test's one, made current and recorded as the
// start directory for as long as the object lives.
class RunDirectory {
public:
    RunDirectory(const std::string& parent, const std::string& name) : path_(parent + "/" + name) {
        std::filesystem::create_directories(path_);
        changeDirectory(path_);
        setStartDirectory(path_);
    }
    ~RunDirectory() {
        changeDirectory(parentOf());
        setStartDirectory(parentOf());
    }
    RunDirectory(const RunDirectory&) = delete;
    RunDirectory& operator=(const RunDirectory&) = delete;

private:
    std::string parentOf() const { return std::filesystem::path(path_).parent_path().string(); }
    std::string path_;
};

// Leftovers outside the backup target, which is no data directory.
std::vector<std::string> dataLeftovers(const Snapshot& files) {
    std::vector<std::string> found;
    for (const std::string& path : leftovers(files))
        if (path.rfind(kBackupDirectory, 0) != 0)
            found.push_back(path);
    return found;
}

Snapshot dataOnly(const Snapshot& files) {
    Snapshot data;
    for (const auto& [path, bytes] : files)
        if (!isLeftover(path))
            data[path] = bytes;
    return data;
}

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names)
        s += n + " ";
    return s;
}

class WritingOperationTest : public ScriptedTest, public ::testing::WithParamInterface<WritingOperation> {
protected:
    WritingOperationTest() { setFileFaultHook({}); }
    ~WritingOperationTest() override {
        setFileFaultHook({});
        firmSettings() = FirmSettings{};
    }

    // Prepares the data set in a fresh directory and puts the platform in
    // the same state for every run, so every run makes the same calls.
    void prepare() {
        writeDataSet();
        firmSettings() = FirmSettings{};
        keys().clear();
        sys.clock.set(2002, 7, 3, 9, 5);
    }

    // Runs the operation whole: its data before and after, and how many
    // write-type calls it makes.
    struct FullRun {
        Snapshot before;
        Snapshot after;
        int calls = 0;
    };
    FullRun runWhole() {
        RunDirectory run(dir.path(), "whole");
        prepare();
        FullRun full;
        full.before = snapshot();
        int calls = 0;
        setFileFaultHook([&calls](FileOp op, const std::string&) {
            calls += changesDisk(op) ? 1 : 0;
            return 0;
        });
        GetParam().run(keys());
        setFileFaultHook({});
        full.calls = calls;
        full.after = snapshot();
        EXPECT_EQ(keys().pending(), 0u) << "the run did not take all its keys";
        EXPECT_NE(full.before, full.after) << "the operation changed nothing";
        EXPECT_TRUE(dataLeftovers(full.after).empty()) << joined(dataLeftovers(full.after));
        return full;
    }

    // What a start after the run makes of the directory.
    void checkNextStart(const FullRun& full, const std::string& what) {
        removeStartLeftovers();
        Snapshot now = snapshot();
        EXPECT_TRUE(dataLeftovers(now).empty()) << what << ": " << joined(dataLeftovers(now));
        // The period lists exactly the invoices of the old or the new state.
        auto count = [](const Snapshot& s) {
            std::size_t n = 0;
            while (s.count("FAKTURY/" + std::to_string(n) + ".002"))
                ++n;
            return n;
        };
        std::size_t listed = periodEntries("002").size();
        EXPECT_TRUE(listed == count(full.before) || listed == count(full.after)) << what << ": " << listed;
        for (const std::string& entry : periodEntries("002")) {
            auto invoice = readInvoice(entry);
            ASSERT_TRUE(invoice) << what << ": " << entry;
            EXPECT_FALSE(invoice->header.stamp.empty()) << what << ": half invoice " << entry;
        }
    }
};

// Scale the data set with FAKTURACE_SAFETY_SCALE for more kill points.
TEST_P(WritingOperationTest, KilledAtEveryWriteLeavesEveryFileWholeAndTheNextStartClean) {
    FullRun full = runWhole();
    ASSERT_GT(full.calls, 0);
    RecordProperty("kill_points", full.calls);
    std::printf("%s: %d kill points\n", GetParam().name, full.calls);
    for (int k = 0; k < full.calls; ++k) {
        std::string what = std::string(GetParam().name) + " killed before write call " + std::to_string(k + 1);
        RunDirectory run(dir.path(), "kill-" + std::to_string(k));
        prepare();
        pid_t child = ::fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            int calls = 0;
            setFileFaultHook([&calls, k](FileOp op, const std::string&) {
                if (changesDisk(op) && calls++ == k)
                    ::raise(SIGKILL);
                return 0;
            });
            try {
                GetParam().run(keys());
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << what << ": status " << status;
        Snapshot now = snapshot();
        EXPECT_TRUE(tornFiles(full.before, full.after, now).empty())
            << what << ": " << joined(tornFiles(full.before, full.after, now));
        checkNextStart(full, what);
    }
}

struct Fault {
    const char* name;
    int error;
};

constexpr Fault kFaults[] = {{"full disk", ENOSPC},
                             {"size limit", EFBIG},
                             {"no permission", EACCES},
                             {"read-only medium", EROFS}};

TEST_P(WritingOperationTest, EveryWriteFailingInTurnTearsNothingAndIsNeverPassedOffAsSuccess) {
    FullRun full = runWhole();
    ASSERT_GT(full.calls, 0);
    for (const Fault& fault : kFaults) {
        for (int k = 0; k < full.calls; ++k) {
            std::string what =
                std::string(GetParam().name) + ", " + fault.name + " at write call " + std::to_string(k + 1);
            RunDirectory run(dir.path(), "fault-" + std::to_string(fault.error) + "-" + std::to_string(k));
            prepare();
            std::size_t tonesBefore = sys.sound.tones.size();
            int calls = 0;
            setFileFaultHook([&calls, k, &fault](FileOp op, const std::string&) {
                return changesDisk(op) && calls++ == k ? fault.error : 0;
            });
            bool stopped = false;
            try {
                GetParam().run(keys());
            } catch (const RuntimeErrorStop& stop) {
                stopped = true;
                EXPECT_EQ(stop.exitCode(), fault.error) << what;
            } catch (const ScriptExhausted&) {
                ADD_FAILURE() << what << ": waited for a key the run does not give";
            }
            setFileFaultHook({});
            bool reported = stopped;
            for (std::size_t i = tonesBefore; i < sys.sound.tones.size(); ++i)
                reported = reported || sys.sound.tones[i].hertz == 220;
            Snapshot now = snapshot();
            EXPECT_TRUE(tornFiles(full.before, full.after, now).empty())
                << what << ": " << joined(tornFiles(full.before, full.after, now));
            // Either the whole change is in place, or the failure was told
            // (or the operation keeps the old data silently by design).
            EXPECT_TRUE(dataOnly(now) == dataOnly(full.after) || reported || GetParam().mayFailSilently) << what;
            checkNextStart(full, what);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, WritingOperationTest, ::testing::ValuesIn(writingOperations()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace fakturace
