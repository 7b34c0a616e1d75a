#pragma once

#include <string_view>

namespace fakturace {

// Latin letters with diacritics folded to their base letters, so that the
// operator's Czech text is stored as the program's own texts are written,
// without diacritics: ř -> r, Š -> S, ů -> u, é -> e.

// The base letter of a Latin letter with a diacritic (accents, carons,
// rings, cedillas, ogoneks, strokes); nothing (0) for any other character.
char32_t foldLatinLetter(char32_t codePoint);

// The plain ASCII text a typographic character stands for, as the operator's
// keyboard or a pasted text brings it: dashes and the minus sign "-", the
// Czech and English double quotation marks "\"", the single ones and the
// apostrophe "'", the euro sign "EUR", the multiplication sign "x", the
// ellipsis "...", no-break and other fixed-width spaces " ". Empty for any
// other character.
std::string_view foldTypography(char32_t codePoint);

}  // namespace fakturace
