#pragma once
// How a console cell is drawn on a given terminal: the colour numbers sent
// for the sixteen DOS colours, and the glyph sent for each code page 437
// byte in the terminal's own character set. Pure tables, no curses.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fakturace {

// What the terminal can show, from its colour count, its pair count and
// whether it takes direct (24-bit) colour.
enum class ColourTier {
    Eight,       // 8 colours or 64 pairs: ANSI 0..7, bright text as bold
    Sixteen,     // 16 colours: ANSI 0..15
    Palette256,  // 256 colours: the fixed entries nearest the VGA colours
    Direct,      // direct colour: the VGA colours themselves
};

ColourTier chooseColourTier(int colours, int pairs, bool directColour);

// What the terminal says of itself beside TERM.
struct TerminalClaims {
    std::string_view colorterm;     // COLORTERM
    std::string_view xtermVersion;  // XTERM_VERSION
    std::string_view vteVersion;    // VTE_VERSION
};

// The terminfo entry to draw with. Debian's xterm sets TERM=xterm, whose
// entry has 8 colours, though xterm shows 256: when TERM's entry has fewer
// than 256 colours but the terminal says it has more (COLORTERM is
// truecolor or 24bit, or XTERM_VERSION or VTE_VERSION is set) and an entry
// TERM-256color exists, that entry; otherwise TERM. coloursOf gives an
// entry's colour count, negative when the system has no such entry.
std::string chooseTerminalEntry(std::string_view term, const TerminalClaims& claims,
                                const std::function<int(const std::string&)>& coloursOf);

// The VGA value (0xRRGGBB) of DOS colour 0..15.
std::uint32_t vgaRgb(int dos);
// The entry of the xterm 256-colour palette nearest to rgb, among the
// fixed entries 16..255 (the colour cube and the grey ramp), so no theme
// that redefines 0..15 can change it.
int nearest256(std::uint32_t rgb);
// The colour number to hand the terminal for DOS colour 0..15.
int terminalColour(ColourTier tier, int dos);

// One code page 437 byte as the terminal gets it.
struct Glyph {
    enum class Kind {
        Text,          // the character ch, which the character set has
        AlternateSet,  // the alternate character set's glyph named by acs (acsc letter)
        ReverseSpace,  // a space in reverse video: a full block without a block glyph
    };
    Kind kind = Kind::Text;
    char32_t ch = U' ';
    char acs = 0;
    bool operator==(const Glyph&) const = default;
};

// The acsc letter of the alternate character set glyph standing for a code
// page 437 byte (double lines as single lines), or 0 when there is none.
char alternateGlyph(unsigned char cp437);

// Glyphs for all 256 bytes. encodable tells whether the terminal's
// character set has a Unicode character; what it has is sent as it is,
// lines, shades, blocks and arrows go through the alternate set, the full
// block becomes a reverse space, and anything else is a question mark.
std::array<Glyph, 256> buildGlyphTable(const std::function<bool(char32_t)>& encodable);

// Whether to fall back to C.UTF-8 for the character set. requested is the
// locale the environment names (LC_ALL, LC_CTYPE, LANG; "" for none), taken
// whether setting it succeeded and utf8 whether its set is UTF-8. Only a
// terminal with no locale at all, or a UTF-8 one the system lacks, is taken
// as UTF-8: an 8-bit locale is drawn in its own set, installed or not.
bool assumeUtf8(std::string_view requested, bool taken, bool utf8);

}  // namespace fakturace
