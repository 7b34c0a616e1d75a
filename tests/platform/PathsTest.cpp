// Paths: DOS wildcards, names resolved without regard to letter case (and,
// typed, to diacritics), and the names an operator may give a file.

#include "platform/Paths.h"

#include "platform/Files.h"
#include "support/ScriptedPlatform.h"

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

class PathsTest : public ScriptedTest {};

TEST_F(PathsTest, PathsResolveWithoutRegardToLetterCase) {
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
TEST_F(PathsTest, TypedPathsResolveWithoutRegardToDiacritics) {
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

TEST_F(PathsTest, PlainFileNames) {
    EXPECT_TRUE(isPlainFileName("hra.txt"));
    EXPECT_TRUE(isPlainFileName("..a"));
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc"})
        EXPECT_FALSE(isPlainFileName(bad)) << bad;
}

}  // namespace

}  // namespace fakturace
