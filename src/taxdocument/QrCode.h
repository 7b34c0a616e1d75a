#pragma once
// A QR code's modules, made by libqrencode.

#include <optional>
#include <string>
#include <vector>

namespace fakturace {

struct QrCode {
    int size = 0;            // modules per side, without the quiet zone
    std::vector<bool> dark;  // row by row, size x size
    bool at(int x, int y) const { return dark[static_cast<std::size_t>(y) * size + x]; }
};

// The code of `text` at error correction level M, the smallest version that
// holds it (letters as they are: the code is case-sensitive); nothing when
// the text does not fit in any version.
std::optional<QrCode> qrCode(const std::string& text);

}  // namespace fakturace
