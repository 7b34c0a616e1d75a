#pragma once

namespace fakturace {

// Latin letters with diacritics folded to their base letters, so that what
// the operator types stays plain ASCII text (the data files and every text
// of the program are ASCII): ř -> r, Š -> S, ů -> u, é -> e.

// The base letter of a Latin letter with a diacritic (accents, carons,
// rings, cedillas, ogoneks, strokes); nothing (0) for any other character.
char32_t foldLatinLetter(char32_t codePoint);

}  // namespace fakturace
