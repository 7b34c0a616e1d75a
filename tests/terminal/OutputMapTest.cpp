#include "platform/terminal/OutputMap.h"

#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <cwchar>
#include <set>
#include <string>

#include "core/Cp437.h"

namespace fakturace {

namespace {

// DOS colour, its VGA value and the nearest fixed entry of the 256-colour
// palette (cube levels 0,95,135,175,215,255; greys 8,18,...,238).
struct VgaCase {
    // The DOS numbering has blue in bit 0, green in bit 1, red in bit 2 and brightness in bit 3.
    int dos;
    std::uint32_t rgb;
    int entry;
};

// A cube entry is 16 + 36 * red + 6 * green + blue with level indexes 0 to 5. Colour 6 is
// 170,85,0, nearest to levels 175,95,0 with indexes 3,1,0, which gives 16 + 108 + 6 = 130. Colour
// 7 is grey 170: the ramp has 168, closer than the cube's 175, so the entry is 232 + 16 = 248.
const VgaCase kVgaCases[] = {
    {0, 0x000000, 16},   {1, 0x0000AA, 19},   {2, 0x00AA00, 34},   {3, 0x00AAAA, 37},
    {4, 0xAA0000, 124},  {5, 0xAA00AA, 127},  {6, 0xAA5500, 130},  {7, 0xAAAAAA, 248},
    {8, 0x555555, 240},  {9, 0x5555FF, 63},   {10, 0x55FF55, 83},  {11, 0x55FFFF, 87},
    {12, 0xFF5555, 203}, {13, 0xFF55FF, 207}, {14, 0xFFFF55, 227}, {15, 0xFFFFFF, 231},
};

TEST(OutputMapColours, VgaValuesAndTheirNearest256Entries) {
    for (const VgaCase& c : kVgaCases) {
        EXPECT_EQ(vgaRgb(c.dos), c.rgb) << "colour " << c.dos;
        EXPECT_EQ(nearest256(c.rgb), c.entry) << "colour " << c.dos;
        EXPECT_EQ(terminalColour(ColourTier::Palette256, c.dos), c.entry) << "colour " << c.dos;
    }
}

// Entries 0 to 15 can be redefined by the user's terminal theme, so a match there would not have a
// known colour.
TEST(OutputMapColours, Nearest256NeverPicksTheThemeColours) {
    // Exact ANSI-looking values still land in the fixed part of the palette.
    for (std::uint32_t rgb : {0x000000u, 0x800000u, 0x008000u, 0xC0C0C0u, 0x808080u, 0xFF0000u, 0xFFFFFFu})
        EXPECT_GE(nearest256(rgb), 16) << std::hex << rgb;
    // Entries of the cube and of the grey ramp are found exactly.
    EXPECT_EQ(nearest256(0x5F87AF), 16 + 36 * 1 + 6 * 2 + 3);
    // The ramp starts at grey 8 in entry 232 and rises by 10, so 0xEE = 238 is 23 steps on, in
    // entry 255. These two values check both of its ends.
    EXPECT_EQ(nearest256(0x080808), 232);
    EXPECT_EQ(nearest256(0xEEEEEE), 255);
}

TEST(OutputMapColours, EightAndSixteenColourTerminalsKeepTheAnsiMapping) {
    // ANSI numbers have red in bit 0 and blue in bit 2, the reverse of DOS, so those two bits
    // change places: DOS 1 (blue) is 4 and DOS 3 (cyan) is 6. The second half repeats the first
    // because brightness is not part of this mapping.
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 0, 4, 2, 6, 1, 5, 3, 7};
    for (int dos = 0; dos < 16; ++dos) {
        EXPECT_EQ(terminalColour(ColourTier::Eight, dos), ansi[dos]) << dos;
        // Bright colours move up by 8 here, so DOS 9 becomes 4 + 8 = 12, while the eight-colour
        // tier above gives 4 for both DOS 1 and DOS 9.
        EXPECT_EQ(terminalColour(ColourTier::Sixteen, dos), ansi[dos] + (dos >= 8 ? 8 : 0)) << dos;
    }
}

TEST(OutputMapColours, DirectColourSendsTheVgaValuesAboveTheAnsiRange) {
    for (const VgaCase& c : kVgaCases) {
        int got = terminalColour(ColourTier::Direct, c.dos);
        // With direct colour the numbers 0 to 7 still mean the ANSI colours, so no result may fall
        // among them.
        EXPECT_GE(got, 8) << c.dos;
        // Black is the one table value below 8. It cannot be sent unchanged, so its exact
        // replacement is left open.
        if (c.rgb >= 8) {
            EXPECT_EQ(static_cast<std::uint32_t>(got), c.rgb) << c.dos;
        }
    }
}

struct TierCase {
    int colours;
    int pairs;
    bool direct;
    ColourTier tier;
};

TEST(OutputMapColours, TierFromWhatTheTerminalOffers) {
    // Sixteen foregrounds on eight backgrounds need 128 pairs, and pair 0 is fixed, which makes
    // 129 the smallest count accepted with 256 colours. The last three rows show that Direct needs
    // both the flag and the large colour count; with one of them missing the result is Palette256.
    const TierCase cases[] = {
        {8, 64, false, ColourTier::Eight},            // xterm, screen, linux
        {16, 256, false, ColourTier::Sixteen},        // xterm-16color
        {16, 64, false, ColourTier::Eight},           // too few pairs for 16 x 8
        {256, 65536, false, ColourTier::Palette256},  // xterm-256color
        {256, 128, false, ColourTier::Eight},         // 128 pairs and the fixed pair 0 do not fit
        {256, 129, false, ColourTier::Palette256},
        {0x1000000, 0x10000, true, ColourTier::Direct},  // xterm-direct
        {0x1000000, 0x10000, false, ColourTier::Palette256},
        {256, 65536, true, ColourTier::Palette256},
    };
    for (const TierCase& c : cases)
        EXPECT_EQ(chooseColourTier(c.colours, c.pairs, c.direct), c.tier) << c.colours << " " << c.pairs;
}

// TERM, what the terminal says of itself, and the entry drawn with, on a
// system whose terminfo has the entries below.
struct EntryCase {
    const char* term;
    TerminalClaims claims;
    const char* entry;
};

TEST(OutputMapColours, AnEightColourEntryGivesWayToItsSiblingWhenTheTerminalShowsMore) {
    const auto coloursOf = [](const std::string& name) {
        const std::pair<const char*, int> known[] = {{"xterm", 8},         {"xterm-256color", 256},
                                                     {"screen", 8},        {"screen-256color", 256},
                                                     {"linux", 8},         {"xterm-16color", 16},
                                                     {"vt100", 0},         {"xterm-direct", 0x1000000},
                                                     {"foo-256color", 256}};
        for (const auto& [entry, colours] : known)
            if (name == entry)
                return colours;
        return -1;
    };
    const EntryCase cases[] = {
        {"xterm", {"", "XTerm(379)", ""}, "xterm-256color"},  // Debian's xterm
        {"xterm", {"", "", "7200"}, "xterm-256color"},        // a VTE terminal with TERM=xterm
        {"xterm", {"truecolor", "", ""}, "xterm-256color"},
        {"xterm", {"24bit", "", ""}, "xterm-256color"},
        {"screen", {"truecolor", "", ""}, "screen-256color"},
        {"xterm-16color", {"", "XTerm(379)", ""}, "xterm-16color"},  // no xterm-16color-256color
        {"xterm", {"", "", ""}, "xterm"},                            // the terminal says nothing
        {"xterm", {"yes", "", ""}, "xterm"},                         // COLORTERM says no more than colour
        {"linux", {"", "", ""}, "linux"},
        {"linux", {"truecolor", "", ""}, "linux"},  // no linux-256color
        {"vt100", {"truecolor", "", ""}, "vt100"},
        {"xterm-256color", {"truecolor", "XTerm(379)", "7200"}, "xterm-256color"},
        {"xterm-direct", {"truecolor", "", ""}, "xterm-direct"},
        {"foo", {"truecolor", "", ""}, "foo"},  // an unknown TERM is kept, whatever exists beside it
    };
    for (const EntryCase& c : cases)
        EXPECT_EQ(chooseTerminalEntry(c.term, c.claims, coloursOf), c.entry)
            << c.term << " COLORTERM=" << c.claims.colorterm << " XTERM_VERSION=" << c.claims.xtermVersion
            << " VTE_VERSION=" << c.claims.vteVersion;
}

TEST(OutputMapGlyphs, DoubleLinesBecomeTheirSingleLines) {
    // double, single
    const unsigned char pairs[][2] = {{0xCD, 0xC4}, {0xBA, 0xB3}, {0xC9, 0xDA}, {0xBB, 0xBF},
                                      {0xC8, 0xC0}, {0xBC, 0xD9}, {0xCC, 0xC3}, {0xB9, 0xB4},
                                      {0xCB, 0xC2}, {0xCA, 0xC1}, {0xCE, 0xC5}};
    for (const auto& p : pairs) {
        // This comes before the comparison because two bytes without any glyph would both give 0
        // and count as equal.
        EXPECT_NE(alternateGlyph(p[1]), 0) << int(p[1]);
        EXPECT_EQ(alternateGlyph(p[0]), alternateGlyph(p[1])) << int(p[0]);
    }
    // The letters are those of the VT100 line drawing set, where q is the horizontal line and x
    // the vertical one. The fixed values catch a mapping that is consistent between double and
    // single lines but wrong for both.
    const std::pair<unsigned char, char> singles[] = {{0xC4, 'q'}, {0xB3, 'x'}, {0xDA, 'l'}, {0xBF, 'k'},
                                                      {0xC0, 'm'}, {0xD9, 'j'}, {0xC3, 't'}, {0xB4, 'u'},
                                                      {0xC2, 'w'}, {0xC1, 'v'}, {0xC5, 'n'}, {0xB1, 'a'}};
    for (const auto& [byte, acs] : singles)
        EXPECT_EQ(alternateGlyph(byte), acs) << int(byte);
}

TEST(OutputMapGlyphs, EveryLineShadeAndBlockHasAGlyphOutsideUnicode) {
    // This range of code page 437 holds the shades, the box lines and the blocks, 48 bytes in a
    // row.
    for (int b = 0xB0; b <= 0xDF; ++b) {
        // The predicate refuses every character, so a Text glyph could be no more than a
        // substitute such as '?'. The glyph is copied because the table is a temporary that is
        // gone after this statement.
        Glyph g = buildGlyphTable([](char32_t) { return false; })[b];
        EXPECT_NE(g.kind, Glyph::Kind::Text) << b;
    }
}

TEST(OutputMapGlyphs, AUtf8TerminalGetsEveryByteAsItsUnicodeCharacter) {
    auto table = buildGlyphTable([](char32_t) { return true; });
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(table[b].kind, Glyph::Kind::Text) << b;
        // Bytes below 0x20 are included: they too must appear as the pictures code page 437 has
        // for them, not as control characters.
        EXPECT_EQ(table[b].ch, cp437ToUnicode(static_cast<unsigned char>(b))) << b;
    }
}

