#include "taxdocument/QrCode.h"

#include <qrencode.h>

#include <memory>

namespace fakturace {

std::optional<QrCode> qrCode(const std::string& text) {
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M,
                                                                             QR_MODE_8, 1),
                                                         &QRcode_free);
    if (!code || code->width <= 0)
        return std::nullopt;
    QrCode qr;
    qr.size = code->width;
    const std::size_t cells = static_cast<std::size_t>(qr.size) * static_cast<std::size_t>(qr.size);
    qr.dark.resize(cells);
    // The lowest bit of each byte tells a dark module; the others describe
    // what the module belongs to.
    for (std::size_t i = 0; i < cells; ++i)
        qr.dark[i] = (code->data[i] & 1) != 0;
    return qr;
}

}  // namespace fakturace
