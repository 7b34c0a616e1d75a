#pragma once
// An ESC/P interpreter: the bytes a dot-matrix printer receives in, the
// printed text out, as runs of characters placed where the printer puts them.
// Pure: no files, no platform, no rendering.
//
// Horizontal positions are in 1/120 inch, the printer's own unit: a pica
// character is 12 wide (10 per inch), a condensed one 7 (17.14 per inch), and
// double width doubles the pitch in force. Lines are 1/6 inch apart.

#include <string>
#include <string_view>
#include <vector>

namespace fakturace {

constexpr int kEscpUnitsPerInch = 120;
constexpr int kEscpLinesPerInch = 6;
constexpr int kEscpPicaWidth = 12;
constexpr int kEscpCondensedWidth = 7;

// Characters printed side by side in one style.
struct EscpRun {
    long long line = 0;              // line on its sheet, from 0
    long long x = 0;                 // left edge, 1/120 inch from the left margin
    int cellWidth = kEscpPicaWidth;  // advance of each character
    bool bold = false;               // emphasized or double strike
    std::string text;                // code page 437 bytes, printable only

    long long right() const { return x + cellWidth * static_cast<long long>(text.size()); }
    bool operator==(const EscpRun&) const = default;
};

// What lies between two form feeds, in the order it was printed.
struct EscpSheet {
    std::vector<EscpRun> runs;
};

struct EscpDocument {
    std::vector<EscpSheet> sheets;
    long long width = 0;  // rightmost edge of any run, 1/120 inch
};

EscpDocument interpretEscp(std::string_view bytes);

// Cuts sheets longer than a page into pages of linesPerPage lines each (lines
// renumbered from 0 on every page), as the printer feeds on to the next page
// when one is full. Blank pages after a sheet's last printed line are left
// out; a sheet with nothing printed stays one blank page.
std::vector<EscpSheet> paginate(const EscpDocument& document, long long linesPerPage);

}  // namespace fakturace
