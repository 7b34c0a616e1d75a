#include "app/CommandMessages.h"

#include <cstring>

namespace fakturace {

std::string errorReason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

std::string shownOperand(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return s;
}

}  // namespace fakturace
