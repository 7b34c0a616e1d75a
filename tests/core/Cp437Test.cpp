// Code page 437 as UTF-8: the journal's CSV and the PDF's text both come from
// utf8FromCp437, so one table of cases covers both.

#include "core/Cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace fakturace {

namespace {

struct Cp437Case {
    std::string bytes;
    std::string utf8;
};

void PrintTo(const Cp437Case& c, std::ostream* os) { *os << ::testing::PrintToString(c.bytes); }

class Utf8FromCp437Test : public ::testing::TestWithParam<Cp437Case> {};

TEST_P(Utf8FromCp437Test, AsciiStaysUpperHalfAsOnTheScreen) {
    EXPECT_EQ(utf8FromCp437(GetParam().bytes), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8FromCp437Test,
                         ::testing::Values(Cp437Case{"", ""}, Cp437Case{"Jan Novak; 12", "Jan Novak; 12"},
                                           Cp437Case{"\t\x01\x7f", "\t\x01\x7f"},
                                           Cp437Case{"\x80", "\xC3\x87"},  // C cedilla, the first of the upper half
                                           Cp437Case{"Caf\x82", "Caf\xC3\xA9"},  // e acute
                                           Cp437Case{"\x9C", "\xC2\xA3"},        // pound sign
                                           Cp437Case{"\x9E", "\xE2\x82\xA7"},    // peseta sign
                                           Cp437Case{"\xB0\xDB",
                                                     "\xE2\x96\x91\xE2\x96\x88"},  // light shade, full block
                                           Cp437Case{"\xE1", "\xC3\x9F"},          // sharp s
                                           Cp437Case{"\xFF", "\xC2\xA0"}));        // no-break space, the last

struct Utf8Case {
    char32_t codePoint;
    std::string bytes;
};

TEST(AppendUtf8, EachLengthAtItsBounds) {
    for (const Utf8Case& c :
         {Utf8Case{0x41, "A"}, Utf8Case{0x7F, "\x7F"}, Utf8Case{0x80, "\xC2\x80"}, Utf8Case{0x7FF, "\xDF\xBF"},
          Utf8Case{0x800, "\xE0\xA0\x80"}, Utf8Case{0x2592, "\xE2\x96\x92"}, Utf8Case{0xFFFF, "\xEF\xBF\xBF"},
          Utf8Case{0x10000, "\xF0\x90\x80\x80"}, Utf8Case{0x10FFFF, "\xF4\x8F\xBF\xBF"}}) {
        std::string out = "x";
        appendUtf8(out, c.codePoint);
        EXPECT_EQ(out, "x" + c.bytes) << std::hex << static_cast<unsigned>(c.codePoint);
    }
}

// Decodes UTF-8 of at most three bytes a character, as the encoder writes it.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : (b & 0x0F);
        for (std::size_t k = 1; k < length && i + k < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += length;
    }
    return out;
}

TEST(Utf8FromCp437, EveryUpperHalfByteIsTheCharacterTheScreenShows) {
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(decodeUtf8(utf8FromCp437(byte)), std::u32string(1, cp437ToUnicode(static_cast<unsigned char>(b))))
            << b;
    }
}

}  // namespace

}  // namespace fakturace
