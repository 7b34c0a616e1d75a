#include "platform/terminal/OutputMap.h"

#include "core/Cp437.h"

namespace fakturace {

ColourTier chooseColourTier(int colours, int pairs, bool directColour) {
    // 128 pairs (16 text colours on 8 backgrounds) plus the fixed pair 0.
    if (pairs < 129 || colours < 16)
        return ColourTier::Eight;
    if (directColour && colours >= 0x1000000)
        return ColourTier::Direct;
    if (colours >= 256)
        return ColourTier::Palette256;
    return ColourTier::Sixteen;
}

std::string chooseTerminalEntry(std::string_view term, const TerminalClaims& claims,
                                const std::function<int(const std::string&)>& coloursOf) {
    std::string own(term);
    const bool saysMore = claims.colorterm == "truecolor" || claims.colorterm == "24bit" ||
                          !claims.xtermVersion.empty() || !claims.vteVersion.empty();
    if (!saysMore || own.empty())
        return own;
    // An unknown TERM is not guessed at; one with 256 colours already stays.
    const int ownColours = coloursOf(own);
    if (ownColours < 0 || ownColours >= 256)
        return own;
    const std::string wider = own + "-256color";
    return coloursOf(wider) >= 256 ? wider : own;
}

std::uint32_t vgaRgb(int dos) {
    static constexpr std::uint32_t kVga[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    };
    return kVga[dos & 15];
}

namespace {

std::uint32_t palette256Rgb(int index) {
    if (index >= 232) {
        std::uint32_t g = static_cast<std::uint32_t>(8 + 10 * (index - 232));
        return (g << 16) | (g << 8) | g;
    }
    static constexpr std::uint32_t kLevels[6] = {0, 95, 135, 175, 215, 255};
    int i = index - 16;
    return (kLevels[i / 36] << 16) | (kLevels[(i / 6) % 6] << 8) | kLevels[i % 6];
}

int distance(std::uint32_t a, std::uint32_t b) {
    int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

}  // namespace

int nearest256(std::uint32_t rgb) {
    int best = 16;
    int bestDistance = distance(rgb, palette256Rgb(16));
    for (int i = 17; i < 256; ++i) {
        int d = distance(rgb, palette256Rgb(i));
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int terminalColour(ColourTier tier, int dos) {
    dos &= 15;
    static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    switch (tier) {
    case ColourTier::Eight: return kAnsi[dos % 8];
    case ColourTier::Sixteen: return kAnsi[dos % 8] + (dos >= 8 ? 8 : 0);
    case ColourTier::Palette256: return nearest256(vgaRgb(dos));
    case ColourTier::Direct: {
        // Direct-colour terminals take values below 8 as the ANSI colours of
        // the theme; black is sent as the nearest value above them.
        std::uint32_t rgb = vgaRgb(dos);
        return static_cast<int>(rgb < 8 ? 8 : rgb);
    }
    }
    return 0;
}

char alternateGlyph(unsigned char b) {
    switch (b) {
    case 0xB0:
    case 0xB1:
    case 0xB2: return 'a';  // shades: checker board
    case 0xB3:
    case 0xBA: return 'x';  // vertical
    case 0xC4:
    case 0xCD: return 'q';  // horizontal
    case 0xDA:
    case 0xC9:
    case 0xD5:
    case 0xD6: return 'l';  // down and right
    case 0xBF:
    case 0xBB:
    case 0xB7:
    case 0xB8: return 'k';  // down and left
    case 0xC0:
    case 0xC8:
    case 0xD3:
    case 0xD4: return 'm';  // up and right
    case 0xD9:
    case 0xBC:
    case 0xBD:
    case 0xBE: return 'j';  // up and left
    case 0xC3:
    case 0xCC:
    case 0xC6:
    case 0xC7: return 't';  // vertical and right
    case 0xB4:
    case 0xB9:
    case 0xB5:
    case 0xB6: return 'u';  // vertical and left
    case 0xC2:
    case 0xCB:
    case 0xD1:
    case 0xD2: return 'w';  // down and horizontal
    case 0xC1:
    case 0xCA:
    case 0xCF:
    case 0xD0: return 'v';  // up and horizontal
    case 0xC5:
    case 0xCE:
    case 0xD7:
    case 0xD8: return 'n';  // cross
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF: return '0';  // half blocks: block
    case 0x18:
    case 0x1E: return '-';  // up arrow
    case 0x19:
    case 0x1F: return '.';  // down arrow
    case 0x1A:
    case 0x10: return '+';  // right arrow
    case 0x1B:
    case 0x11: return ',';  // left arrow
    case 0xF8: return 'f';  // degree
    case 0xF1: return 'g';  // plus/minus
    case 0xF2: return 'z';  // greater or equal
    case 0xF3: return 'y';  // less or equal
    case 0xE3: return '{';  // pi
    case 0x9C: return '}';  // pound
    case 0x07:
    case 0xF9:
    case 0xFA: return '~';  // bullet
    default: return 0;
    }
}

std::array<Glyph, 256> buildGlyphTable(const std::function<bool(char32_t)>& encodable) {
    std::array<Glyph, 256> table{};
    for (int b = 0; b < 256; ++b) {
        Glyph& g = table[b];
        char32_t u = cp437ToUnicode(static_cast<unsigned char>(b));
        if (u < 0x80 || encodable(u)) {
            g = {Glyph::Kind::Text, u, 0};
        } else if (b == 0xDB) {
            g = {Glyph::Kind::ReverseSpace, U' ', 0};
        } else if (char acs = alternateGlyph(static_cast<unsigned char>(b)); acs != 0) {
            g = {Glyph::Kind::AlternateSet, 0, acs};
        } else {
            g = {Glyph::Kind::Text, U'?', 0};
        }
    }
    return table;
}

bool assumeUtf8(std::string_view requested, bool taken, bool utf8) {
    if (utf8)
        return false;  // already UTF-8
    if (requested.empty() || requested == "C" || requested == "POSIX")
        return true;
    auto has = [&](std::string_view part) { return requested.find(part) != std::string_view::npos; };
    bool namesUtf8 = has("UTF-8") || has("utf8") || has("UTF8") || has("utf-8");
    return !taken && namesUtf8;
}

}  // namespace fakturace