struct GlyphCase {
    unsigned char byte;
    Glyph glyph;
};

TEST(OutputMapGlyphs, AnEightBitCharacterSetSendsWhatItHas) {
    // A character set with a few Latin letters and the degree sign, and no
    // line drawing (as ISO 8859-2).
    const std::set<char32_t> has = {U'\u00E9', U'\u00C4', U'\u00FC', U'\u00B0'};
    // The set lists neither 'A' nor the space, yet both are expected as Text, so plain ASCII must
    // not depend on the predicate. For other bytes the rows show the order of choice: the set's
    // own character, then the alternate set or a reversed space, then '?'.
    auto table = buildGlyphTable([&](char32_t c) { return has.count(c) > 0; });
    const GlyphCase cases[] = {
        {'A', {Glyph::Kind::Text, U'A', 0}},          {' ', {Glyph::Kind::Text, U' ', 0}},
        {0x82, {Glyph::Kind::Text, U'\u00E9', 0}},  // é, in the set
        {0x81, {Glyph::Kind::Text, U'\u00FC', 0}},  // ü
        {0xF8, {Glyph::Kind::Text, U'\u00B0', 0}},  // the set's degree sign before the alternate one
        {0xCD, {Glyph::Kind::AlternateSet, 0, 'q'}},  {0xB1, {Glyph::Kind::AlternateSet, 0, 'a'}},
        {0xDB, {Glyph::Kind::ReverseSpace, U' ', 0}}, {0xDC, {Glyph::Kind::AlternateSet, 0, '0'}},
        {0x18, {Glyph::Kind::AlternateSet, 0, '-'}},  // the browser's arrows
        {0x19, {Glyph::Kind::AlternateSet, 0, '.'}},  {0xF1, {Glyph::Kind::AlternateSet, 0, 'g'}},
        {0x87, {Glyph::Kind::Text, U'?', 0}},  // ç, neither in the set nor drawable
        {0xE1, {Glyph::Kind::Text, U'?', 0}},  // ß
    };
    for (const GlyphCase& c : cases)
        EXPECT_EQ(table[c.byte], c.glyph) << int(c.byte);
}

