#include "platform/terminal/KeyMap.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Cp437.h"

namespace fakturace {

namespace {

using Codes = std::vector<unsigned char>;

struct FunctionKeyCase {
    int curses;
    Codes dos;
};

class FunctionKeys : public ::testing::TestWithParam<FunctionKeyCase> {};

TEST_P(FunctionKeys, BecomeZeroAndTheScanCode) {
    EXPECT_EQ(translateKey(true, static_cast<unsigned>(GetParam().curses)), GetParam().dos);
}

INSTANTIATE_TEST_SUITE_P(Table, FunctionKeys,
                         ::testing::Values(FunctionKeyCase{KEY_UP, {0, 72}}, FunctionKeyCase{KEY_DOWN, {0, 80}},
                                           FunctionKeyCase{KEY_LEFT, {0, 75}}, FunctionKeyCase{KEY_RIGHT, {0, 77}},
                                           FunctionKeyCase{KEY_F(1), {0, 59}}, FunctionKeyCase{KEY_F(5), {0, 63}},
                                           FunctionKeyCase{KEY_F(9), {0, 67}}, FunctionKeyCase{KEY_F(10), {0, 68}},
                                           FunctionKeyCase{KEY_F(11), {0, 133}},
                                           FunctionKeyCase{KEY_F(12), {0, 134}}, FunctionKeyCase{KEY_IC, {0, 82}},
                                           FunctionKeyCase{KEY_DC, {0, 83}}, FunctionKeyCase{KEY_HOME, {0, 71}},
                                           FunctionKeyCase{KEY_END, {0, 79}}, FunctionKeyCase{KEY_PPAGE, {0, 73}},
                                           FunctionKeyCase{KEY_NPAGE, {0, 81}}, FunctionKeyCase{KEY_ENTER, {13}},
                                           FunctionKeyCase{KEY_BACKSPACE, {8}}, FunctionKeyCase{KEY_MOUSE, {}},
                                           FunctionKeyCase{KEY_F(13), {}}));

TEST(CharacterKeys, ControlAndPrintable) {
    EXPECT_EQ(translateKey(false, '\r'), Codes{13});
    EXPECT_EQ(translateKey(false, '\n'), Codes{13});
    EXPECT_EQ(translateKey(false, 127), Codes{8});
    EXPECT_EQ(translateKey(false, 8), Codes{8});
    EXPECT_EQ(translateKey(false, 27), Codes{27});
    EXPECT_EQ(translateKey(false, 3), Codes{3});  // Ctrl-C arrives as a key
    EXPECT_EQ(translateKey(false, 'a'), Codes{'a'});
    EXPECT_EQ(translateKey(false, ' '), Codes{32});
    EXPECT_EQ(translateKey(false, 0x00E9), Codes{'e'});   // e acute, folded although code page 437 has it
    EXPECT_EQ(translateKey(false, 0x00A3), Codes{0x9C});  // pound sign
    EXPECT_EQ(translateKey(false, 0x010D), Codes{'c'});   // c caron: folded to its base letter
    EXPECT_EQ(translateKey(false, 0x0301), Codes{});      // a combining accent alone is dropped
    EXPECT_EQ(translateKey(false, 0x1F600), Codes{});
}

TEST(CodePage437, DrawingCharactersAndRoundTrip) {
    EXPECT_EQ(cp437ToUnicode(0xB1), U'\u2592');
    EXPECT_EQ(cp437ToUnicode(0xDB), U'\u2588');
    EXPECT_EQ(cp437ToUnicode(0xC9), U'\u2554');
    EXPECT_EQ(cp437ToUnicode(0xB3), U'\u2502');
    EXPECT_EQ(cp437ToUnicode(30), U'\u25B2');
    EXPECT_EQ(cp437ToUnicode(31), U'\u25BC');
    EXPECT_EQ(cp437ToUnicode(24), U'\u2191');
    EXPECT_EQ(cp437ToUnicode(25), U'\u2193');
    EXPECT_EQ(cp437ToUnicode('A'), U'A');
    for (int b = 0x80; b < 256; ++b) {
        auto back = unicodeToCp437(cp437ToUnicode(static_cast<unsigned char>(b)));
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, b);
    }
}

// The key decoding folds a whole typed phrase to plain ASCII.
TEST(LetterFolding, TypedCzechPhraseBecomesAscii) {
    const std::u32string typed = U"Dvořák Šťěpán Ústí Žluťoučký kůň";
    std::string stored;
    for (char32_t c : typed)
        for (unsigned char code : translateKey(false, static_cast<unsigned>(c)))
            stored.push_back(static_cast<char>(code));
    EXPECT_EQ(stored, "Dvorak Stepan Usti Zlutoucky kun");
}

// Code page 437 characters that are no letters with diacritics stay as they are.
TEST(LetterFolding, OtherCodePageCharactersAreKept) {
    EXPECT_EQ(translateKey(false, U'ß'), std::vector<unsigned char>{0xE1});
    EXPECT_EQ(translateKey(false, U'æ'), std::vector<unsigned char>{0x91});
    EXPECT_EQ(translateKey(false, U'½'), std::vector<unsigned char>{0xAB});
}

struct TypedCase {
    char32_t typed;
    const char* stored;  // the code page 437 bytes the program reads
};

class TypedCharacters : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedCharacters, AreStoredAs) {
    std::string stored;
    for (unsigned char code : translateKey(false, static_cast<unsigned>(GetParam().typed)))
        stored.push_back(static_cast<char>(code));
    EXPECT_EQ(stored, GetParam().stored) << "U+" << std::hex << static_cast<unsigned>(GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedCharacters,
    ::testing::Values(
        // Typography folds to plain ASCII.
        TypedCase{U'\u2013', "-"}, TypedCase{U'\u2014', "-"}, TypedCase{U'\u2212', "-"}, TypedCase{U'\u2011', "-"},
        TypedCase{U'\u201E', "\""}, TypedCase{U'\u201C', "\""}, TypedCase{U'\u201D', "\""},
        TypedCase{U'\u201A', "'"}, TypedCase{U'\u2018', "'"}, TypedCase{U'\u2019', "'"},
        TypedCase{U'\u20AC', "EUR"}, TypedCase{U'\u00D7', "x"}, TypedCase{U'\u2026', "..."},
        // The no-break space is a space, although code page 437 has it as 0xFF.
        TypedCase{U'\u00A0', " "}, TypedCase{U'\u202F', " "}, TypedCase{U'\u2009', " "},
        // Code page 437 symbols without a base letter stay as its bytes.
        TypedCase{U'\u00DF', "\xE1"}, TypedCase{U'\u00BD', "\xAB"}, TypedCase{U'\u00B1', "\xF1"},
        TypedCase{U'\u00B5', "\xE6"}, TypedCase{U'\u00B0', "\xF8"}, TypedCase{U'\u00A3', "\x9C"},
        TypedCase{U'\u00AB', "\xAE"}, TypedCase{U'\u00BB', "\xAF"}, TypedCase{U'\u00A5', "\x9D"},
        // Letters with a base letter fold; what the code page lacks is dropped.
        TypedCase{U'\u00E1', "a"}, TypedCase{U'\u0158', "R"}, TypedCase{U'\u00FC', "u"}, TypedCase{U'\u2122', ""},
        TypedCase{U'\u0301', ""}, TypedCase{U'\U0001F600', ""}, TypedCase{U'-', "-"}, TypedCase{U'"', "\""},
        TypedCase{U'x', "x"}));

// A typed product name with Czech typography.
TEST(LetterFolding, TypedTypographyBecomesAsciiAndSymbolsStay) {
    const std::u32string typed =
        U"Hra 2027 \u2013 CD edice \u201EZlat\u00E1\u201C, 2\u00D7 5\u00A0\u20AC, \u00BD\u00B0";
    std::string stored;
    for (char32_t c : typed)
        for (unsigned char code : translateKey(false, static_cast<unsigned>(c)))
            stored.push_back(static_cast<char>(code));
    EXPECT_EQ(stored, "Hra 2027 - CD edice \"Zlata\", 2x 5 EUR, \xAB\xF8");
}

}  // namespace

}  // namespace fakturace
