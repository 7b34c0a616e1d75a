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

}  // namespace fakturace
