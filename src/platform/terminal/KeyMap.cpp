#include "platform/terminal/KeyMap.h"

#include <curses.h>

#include "platform/Platform.h"
#include "core/Cp437.h"
#include "core/LetterFold.h"

namespace fakturace {

namespace {
std::vector<unsigned char> ext(unsigned char scan) { return {key::Extended, scan}; }
}  // namespace

std::vector<unsigned char> translateKey(bool functionKey, unsigned code) {
    if (functionKey) {
        if (code >= static_cast<unsigned>(KEY_F(1)) && code <= static_cast<unsigned>(KEY_F(10)))
            return ext(static_cast<unsigned char>(key::F1 + (code - static_cast<unsigned>(KEY_F(1)))));
        switch (static_cast<int>(code)) {
        case KEY_F(11): return ext(key::F11);
        case KEY_F(12): return ext(key::F12);
        case KEY_UP: return ext(key::Up);
        case KEY_DOWN: return ext(key::Down);
        case KEY_LEFT: return ext(key::Left);
        case KEY_RIGHT: return ext(key::Right);
        case KEY_IC: return ext(key::Ins);
        case KEY_DC: return ext(key::Del);
        case KEY_HOME:
        case KEY_A1: return ext(key::Home);
        case KEY_END:
        case KEY_C1: return ext(key::End);
        case KEY_PPAGE:
        case KEY_A3: return ext(key::PgUp);
        case KEY_NPAGE:
        case KEY_C3: return ext(key::PgDn);
        case KEY_ENTER: return {key::Enter};
        case KEY_BACKSPACE: return {key::Backspace};
        default: return {};
        }
    }
    if (code == '\r' || code == '\n')
        return {key::Enter};
    if (code == 127 || code == 8)
        return {key::Backspace};
    if (code < 32)
        return {static_cast<unsigned char>(code)};
    // A letter with a diacritic becomes its base letter, also where code
    // page 437 has the letter itself (é, ü).
    if (char32_t base = foldLatinLetter(static_cast<char32_t>(code)))
        return {static_cast<unsigned char>(base)};
    // Typographic dashes, quotes, spaces and signs become their plain
    // ASCII, also the no-break space that code page 437 has as 0xFF: data
    // typed as "Hra 2027 – CD" read "Hra 2027 - CD". Other characters the
    // code page has (ß ½ ± µ ° £) are kept as its bytes, as DOS data had them.
    if (std::string_view ascii = foldTypography(static_cast<char32_t>(code)); !ascii.empty())
        return {ascii.begin(), ascii.end()};
    if (auto b = unicodeToCp437(static_cast<char32_t>(code)))
        return {*b};
    return {};
}

}  // namespace fakturace
