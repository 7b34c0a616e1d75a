#include "platform/Files.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <thread>

#include "support/ScriptedPlatform.h"
#include "support/FileFaults.h"

namespace fakturace {

namespace {

struct PatternCase {
    const char* name;
    const char* pattern;
    bool matches;
};

class PatternMatch : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternMatch, DosWildcards) {
    EXPECT_EQ(matchesPattern(GetParam().name, GetParam().pattern), GetParam().matches)
        << GetParam().name << " ~ " << GetParam().pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PatternMatch,
    ::testing::Values(PatternCase{"hra.txt", "*.TXT", true}, PatternCase{"HRA.TXT", "*.txt", true},
                      PatternCase{"hra.txt.bak", "*.TXT", false}, PatternCase{"a.b.txt", "*.TXT", true},
                      PatternCase{"A.DAT", "*.TXT", false}, PatternCase{"hra", "*.*", true},
                      PatternCase{"hra.dat", "*.*", true}, PatternCase{"3.002", "*.002", true},
                      PatternCase{"13.002", "*.002", true}, PatternCase{"3.0021", "*.002", false},
                      PatternCase{"3.003", "*.002", false}, PatternCase{"txt", "*.TXT", false},
                      PatternCase{"ab.c", "?b.*", true}, PatternCase{"abc.c", "?b.*", false}));

class FilesTest : public ScriptedTest {};

TEST_F(FilesTest, ListingHoldsOrdinaryFilesOnlyInByteOrder) {
    ASSERT_TRUE(makeDirectory("D"));
    writeFileBytes("D/b.txt", "12");
    writeFileBytes("D/B.TXT", "1");
    writeFileBytes("D/a.txt", "");
    writeFileBytes("D/.hidden.txt", "x");
    ASSERT_TRUE(makeDirectory("D/DIR.TXT"));
    writeFileBytes("D/c.dat", "x");
    auto list = listFiles("D", "*.TXT");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "B.TXT");
    EXPECT_EQ(list[1].name, "a.txt");
    EXPECT_EQ(list[2].name, "b.txt");
    EXPECT_EQ(list[2].size, 2u);
    EXPECT_EQ(listFiles("D", "*.*").size(), 4u);
    EXPECT_TRUE(listFiles("missing", "*.*").empty());
}

TEST_F(FilesTest, PathsResolveWithoutRegardToLetterCase) {
    ASSERT_TRUE(makeDirectory("nabidka"));
    writeFileBytes("nabidka/Hra.txt", "x");
    EXPECT_EQ(resolvePath("NABIDKA/HRA.TXT"), "nabidka/Hra.txt");
    EXPECT_EQ(dataPath("NABIDKA", "hra.TXT"), "nabidka/Hra.txt");
    // A missing name keeps the spelling given, inside the directory found.
    EXPECT_EQ(dataPath("NABIDKA", "Nove.txt"), "nabidka/Nove.txt");
    EXPECT_EQ(dataPath("FAKTURY", "0.002"), "FAKTURY/0.002");
    // An exact match wins over another case.
    writeFileBytes("nabidka/hra.txt", "y");
    EXPECT_EQ(dataPath("NABIDKA", "hra.txt"), "nabidka/hra.txt");
    EXPECT_EQ(resolvePath(dir.path() + "/NABIDKA"), dir.path() + "/nabidka");
}

// Typed letters reach the program without their diacritics: a typed path
// finds the directories named with them, an exact name first, then one in
// another letter case, then one with other diacritics.
TEST_F(FilesTest, TypedPathsResolveWithoutRegardToDiacritics) {
    ASSERT_TRUE(makeDirectory("Z\xc3\xa1lohy"));              // Zálohy in UTF-8
    ASSERT_TRUE(makeDirectory("Z\xc3\xa1lohy/\xc3\x9anor"));  // Únor
    ASSERT_TRUE(makeDirectory("\xc5\xa0KOLA"));               // ŠKOLA
    ASSERT_TRUE(makeDirectory("Stra\xdf"
                              "e"));           // a name that is no UTF-8
    ASSERT_TRUE(makeDirectory("Ma\xc3\x9f"));  // Maß
    struct Case {
        const char* typed;
        const char* found;
    };
    const Case cases[] = {
        {"Zalohy", "Z\xc3\xa1lohy"},
        {"ZALOHY/unor", "Z\xc3\xa1lohy/\xc3\x9anor"},
        {"zalohy/UNOR/ZAL002", "Z\xc3\xa1lohy/\xc3\x9anor/ZAL002"},
        {"skola", "\xc5\xa0KOLA"},
        {"Z\xc3\xa1lohy", "Z\xc3\xa1lohy"},
        {"Z\xa0lohy", "Z\xc3\xa1lohy"},  // typed as the code page 437 byte of á
        {"Mass", "Mass"},                // ß has no base letter
        {"Ma\xe1", "Ma\xc3\x9f"},        // ß typed as its code page 437 byte
        {"strasse", "strasse"},
        {"Zalohy2", "Zalohy2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveTypedPath(c.typed), c.found) << c.typed;
    EXPECT_EQ(resolveTypedPath(dir.path() + "/zalohy"), dir.path() + "/Z\xc3\xa1lohy");

    // Data paths keep to letter case alone.
    EXPECT_EQ(resolvePath("Zalohy"), "Zalohy");

    // The exact name wins, and another letter case wins over other diacritics.
    ASSERT_TRUE(makeDirectory("ZALOHY"));
    EXPECT_EQ(resolveTypedPath("zalohy"), "ZALOHY");
    ASSERT_TRUE(makeDirectory("Zalohy"));
    EXPECT_EQ(resolveTypedPath("Zalohy"), "Zalohy");
    EXPECT_EQ(resolveTypedPath("Z\xc3\xa1lohy"), "Z\xc3\xa1lohy");
    // Other diacritics in the same letter case come before other diacritics
    // in another case; among equals the first in byte order wins.
    ASSERT_TRUE(makeDirectory("\xc5\xa1kola"));  // škola
    EXPECT_EQ(resolveTypedPath("skola"), "\xc5\xa1kola");
    EXPECT_EQ(resolveTypedPath("SKOLA"), "\xc5\xa0KOLA");
    EXPECT_EQ(resolveTypedPath("Skola"), "\xc5\xa0KOLA");
    ASSERT_TRUE(makeDirectory("\xc5\xa1k\xc3\xb3la"));  // škóla, after škola in byte order
    EXPECT_EQ(resolveTypedPath("skola"), "\xc5\xa1kola");
    EXPECT_EQ(resolveTypedPath("\xc5\xa1k\xc3\xb3la"), "\xc5\xa1k\xc3\xb3la");
}

TEST_F(FilesTest, PlainFileNames) {
    EXPECT_TRUE(isPlainFileName("hra.txt"));
    EXPECT_TRUE(isPlainFileName("..a"));
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc"})
        EXPECT_FALSE(isPlainFileName(bad)) << bad;
}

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
