// The file layer's safety rules one by one: appends that fail leave nothing,
// replaced files keep their permissions, write-protected files are kept,
// claims on new names, copies in blocks, the leftovers of killed runs and
// the lock on the start directory.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "platform/DirectoryLock.h"
#include "platform/FileClaim.h"
#include "platform/ReplaceBatch.h"
#include "platform/Temporaries.h"
#include "platform/Files.h"
#include "support/FileFaults.h"
#include "support/ScriptedPlatform.h"

namespace fakturace {

namespace {

class FileSafetyTest : public ScriptedTest {
protected:
    ~FileSafetyTest() override { setFileFaultHook({}); }

    static mode_t modeOf(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }
    static std::vector<std::string> names(const std::string& directory = ".") {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(directory))
            found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
};

// Runs body in a child process with a file size limit; the child's exit
// status is body's result (0 for success).
int withFileSizeLimit(rlim_t bytes, int (*body)()) {
    pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {
            bytes, bytes
        };
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// ---- appends: all or nothing ----

struct AppendCase {
    const char* name;
    const char* before;
    AppendOptions options;
    FileOp failing;
    int error;
};

class FailedAppend : public FileSafetyTest, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(FailedAppend, LeavesTheFileAsItWas) {
    const AppendCase& c = GetParam();
    writeFileBytes("f", c.before);
    {
        FileFault fault(c.failing, c.error);
        WriteOutcome out = appendToFile("f", "new line\r\n", c.options);
        EXPECT_FALSE(out.ok());
        EXPECT_EQ(out.error, c.error);
    }
    EXPECT_EQ(readFileBytes("f"), c.before);
}

constexpr AppendOptions kInvoiceLine{.createMissing = false, .startOnNewLine = true, .text = true};

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedAppend,
    ::testing::Values(AppendCase{"FullDisk", "a\r\n", {}, FileOp::Write, ENOSPC},
                      AppendCase{"SizeLimit", "a\r\nb", kInvoiceLine, FileOp::Write, EFBIG},
                      AppendCase{"EndMarkPutBack", "a\r\n\x1a", kInvoiceLine, FileOp::Write, ENOSPC},
                      AppendCase{"EndMarkAndTailPutBack", "a\r\n\x1ajunk", kInvoiceLine, FileOp::Write, EIO},
                      AppendCase{"EndMarkNotCut", "a\r\n\x1a", kInvoiceLine, FileOp::Truncate, EROFS},
                      AppendCase{"NotOpened", "a\r\n", kInvoiceLine, FileOp::OpenForWriting, EACCES}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileSafetyTest, AFailedAppendToAMissingFileCreatesNothing) {
    failWritesLikeAFullDisk();
    EXPECT_FALSE(appendToFile("LPT1", "printout").ok());
    setFileFaultHook({});
    EXPECT_FALSE(pathExists("LPT1"));
}

// A real size limit: the write is cut short by the kernel, then fails.
TEST_F(FileSafetyTest, AShortWriteAtARealSizeLimitIsCutBack) {
    writeFileBytes("f", "0123456789\r\n");
    int result = withFileSizeLimit(16, [] {
        WriteOutcome out = appendToFile("f", "hra.txt,1\r\n", kInvoiceLine);
        return out.ok() ? 1 : out.error == EFBIG ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFileBytes("f"), "0123456789\r\n");
    // The next good append makes no phantom line.
    EXPECT_TRUE(appendToFile("f", "hra.txt,2\r\n", kInvoiceLine).ok());
    EXPECT_EQ(readFileBytes("f"), "0123456789\r\nhra.txt,2\r\n");
}

TEST_F(FileSafetyTest, ARealSizeLimitKeepsTheOldFileOnReplace) {
    writeFileBytes("f", "old");
    int result = withFileSizeLimit(8, [] {
        WriteOutcome out = replaceFile("f", "a content longer than the limit");
        return out.result == WriteResult::WriteFailed && out.error == EFBIG ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFileBytes("f"), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"f"});
}

// ---- the DOS end-of-file byte in appends ----

struct EndMarkAppendCase {
    const char* name;
    const char* before;
    AppendOptions options;
    const char* after;
};

class EndMarkAppend : public FileSafetyTest, public ::testing::WithParamInterface<EndMarkAppendCase> {};

TEST_P(EndMarkAppend, TextGoesBeforeTheMarkBinaryAfterIt) {
    writeFileBytes("f", GetParam().before);
    ASSERT_TRUE(appendToFile("f", "c\r\n", GetParam().options).ok());
    EXPECT_EQ(readFileBytes("f"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndMarkAppend,
    ::testing::Values(EndMarkAppendCase{"MarkAfterLastLine", "a\r\nb\r\n\x1a", kInvoiceLine, "a\r\nb\r\nc\r\n"},
                      EndMarkAppendCase{"MarkAfterUnendedLine", "a\r\nb\x1a", kInvoiceLine, "a\r\nb\r\nc\r\n"},
                      EndMarkAppendCase{"BytesBehindTheMark", "a\r\n\x1a\x1a\x1a", kInvoiceLine, "a\r\nc\r\n"},
                      EndMarkAppendCase{"OnlyTheMark", "\x1a", kInvoiceLine, "c\r\n"},
                      EndMarkAppendCase{"PrinterBytesKeepIt",
                                        "x\x1a",
                                        {},
                                        "x\x1a"
                                        "c\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileSafetyTest, TextLinesEndAtTheFirstEndMark) {
    writeFileBytes("f", "a\r\nb\r\n\x1a"
                        "c\r\n");
    auto lines = readTextLines("f");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->all(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(textBeforeEndMark("ab\x1a"
                                "cd"),
              "ab");
    EXPECT_EQ(textBeforeEndMark("abcd"), "abcd");
}

// ---- permissions ----

struct ModeCase {
    const char* name;
    bool existing;
    mode_t oldMode;  // of the existing file
    mode_t umask;
    mode_t expected;
};

class ReplacedMode : public FileSafetyTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ReplacedMode, IsTheOldOneOrTheUsualNewOne) {
    const ModeCase& c = GetParam();
    if (c.existing) {
        writeFileBytes("f", "old");
        ASSERT_EQ(::chmod("f", c.oldMode), 0);
    }
    mode_t previous = ::umask(c.umask);
    WriteOutcome out = replaceFile("f", "new");
    ::umask(previous);
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(modeOf("f"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacedMode,
                         ::testing::Values(ModeCase{"PrivateStaysPrivate", true, 0600, 022, 0600},
                                           ModeCase{"GroupWritableStays", true, 0664, 022, 0664},
                                           ModeCase{"NewUnderUmask022", false, 0, 022, 0644},
                                           ModeCase{"NewUnderUmask002", false, 0, 002, 0664},
                                           ModeCase{"NewUnderUmask077", false, 0, 077, 0600}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileSafetyTest, AnAppendCreatesWithTheUsualNewMode) {
    mode_t previous = ::umask(027);
    EXPECT_TRUE(appendToFile("LPT1", "x").ok());
    ::umask(previous);
    EXPECT_EQ(modeOf("LPT1"), 0640u);
}

// ---- write-protected files ----

struct ProtectionCase {
    const char* name;
    void (*protect)();  // makes "f" write-protected one way
};

class WriteProtected : public FileSafetyTest, public ::testing::WithParamInterface<ProtectionCase> {};

TEST_P(WriteProtected, IsNeitherReplacedNorAppendedTo) {
    writeFileBytes("f", "old\r\n");
    GetParam().protect();
    EXPECT_TRUE(isWriteProtected("f"));
    WriteOutcome replaced = replaceFile("f", "new");
    EXPECT_EQ(replaced.result, WriteResult::CannotCreate);
    EXPECT_EQ(replaced.error, EACCES);
    EXPECT_EQ(appendToFile("f", "more\r\n", kInvoiceLine).result, WriteResult::CannotCreate);
    EXPECT_FALSE(canCreateFile("f"));
    setFileFaultHook({});
    EXPECT_EQ(readFileBytes("f"), "old\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"f"});
}

INSTANTIATE_TEST_SUITE_P(Ways, WriteProtected,
                         ::testing::Values(
                             // Mode 0444 stops even a user whom permissions do not stop.
                             ProtectionCase{"ReadOnlyMode", [] { ::chmod("f", 0444); }},
                             ProtectionCase{"NoPermission",
                                            [] {
                                                setFileFaultHook([](FileOp op, const std::string&) {
                                                    return op == FileOp::OpenForWriting ? EACCES : 0;
                                                });
                                            }},
                             ProtectionCase{"ReadOnlyMedium",
                                            [] {
                                                setFileFaultHook([](FileOp op, const std::string&) {
                                                    return op == FileOp::OpenForWriting ? EROFS : 0;
                                                });
                                            }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileSafetyTest, AWritableFileIsNotProtected) {
    writeFileBytes("f", "x");
    ::chmod("f", 0644);
    EXPECT_FALSE(isWriteProtected("f"));
    EXPECT_FALSE(isWriteProtected("missing"));
    EXPECT_TRUE(canCreateFile("f"));
}

// ---- the creation probe ----

struct ProbeCase {
    const char* name;
    std::string path;
    bool creatable;
};

class CreationProbe : public FileSafetyTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(CreationProbe, TellsAndLeavesNothing) {
    makeDirectory("d");
    makeDirectory("d/sub");
    EXPECT_EQ(canCreateFile(GetParam().path), GetParam().creatable);
    EXPECT_EQ(names("d"), std::vector<std::string>{"sub"});
}

INSTANTIATE_TEST_SUITE_P(Cases, CreationProbe,
                         ::testing::Values(ProbeCase{"NewName", "d/new.txt", true},
                                           ProbeCase{"Directory", "d/sub", false},
                                           ProbeCase{"MissingDirectory", "d/none/x.txt", false},
                                           ProbeCase{"NameTooLong", "d/" + std::string(NAME_MAX + 1, 'n'), false},
                                           ProbeCase{"EmptyPath", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileSafetyTest, TheProbeFailsOnAMediumThatTakesNoNewFile) {
    FileFault fault(FileOp::Create, EROFS);
    EXPECT_FALSE(canCreateFile("new.txt"));
}

// ---- copying in blocks ----

TEST_F(FileSafetyTest, CopyReportsEveryBlockAndPutsTheCopyInPlaceWhole) {
    std::string content(150000, 'x');
    content[70000] = 'y';
    writeFileBytes("source", content);
    std::vector<std::uint64_t> blocks;
    ASSERT_TRUE(copyFile("source", "copy", [&](std::uint64_t n) { blocks.push_back(n); }).ok());
    EXPECT_EQ(blocks, (std::vector<std::uint64_t>{65536, 65536, 18928}));
    EXPECT_EQ(readFileBytes("copy"), content);
}

TEST_F(FileSafetyTest, ACopyWhoseSourceCannotBeReadReplacesNothing) {
    writeFileBytes("source", "new");
    writeFileBytes("copy", "old");
    {
        FileFault fault(FileOp::Read, EIO);
        EXPECT_FALSE(copyFile("source", "copy").ok());
    }
    EXPECT_FALSE(copyFile("missing", "copy").ok());
    EXPECT_EQ(readFileBytes("copy"), "old");
    EXPECT_EQ(names(), (std::vector<std::string>{"copy", "source"}));
}

// ---- claims on new names ----

TEST_F(FileSafetyTest, AClaimHoldsTheNameWithoutMakingIt) {
    auto claim = FileClaim::take("inv");
    ASSERT_TRUE(claim);
    EXPECT_FALSE(pathExists("inv"));
    int error = 0;
    EXPECT_FALSE(FileClaim::take("inv", &error));
    EXPECT_EQ(error, EWOULDBLOCK);
    ASSERT_TRUE(claim->commit("whole\r\n").ok());
    EXPECT_EQ(readFileBytes("inv"), "whole\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"inv"});
    EXPECT_FALSE(FileClaim::take("inv", &error));
    EXPECT_EQ(error, EEXIST);
}

TEST_F(FileSafetyTest, ACommitNeverReplacesWhatAppearedMeanwhile) {
    auto claim = FileClaim::take("inv");
    ASSERT_TRUE(claim);
    writeFileBytes("inv", "made meanwhile");
    WriteOutcome out = claim->commit("mine");
    EXPECT_EQ(out.result, WriteResult::CannotCreate);
    EXPECT_EQ(out.error, EEXIST);
    EXPECT_EQ(readFileBytes("inv"), "made meanwhile");
    EXPECT_EQ(names(), std::vector<std::string>{"inv"});
}

TEST_F(FileSafetyTest, AClaimLeftByAKilledRunIsTakenAfreshWithoutItsContent) {
    std::string stale = std::string(kTemporaryPrefix) + "new-inv";
    writeFileBytes(stale, "half of an earlier answer");
    auto claim = FileClaim::take("inv");
    ASSERT_TRUE(claim);
    ASSERT_TRUE(claim->commit("whole").ok());
    EXPECT_EQ(readFileBytes("inv"), "whole");
    EXPECT_EQ(names(), std::vector<std::string>{"inv"});
}

TEST_F(FileSafetyTest, WithoutHardLinksTheCommitRenamesWithoutReplacing) {
    FileFault fault([](FileOp op, const std::string&) { return op == FileOp::Link ? EPERM : 0; });
    auto claim = FileClaim::take("inv");
    ASSERT_TRUE(claim);
    ASSERT_TRUE(claim->commit("whole").ok());
    EXPECT_EQ(readFileBytes("inv"), "whole");
    auto second = FileClaim::take("other");
    ASSERT_TRUE(second);
    writeFileBytes("other", "made meanwhile");
    EXPECT_EQ(second->commit("mine").error, EEXIST);
    EXPECT_EQ(readFileBytes("other"), "made meanwhile");
}

TEST_F(FileSafetyTest, AFailedCommitLeavesNeitherFileNorClaim) {
    auto claim = FileClaim::take("inv");
    ASSERT_TRUE(claim);
    failWritesLikeAFullDisk();
    EXPECT_EQ(claim->commit("whole").result, WriteResult::WriteFailed);
    setFileFaultHook({});
    EXPECT_TRUE(names().empty());
}

TEST_F(FileSafetyTest, NoClaimInADirectoryThatTakesNoFile) {
    int error = 0;
    EXPECT_FALSE(FileClaim::take("missing/inv", &error));
    EXPECT_EQ(error, ENOENT);
    FileFault fault(FileOp::Create, EROFS);
    EXPECT_FALSE(FileClaim::take("inv", &error));
    EXPECT_EQ(error, EROFS);
}

// ---- leftovers of killed runs ----

TEST_F(FileSafetyTest, LeftoversAreRemovedAndEverythingElseStays) {
    const std::string prefix = kTemporaryPrefix;
    for (const std::string& name :
         std::vector<std::string>{prefix + "Ab12Cd", prefix + "probe-x1y2z3", prefix + "new-3.002", "delete.tmp",
                                  "EDITFAKT.TMP", "kvducty.ini", ".hidden", "fakturace-x", "other.tmp"})
        writeFileBytes(name, "x");
    makeDirectory(prefix + "dir");
    // A claim of a live run stays.
    auto live = FileClaim::take("7.002");
    ASSERT_TRUE(live);
    EXPECT_EQ(removeLeftovers(".", {"delete.tmp", "editfakt.tmp"}), 5);
    EXPECT_EQ(names(), (std::vector<std::string>{prefix + "dir", prefix + "new-7.002", ".hidden", "fakturace-x",
                                                 "kvducty.ini", "other.tmp"}));
    EXPECT_EQ(removeLeftovers("missing"), 0);
}

// ---- one program per directory ----

TEST_F(FileSafetyTest, TheDirectoryLockIsExclusive) {
    ASSERT_TRUE(lockDirectory("."));
    int error = 0;
    makeDirectory("other");
    EXPECT_TRUE(lockDirectory("other"));  // moving the lock frees the first directory
    EXPECT_TRUE(lockDirectory("."));
    // Another process cannot take it while this one holds it.
    pid_t child = ::fork();
    if (child == 0) {
        int e = 0;
        ::_exit(!lockDirectory(".", &e) && e == EWOULDBLOCK ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    unlockDirectory();
    child = ::fork();
    if (child == 0)
        ::_exit(lockDirectory(".") ? 0 : 1);
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(lockDirectory("missing", &error));
    EXPECT_EQ(error, ENOENT);
}

}  // namespace

}  // namespace fakturace
