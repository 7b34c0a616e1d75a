#pragma once
// Code page 437 <-> Unicode: the characters the old console showed for its
// bytes. Used by the terminal (UTF-8 output, typed characters) and by the
// journal's UTF-8.
#include <optional>

namespace fakturace {

char32_t cp437ToUnicode(unsigned char byte);
// The code page 437 byte of a typed character, for printable characters
// only; characters the code page lacks have none.
std::optional<unsigned char> unicodeToCp437(char32_t codePoint);

}  // namespace fakturace
