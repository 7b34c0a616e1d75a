#include "platform/Files.h"

#include "platform/DirectoryListing.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <thread>

#include "support/ScriptedPlatform.h"
#include "support/FileFaults.h"

namespace fakturace {

namespace {

class FilesTest : public ScriptedTest {};

TEST_F(FilesTest, LinesSplitAtCrLfOrLfAndReadEmptyPastTheEnd) {
    EXPECT_EQ(splitLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(splitLines("x\ry\r\n"), (std::vector<std::string>{"x\ry"}));
    EXPECT_TRUE(splitLines("").empty());
    writeFileBytes("f", "one\r\n" + std::string(300, 'l') + "\r\n");
    auto lines = readTextLines("f");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->next(), "one");
    EXPECT_EQ(lines->next().size(), 300u);
    EXPECT_TRUE(lines->atEnd());
    EXPECT_EQ(lines->next(), "");
    EXPECT_FALSE(readTextLines("missing").has_value());
}

TEST_F(FilesTest, ReplaceWritesWholeContentAndLeavesNoTemporaryFile) {
    writeFileBytes("f.txt", "old");
    EXPECT_TRUE(replaceFile("f.txt", "new\r\n").ok());
    EXPECT_EQ(readFileBytes("f.txt"), "new\r\n");
    EXPECT_EQ(listFiles(".", "*.*").size(), 1u);
    EXPECT_TRUE(replaceFile("g.txt", "").ok());
    EXPECT_EQ(readFileBytes("g.txt"), "");
}

TEST_F(FilesTest, ReplaceThatFailsKeepsTheOldFileWhole) {
    writeFileBytes("f.txt", "old content");
    failWritesLikeAFullDisk();
    WriteOutcome full = replaceFile("f.txt", "new content");
    setFileFaultHook({});
    EXPECT_EQ(full.result, WriteResult::WriteFailed);
    EXPECT_EQ(full.error, ENOSPC);
    EXPECT_EQ(readFileBytes("f.txt"), "old content");

    WriteOutcome noDir = replaceFile("missing/f.txt", "x");
    EXPECT_EQ(noDir.result, WriteResult::CannotCreate);
    WriteOutcome tooLong = replaceFile(std::string(NAME_MAX + 1, 'n'), "x");
    EXPECT_EQ(tooLong.result, WriteResult::CannotCreate);
    ASSERT_TRUE(makeDirectory("d"));
    EXPECT_EQ(replaceFile("d", "x").result, WriteResult::CannotCreate);
    // Nothing was left behind by the failures, not even hidden temporary files.
    EXPECT_EQ(readFileBytes("f.txt"), "old content");
    std::vector<std::string> all;
    for (const auto& e : std::filesystem::directory_iterator("."))
        all.push_back(e.path().filename().string());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"d", "f.txt"}));
}

TEST_F(FilesTest, AppendCreatesAndExtends) {
    EXPECT_TRUE(appendToFile("LPT1", "ab").ok());
    EXPECT_TRUE(appendToFile("LPT1", "cd").ok());
    EXPECT_EQ(readFileBytes("LPT1"), "abcd");
    EXPECT_EQ(appendToFile("missing/LPT1", "x").result, WriteResult::CannotCreate);
}

TEST_F(FilesTest, AppendCanKeepToExistingFilesAndStartOnANewLine) {
    const AppendOptions lines{.createMissing = false, .startOnNewLine = true};
    EXPECT_EQ(appendToFile("none", "x\r\n", lines).result, WriteResult::CannotCreate);
    EXPECT_FALSE(pathExists("none"));
    writeFileBytes("f", "a\r\nb");
    EXPECT_TRUE(appendToFile("f", "c\r\n", lines).ok());
    EXPECT_TRUE(appendToFile("f", "d\r\n", lines).ok());
    EXPECT_EQ(readFileBytes("f"), "a\r\nb\r\nc\r\nd\r\n");
    writeFileBytes("e", "");
    EXPECT_TRUE(appendToFile("e", "x\r\n", lines).ok());
    EXPECT_EQ(readFileBytes("e"), "x\r\n");
}

TEST_F(FilesTest, ReadFileTellsAMissingFileFromADirectory) {
    int error = -1;
    EXPECT_FALSE(readFile("missing", &error).has_value());
    EXPECT_EQ(error, 0);
    ASSERT_TRUE(makeDirectory("d"));
    EXPECT_FALSE(readFile("d", &error).has_value());
    EXPECT_FALSE(canOpenForReading("d"));
    writeFileBytes("f", "x");
    EXPECT_EQ(readFile("f", &error), std::optional<std::string>("x"));
    EXPECT_TRUE(canOpenForReading("f"));
}

TEST_F(FilesTest, ReadAllTakesADescriptorToItsEnd) {
    // More than one read's worth through a pipe, written before the read.
    const std::string sent = std::string(70000, 'a') + "\x1a\r\nend";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread writer([&] {
        int error = 0;
        EXPECT_TRUE(writeAll(fds[1], sent, error));
        ::close(fds[1]);
    });
    int error = 0;
    EXPECT_EQ(readAll(fds[0], error), std::optional<std::string>(sent));
    writer.join();
    ::close(fds[0]);
    // A descriptor that is not open: the read's errno.
    EXPECT_EQ(readAll(fds[0], error), std::nullopt);
    EXPECT_EQ(error, EBADF);
}

}  // namespace

}  // namespace fakturace
