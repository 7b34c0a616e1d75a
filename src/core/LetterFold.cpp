#include "core/LetterFold.h"

#include <string_view>

namespace fakturace {

namespace {

// Base letters of U+00C0..U+017F; "-" where the character is no letter with
// a diacritic (Æ, ×, Þ, ß, ĳ, ĸ, ŉ, Ŋ, Œ, ſ ...).
constexpr std::string_view kLatin1 = "AAAAAA-C"
                                     "EEEEIIII"
                                     "-NOOOOO-"
                                     "OUUUUY--"
                                     "aaaaaa-c"
                                     "eeeeiiii"
                                     "-nooooo-"
                                     "ouuuuy-y";
constexpr std::string_view kExtendedA = "AaAaAaCcCcCcCcDd"
                                        "DdEeEeEeEeEeGgGg"
                                        "GgGgHhHhIiIiIiIi"
                                        "Ii--JjKk-LlLlLlL"
                                        "lLlNnNnNn---OoOo"
                                        "Oo--RrRrRrSsSsSs"
                                        "SsTtTtTtUuUuUuUu"
                                        "UuUuWwYyYZzZzZz-";
static_assert(kLatin1.size() == 0x40 && kExtendedA.size() == 0x80);

// A few of Latin Extended-B: the carons of U+01CD..U+01DC (Ǎ ǎ Ǐ ǐ Ǒ ǒ Ǔ ǔ
// Ǖ..ǜ) and the Romanian commas below (Ș ș Ț ț).
constexpr std::string_view kCarons = "AaIiOoUuUuUuUuUu";
constexpr std::string_view kCommas = "SsTt";

char32_t pick(std::string_view table, char32_t offset) {
    char c = table[offset];
    return c == '-' ? 0 : static_cast<char32_t>(c);
}

}  // namespace

char32_t foldLatinLetter(char32_t cp) {
    if (cp >= 0xC0 && cp < 0x100)
        return pick(kLatin1, cp - 0xC0);
    if (cp >= 0x100 && cp < 0x180)
        return pick(kExtendedA, cp - 0x100);
    if (cp >= 0x1CD && cp <= 0x1DC)
        return pick(kCarons, cp - 0x1CD);
    if (cp >= 0x218 && cp <= 0x21B)
        return pick(kCommas, cp - 0x218);
    return 0;
}

std::string_view foldTypography(char32_t cp) {
    switch (cp) {
    case 0x00A0:  // no-break space
    case 0x2002:  // en space
    case 0x2003:  // em space
    case 0x2007:  // figure space
    case 0x2009:  // thin space
    case 0x202F:  // narrow no-break space
        return " ";
    case 0x2010:  // hyphen
    case 0x2011:  // non-breaking hyphen
    case 0x2012:  // figure dash
    case 0x2013:  // en dash
    case 0x2014:  // em dash
    case 0x2212:  // minus sign
        return "-";
    case 0x201C:  // left double quotation mark, the Czech closing one
    case 0x201D:  // right double quotation mark
    case 0x201E:  // double low-9 quotation mark, the Czech opening one
        return "\"";
    case 0x2018:  // left single quotation mark, the Czech closing one
    case 0x2019:  // right single quotation mark, the apostrophe
    case 0x201A:  // single low-9 quotation mark, the Czech opening one
        return "'";
    case 0x20AC: return "EUR";
    case 0x00D7: return "x";  // multiplication sign
    case 0x2026: return "...";
    default: return {};
    }
}

}  // namespace fakturace
