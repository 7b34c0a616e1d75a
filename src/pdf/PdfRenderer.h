#pragma once
// Renders an ESC/P stream as a PDF through cairo: A4 portrait pages, the text
// as real text in DejaVu Sans Mono (bold for emphasized and double strike),
// condensed and wide characters as horizontally scaled glyphs, each character
// at the column the printer would give it. A document whose widest line does
// not fit between the margins is scaled down as a whole.

#include <optional>
#include <string>
#include <string_view>

namespace fakturace {

struct PdfInfo {
    std::string title;
    std::string creator = "fakturace";
    // Creation date in ISO 8601 ("2026-12-23T16:29:09"); empty: none written.
    std::string date;
};

// Page geometry in points (1/72 inch).
constexpr double kA4Width = 595.276;
constexpr double kA4Height = 841.890;
constexpr double kPageMargin = 36.0;

struct PdfLayout {
    double scale = 1.0;          // applied to every distance and glyph
    long long linesPerPage = 0;  // lines of 1/6 inch (scaled) between the margins
};

// The layout for a document whose widest line is `width` in 1/120 inch.
PdfLayout pdfLayout(long long width);

// The PDF file's bytes, or nothing when cairo fails.
std::optional<std::string> renderPdf(std::string_view escp, const PdfInfo& info);

}  // namespace fakturace
