// Work shown as done survives a power cut: every writing operation, run from
// its entry, asks for its directory to be flushed after each rename or link
// that puts a file in place (without it the old file, or no file, can come
// back), and an append is flushed to the disk before it counts as done.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "safety/WritingOperations.h"
#include "platform/Files.h"
#include "platform/Temporaries.h"

namespace fakturace {

namespace {

using namespace safety;

struct Call {
    FileOp op;
    std::string path;  // absolute, as the operation saw it
};

std::string absoluteOf(const std::string& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
}

std::string parentOf(const std::string& absolute) { return std::filesystem::path(absolute).parent_path().string(); }

std::string withoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool isTemporary(const std::string& path) {
    return std::filesystem::path(path).filename().string().rfind(kTemporaryPrefix, 0) == 0;
}

class DurabilityTest : public ScriptedTest, public ::testing::WithParamInterface<WritingOperation> {
protected:
    DurabilityTest() {
        setFileFaultHook({});
        firmSettings() = FirmSettings{};
        sys.clock.set(2002, 7, 3, 9, 5);
    }
    ~DurabilityTest() override {
        setFileFaultHook({});
        firmSettings() = FirmSettings{};
    }

    std::vector<Call> recordedRun() {
        writeDataSet();
        std::vector<Call> calls;
        setFileFaultHook([&calls](FileOp op, const std::string& path) {
            calls.push_back({op, absoluteOf(path)});
            return 0;
        });
        GetParam().run(keys());
        setFileFaultHook({});
        return calls;
    }
};

TEST_P(DurabilityTest, EveryPublishedNameAndEveryAppendIsFlushed) {
    const std::vector<Call> calls = recordedRun();
    int published = 0, appended = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call& c = calls[i];
        auto later = [&](FileOp op, const std::string& path) {
            return std::any_of(calls.begin() + static_cast<std::ptrdiff_t>(i) + 1, calls.end(),
                               [&](const Call& d) { return d.op == op && withoutSlash(d.path) == path; });
        };
        if (c.op == FileOp::Rename || c.op == FileOp::Link) {
            ++published;
            EXPECT_TRUE(later(FileOp::SyncDirectory, parentOf(c.path)))
                << "no directory flush after putting " << c.path << " in place";
        }
        // A write to a file that is no temporary is an append (a temporary
        // is flushed before its rename, or with its whole batch).
        if (c.op == FileOp::Write && !isTemporary(c.path)) {
            ++appended;
            EXPECT_TRUE(later(FileOp::Flush, c.path)) << "append to " << c.path << " not flushed";
        }
    }
    EXPECT_GT(published + appended, 0) << "the operation wrote nothing";
}

INSTANTIATE_TEST_SUITE_P(Operations, DurabilityTest, ::testing::ValuesIn(writingOperations()),
                         [](const auto& info) { return std::string(info.param.name); });

class DirectoryFlush : public ScriptedTest {};

TEST_F(DirectoryFlush, ANewDirectoryIsFlushedInItsParent) {
    std::vector<Call> calls;
    setFileFaultHook([&calls](FileOp op, const std::string& path) {
        calls.push_back({op, absoluteOf(path)});
        return 0;
    });
    ASSERT_TRUE(makeDirectory("ZAL002/"));
    setFileFaultHook({});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].op, FileOp::SyncDirectory);
    EXPECT_EQ(withoutSlash(calls[1].path), withoutSlash(absoluteOf(".")));
}

}  // namespace

}  // namespace fakturace
