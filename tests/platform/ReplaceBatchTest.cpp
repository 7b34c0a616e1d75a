// Files replaced as one batch: nothing is in place before the commit, each
// file is whole afterwards, failures leave their targets and no temporary.

#include "platform/ReplaceBatch.h"
#include "platform/Files.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "support/ScriptedPlatform.h"

namespace fakturace {

namespace {

class ReplaceBatchTest : public ScriptedTest {
protected:
    ReplaceBatchTest() {
        makeDirectory("A");
        makeDirectory("B");
        writeFileBytes("A/old.txt", "old");
    }
    ~ReplaceBatchTest() override { setFileFaultHook({}); }

    static std::vector<std::string> namesIn(const std::string& directory) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(directory))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ReplaceBatchTest, NothingIsInPlaceBeforeTheCommitAndAllIsAfterIt) {
    ReplaceBatch batch;
    ASSERT_TRUE(batch.add("A/old.txt", "new").ok());
    ASSERT_TRUE(batch.add("A/made.txt", "made").ok());
    ASSERT_TRUE(batch.add("B/other.txt", std::string(300000, 'x')).ok());
    ASSERT_TRUE(batch.add("B/empty.txt", "").ok());
    EXPECT_EQ(readFileBytes("A/old.txt"), "old");
    EXPECT_FALSE(pathExists("A/made.txt"));
    EXPECT_FALSE(pathExists("B/other.txt"));

    EXPECT_TRUE(batch.commit().empty());
    EXPECT_EQ(readFileBytes("A/old.txt"), "new");
    EXPECT_EQ(readFileBytes("A/made.txt"), "made");
    EXPECT_EQ(readFileBytes("B/other.txt"), std::string(300000, 'x'));
    EXPECT_EQ(readFileBytes("B/empty.txt"), "");
    EXPECT_EQ(namesIn("A"), (std::vector<std::string>{"made.txt", "old.txt"}));
    EXPECT_EQ(namesIn("B"), (std::vector<std::string>{"empty.txt", "other.txt"}));
    struct stat st {};
    ASSERT_EQ(::stat("A/made.txt", &st), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
    // A second commit has nothing left to do.
    EXPECT_TRUE(batch.commit().empty());
}

TEST_F(ReplaceBatchTest, ABatchThatEndsUncommittedLeavesEverythingAsItWas) {
    {
        ReplaceBatch batch;
        ASSERT_TRUE(batch.add("A/old.txt", "new").ok());
        ASSERT_TRUE(batch.add("B/made.txt", "made").ok());
    }
    EXPECT_EQ(readFileBytes("A/old.txt"), "old");
    EXPECT_EQ(namesIn("A"), (std::vector<std::string>{"old.txt"}));
    EXPECT_TRUE(namesIn("B").empty());
}

struct AddFailure {
    const char* title;
    std::string path;
    WriteResult result;
};

void PrintTo(const AddFailure& c, std::ostream* os) { *os << c.title; }

class ReplaceBatchAdd : public ReplaceBatchTest, public ::testing::WithParamInterface<AddFailure> {};

TEST_P(ReplaceBatchAdd, AFileThatCannotBeWrittenLeavesNothingAndTheRestGoesOn) {
    makeDirectory("A/dir");
    writeFileBytes("plain", "a file where a directory should be");
    ReplaceBatch batch;
    ASSERT_TRUE(batch.add("A/first.txt", "first").ok());
    EXPECT_EQ(batch.add(GetParam().path, "x").result, GetParam().result);
    ASSERT_TRUE(batch.add("A/old.txt", "new").ok());
    EXPECT_TRUE(batch.commit().empty());
    EXPECT_EQ(namesIn("A"), (std::vector<std::string>{"dir", "first.txt", "old.txt"}));
    EXPECT_EQ(readFileBytes("A/old.txt"), "new");
    EXPECT_EQ(readFileBytes("plain"), "a file where a directory should be");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReplaceBatchAdd,
    ::testing::Values(AddFailure{"MissingDirectory", "missing/x.txt", WriteResult::CannotCreate},
                      AddFailure{"FileForDirectory", "plain/x.txt", WriteResult::CannotCreate},
                      AddFailure{"DirectoryForFile", "A/dir", WriteResult::CannotCreate},
                      AddFailure{"NameTooLong", "A/" + std::string(NAME_MAX + 1, 'n'), WriteResult::CannotCreate}));

TEST_F(ReplaceBatchTest, AFullMediumFailsTheWriteAndKeepsTheOldFile) {
    ReplaceBatch batch;
    setFileFaultHook([](FileOp op, const std::string&) { return op == FileOp::Write ? ENOSPC : 0; });
    WriteOutcome full = batch.add("A/old.txt", "new");
    setFileFaultHook({});
    EXPECT_EQ(full.result, WriteResult::WriteFailed);
    EXPECT_EQ(full.error, ENOSPC);
    EXPECT_TRUE(batch.commit().empty());
    EXPECT_EQ(readFileBytes("A/old.txt"), "old");
    EXPECT_EQ(namesIn("A"), (std::vector<std::string>{"old.txt"}));
}

TEST_F(ReplaceBatchTest, AFailedFlushPutsNothingInPlace) {
    ReplaceBatch batch;
    ASSERT_TRUE(batch.add("A/old.txt", "new").ok());
    ASSERT_TRUE(batch.add("B/x.txt", "x").ok());
    setFileFaultHook([](FileOp op, const std::string&) { return op == FileOp::Flush ? EIO : 0; });
    EXPECT_EQ(batch.commit(), (std::vector<std::string>{"A/old.txt", "B/x.txt"}));
    setFileFaultHook({});
    EXPECT_EQ(readFileBytes("A/old.txt"), "old");
    EXPECT_EQ(namesIn("A"), (std::vector<std::string>{"old.txt"}));
    EXPECT_TRUE(namesIn("B").empty());
}

TEST_F(ReplaceBatchTest, AReplacedFileKeepsItsModeAndAProtectedOneIsLeft) {
    ::chmod("A/old.txt", 0600);
    writeFileBytes("A/locked.txt", "locked");
    ::chmod("A/locked.txt", 0444);
    ReplaceBatch batch;
    ASSERT_TRUE(batch.add("A/old.txt", "new").ok());
    EXPECT_EQ(batch.add("A/locked.txt", "changed").result, WriteResult::CannotCreate);
    EXPECT_TRUE(batch.commit().empty());
    struct stat st {};
    ASSERT_EQ(::stat("A/old.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(readFileBytes("A/old.txt"), "new");
    EXPECT_EQ(readFileBytes("A/locked.txt"), "locked");
}

TEST_F(ReplaceBatchTest, ATargetThatCannotBeReplacedAtTheCommitIsReportedAndTheOthersLand) {
    ReplaceBatch batch;
    ASSERT_TRUE(batch.add("A/old.txt", "new").ok());
    ASSERT_TRUE(batch.add("B/x.txt", "x").ok());
    // A directory takes the target's place between the write and the commit.
    makeDirectory("B/x.txt");
    writeFileBytes("B/x.txt/inside", "keeps the directory from being replaced");
    EXPECT_EQ(batch.commit(), (std::vector<std::string>{"B/x.txt"}));
    EXPECT_EQ(readFileBytes("A/old.txt"), "new");
    EXPECT_EQ(namesIn("B"), (std::vector<std::string>{"x.txt"}));
    EXPECT_EQ(namesIn("B/x.txt"), (std::vector<std::string>{"inside"}));
}

}  // namespace

}  // namespace fakturace