TEST(OutputMapGlyphs, TheLatin2LocaleHasItsLettersAndNoLines) {
    std::string saved = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, "cs_CZ.ISO-8859-2") == nullptr)
        GTEST_SKIP() << "the cs_CZ.ISO-8859-2 locale is neither installed nor made by scripts/test.sh (LOCPATH)";
    auto table = buildGlyphTable([](char32_t c) {
        char bytes[MB_LEN_MAX];
        std::mbstate_t state{};
        return std::wcrtomb(bytes, static_cast<wchar_t>(c), &state) != static_cast<std::size_t>(-1);
    });
    std::setlocale(LC_CTYPE, saved.c_str());
    EXPECT_EQ(table[0x82], (Glyph{Glyph::Kind::Text, U'\u00E9', 0}));  // é is in Latin-2
    EXPECT_EQ(table[0x8E], (Glyph{Glyph::Kind::Text, U'\u00C4', 0}));  // Ä
    EXPECT_EQ(table[0xC9], (Glyph{Glyph::Kind::AlternateSet, 0, 'l'}));
    EXPECT_EQ(table[0xDB], (Glyph{Glyph::Kind::ReverseSpace, U' ', 0}));
    EXPECT_EQ(table[0x85], (Glyph{Glyph::Kind::Text, U'?', 0}));  // à is not
}

}  // namespace

