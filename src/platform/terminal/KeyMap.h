#pragma once
// Terminal keys to the old console's key codes: a pure table, tested on its own.
#include <vector>

namespace fakturace {

// One input event from the terminal library: a function key (with its
// library code) or a character (with its Unicode code point). The result is
// the key codes the program reads: an ordinary key is one code page 437
// byte, an extended key a 0 and its scan code; keys without a meaning give
// nothing.
std::vector<unsigned char> translateKey(bool functionKey, unsigned code);

}  // namespace fakturace
