#include "core/LetterFold.h"

#include <gtest/gtest.h>

namespace fakturace {

namespace {

struct FoldCase {
    char32_t letter;
    char base;  // 0: not folded
};

class LetterFolding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(LetterFolding, GivesTheBaseLetter) {
    EXPECT_EQ(foldLatinLetter(GetParam().letter), static_cast<char32_t>(GetParam().base))
        << "U+" << std::hex << static_cast<unsigned>(GetParam().letter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LetterFolding,
    ::testing::Values(
        // Every Czech letter with a diacritic, both cases.
        FoldCase{U'á', 'a'}, FoldCase{U'Á', 'A'}, FoldCase{U'č', 'c'}, FoldCase{U'Č', 'C'}, FoldCase{U'ď', 'd'},
        FoldCase{U'Ď', 'D'}, FoldCase{U'é', 'e'}, FoldCase{U'É', 'E'}, FoldCase{U'ě', 'e'}, FoldCase{U'Ě', 'E'},
        FoldCase{U'í', 'i'}, FoldCase{U'Í', 'I'}, FoldCase{U'ň', 'n'}, FoldCase{U'Ň', 'N'}, FoldCase{U'ó', 'o'},
        FoldCase{U'Ó', 'O'}, FoldCase{U'ř', 'r'}, FoldCase{U'Ř', 'R'}, FoldCase{U'š', 's'}, FoldCase{U'Š', 'S'},
        FoldCase{U'ť', 't'}, FoldCase{U'Ť', 'T'}, FoldCase{U'ú', 'u'}, FoldCase{U'Ú', 'U'}, FoldCase{U'ů', 'u'},
        FoldCase{U'Ů', 'U'}, FoldCase{U'ý', 'y'}, FoldCase{U'Ý', 'Y'}, FoldCase{U'ž', 'z'}, FoldCase{U'Ž', 'Z'},
        // Slovak, German, Polish, Hungarian, French, Romanian and others.
        FoldCase{U'ľ', 'l'}, FoldCase{U'Ĺ', 'L'}, FoldCase{U'ô', 'o'}, FoldCase{U'ä', 'a'}, FoldCase{U'Ü', 'U'},
        FoldCase{U'ö', 'o'}, FoldCase{U'ł', 'l'}, FoldCase{U'Ł', 'L'}, FoldCase{U'ż', 'z'}, FoldCase{U'ź', 'z'},
        FoldCase{U'ą', 'a'}, FoldCase{U'ę', 'e'}, FoldCase{U'ő', 'o'}, FoldCase{U'Ű', 'U'}, FoldCase{U'ç', 'c'},
        FoldCase{U'Ç', 'C'}, FoldCase{U'ñ', 'n'}, FoldCase{U'Ø', 'O'}, FoldCase{U'å', 'a'}, FoldCase{U'ÿ', 'y'},
        FoldCase{U'Ÿ', 'Y'}, FoldCase{U'ș', 's'}, FoldCase{U'Ț', 'T'}, FoldCase{U'ǎ', 'a'}, FoldCase{U'ǜ', 'u'},
        FoldCase{U'ğ', 'g'}, FoldCase{U'İ', 'I'}, FoldCase{U'ı', 'i'}, FoldCase{U'đ', 'd'},
        // Letters without a base letter, signs and plain ASCII are not folded.
        FoldCase{U'ß', 0}, FoldCase{U'Æ', 0}, FoldCase{U'æ', 0}, FoldCase{U'Œ', 0}, FoldCase{U'Þ', 0},
        FoldCase{U'ð', 0}, FoldCase{U'×', 0}, FoldCase{U'÷', 0}, FoldCase{U'ſ', 0}, FoldCase{U'£', 0},
        FoldCase{U'a', 0}, FoldCase{U'Z', 0}, FoldCase{U'\u00BF', 0}, FoldCase{U'\u0180', 0},
        FoldCase{U'\u2588', 0}));

}  // namespace

}  // namespace fakturace