namespace {

// The inputs are the locale name asked for, whether the system accepted it and whether the result
// is UTF-8.
struct LocaleCase {
    const char* requested;
    bool taken;
    bool utf8;
    bool fallBack;
};

TEST(OutputMapLocale, UtfEightOnlyWhereNoOtherSetIsAskedFor) {
    // The answer is true when UTF-8 has to be assumed although the locale did not provide it. A
    // locale that is already UTF-8 therefore gives false, and the same name refused by the system
    // gives true. The name alone decides for a refused locale, in either spelling of UTF-8.
    const LocaleCase cases[] = {
        {"", false, false, true},  // nothing set: modern terminals speak UTF-8
        {"C", true, false, true},
        {"POSIX", true, false, true},
        {"cs_CZ.UTF-8", true, true, false},   // already UTF-8
        {"cs_CZ.UTF-8", false, false, true},  // asked for but not installed
        {"en_US.utf8", false, false, true},
        {"cs_CZ.ISO-8859-2", true, false, false},   // an 8-bit terminal keeps its set
        {"cs_CZ.ISO-8859-2", false, false, false},  // not installed: ASCII, never UTF-8
        {"cs_CZ", true, false, false},              // cs_CZ alone is ISO 8859-2
        {"de_DE@euro", true, false, false},
    };
    for (const LocaleCase& c : cases)
        EXPECT_EQ(assumeUtf8(c.requested, c.taken, c.utf8), c.fallBack)
            << c.requested << " taken " << c.taken << " utf8 " << c.utf8;
}

}  // namespace

}  // namespace fakturace
