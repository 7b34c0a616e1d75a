// Any byte stream goes through the ESC/P interpreter without a crash or a
// hang: every run holds printable bytes only, lies inside the reported width,
// and pages of any length keep every run; a short stream also renders as a
// PDF.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "escp/Escp.h"
#include "pdf/PdfRenderer.h"

using namespace fakturace;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const EscpDocument doc = interpretEscp(bytes);
    FUZZ_CHECK(!doc.sheets.empty());
    std::size_t runs = 0;
    for (const EscpSheet& sheet : doc.sheets)
        for (const EscpRun& run : sheet.runs) {
            FUZZ_CHECK(!run.text.empty());
            FUZZ_CHECK(run.x >= 0 && run.line >= 0);
            FUZZ_CHECK(run.right() <= doc.width);
            for (char c : run.text)
                FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
            ++runs;
        }
    for (long long lines : {1LL, 64LL}) {
        std::size_t paged = 0;
        for (const EscpSheet& page : paginate(doc, lines))
            for (const EscpRun& run : page.runs) {
                FUZZ_CHECK(run.line < lines);
                ++paged;
            }
        FUZZ_CHECK(paged == runs);
    }
    if (size <= 2048)
        FUZZ_CHECK(renderPdf(bytes, {"fuzz", "fakturace", ""}).has_value());
    return 0;
}
