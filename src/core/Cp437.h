#pragma once
// Code page 437 <-> Unicode: the characters the old console showed for its
// bytes. Used by the terminal (UTF-8 output, typed characters), the journal's
// UTF-8 and the PDF's text.
#include <optional>
#include <string>
#include <string_view>

namespace fakturace {

char32_t cp437ToUnicode(unsigned char byte);
// The code page 437 byte of a typed character, for printable characters
// only; characters the code page lacks have none.
std::optional<unsigned char> unicodeToCp437(char32_t codePoint);

// Appends a character as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

// Text of the data files as UTF-8: ASCII stays as it is, a byte from 0x80
// up (code page 437, from data of the old DOS copy) becomes the character
// the screen shows for it.
std::string utf8FromCp437(std::string_view text);

}  // namespace fakturace
