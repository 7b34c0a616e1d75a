#include "escp/Escp.h"

#include "escp/ControlCodes.h"

#include <algorithm>
#include <cstdint>

namespace fakturace {

using namespace escp;

namespace {

std::size_t word(std::string_view s, std::size_t at) {
    if (at + 1 >= s.size())
        return 0;
    return static_cast<unsigned char>(s[at]) + 256u * static_cast<unsigned char>(s[at + 1]);
}

// Bytes per column of a bit image in ESC * mode m.
std::size_t bitImageColumnBytes(unsigned char m) {
    if (m >= 71)
        return 6;
    if (m >= 32)
        return 3;
    return 1;
}

// Bytes up to and including the NUL ending a list of at most max values.
std::size_t untilNul(std::string_view s, std::size_t from, std::size_t max) {
    for (std::size_t i = 0; i <= max && from + i < s.size(); ++i)
        if (s[from + i] == '\0')
            return i + 1;
    return max;
}

// Length of the ESC sequence at pos (the ESC included), by the commands'
// known parameter counts. An unknown command is taken as ESC and one byte.
// The length may reach past the end of a truncated stream.
std::size_t sequenceLength(std::string_view s, std::size_t pos) {
    if (pos + 1 >= s.size())
        return 1;
    const unsigned char cmd = static_cast<unsigned char>(s[pos + 1]);
    const std::size_t p = pos + 2;  // first parameter
    switch (cmd) {
    case '!':
    case '-':
    case 'W':
    case 'w':
    case 'S':
    case 'x':
    case 'k':
    case 'p':
    case 'l':
    case 'Q':
    case 'N':
    case '3':
    case 'A':
    case '+':
    case 'J':
    case 'j':
    case 'a':
    case 'r':
    case 't':
    case 'R':
    case 'U':
    case 'q':
    case 'I':
    case 'i':
    case 's':
    case '/':
    case '%':
    case ' ':
    case 0x19: return 3;
    case '$':
    case '\\':
    case 'e':
    case 'f':
    case '?':
    case 'c': return 4;
    case 'X':
    case ':': return 5;
    case 'C': return (p < s.size() && s[p] == '\0') ? 4 : 3;
    case 'K':
    case 'L':
    case 'Y':
    case 'Z': return 4 + word(s, p);
    case '^': return 5 + 2 * word(s, p + 1);
    case '*': return p < s.size() ? 5 + bitImageColumnBytes(static_cast<unsigned char>(s[p])) * word(s, p + 1) : 3;
    case '(': return 5 + word(s, p + 1);
    case 'D': return 2 + untilNul(s, p, 32);
    case 'B': return 2 + untilNul(s, p, 16);
    case 'b': return 3 + untilNul(s, p + 1, 16);
    case '.': {
        // Raster graphics: ESC . c v h m nL nH, then data (uncompressed only
        // has a length known in advance; others skip their header).
        std::size_t header = 8;
        if (p + 5 < s.size() && s[p] == '\0') {
            std::size_t rows = static_cast<unsigned char>(s[p + 3]);
            std::size_t columns = word(s, p + 4);
            return header + rows * ((columns + 7) / 8);
        }
        return header;
    }
    case '&': {
        // User-defined characters: ESC & NUL n m, then per character three
        // size bytes and three data bytes per column.
        if (p + 2 >= s.size())
            return s.size() - pos;
        const unsigned char first = static_cast<unsigned char>(s[p + 1]);
        const unsigned char last = static_cast<unsigned char>(s[p + 2]);
        std::size_t at = p + 3;
        for (int c = first; c <= last && at < s.size(); ++c) {
            std::size_t columns = at + 1 < s.size() ? static_cast<unsigned char>(s[at + 1]) : 0;
            at += 3 + 3 * columns;
        }
        return at - pos;
    }
    default: return 2;  // zero-parameter commands and unknown ones alike
    }
}

class Interpreter {
public:
    EscpDocument run(std::string_view s) {
        doc_.sheets.emplace_back();
        std::size_t i = 0;
        while (i < s.size()) {
            const unsigned char b = static_cast<unsigned char>(s[i]);
            if (b == ESC) {
                std::size_t length = sequenceLength(s, i);
                if (i + 1 < s.size())
                    command(s, i);
                i = length >= s.size() - i ? s.size() : i + length;
                continue;
            }
            control(b);
            ++i;
        }
        // Nothing printed after the last form feed: no empty sheet at the end.
        if (doc_.sheets.size() > 1 && doc_.sheets.back().runs.empty())
            doc_.sheets.pop_back();
        return std::move(doc_);
    }

private:
    int cellWidth() const {
        int w = condensed_ ? kEscpCondensedWidth : kEscpPicaWidth;
        return (wideLine_ || wide_) ? 2 * w : w;
    }

    void put(unsigned char c) {
        const int w = cellWidth();
        const bool bold = emphasized_ || doubleStrike_;
        std::vector<EscpRun>& runs = doc_.sheets.back().runs;
        if (!runs.empty()) {
            EscpRun& last = runs.back();
            if (last.line == line_ && last.cellWidth == w && last.bold == bold && last.right() == x_) {
                last.text.push_back(static_cast<char>(c));
                advance(w);
                return;
            }
        }
        runs.push_back({line_, x_, w, bold, std::string(1, static_cast<char>(c))});
        advance(w);
    }

    void advance(long long w) {
        x_ += w;
        doc_.width = std::max(doc_.width, x_);
    }

    void newLine() {
        ++line_;
        x_ = 0;
        wideLine_ = false;
    }

    void control(unsigned char b) {
        switch (b) {
        case CR: x_ = 0; break;
        case LF:
        case VT:  // without vertical tabs set it feeds one line
            newLine();
            break;
        case FF:
            doc_.sheets.emplace_back();
            line_ = 0;
            x_ = 0;
            wideLine_ = false;
            break;
        case HT: {
            // Default tab stops: every eight characters of the pitch in force.
            const long long stop = 8LL * cellWidth();
            advance(stop - x_ % stop);
            break;
        }
        case SO: wideLine_ = true; break;
        case DC4: wideLine_ = false; break;
        case SI: condensed_ = true; break;
        case DC2: condensed_ = false; break;
        default:
            // BEL, NUL and the other control codes print nothing; so does
            // DEL. Every other byte is a character of code page 437.
            if (b >= 0x20 && b != DEL)
                put(b);
            break;
        }
    }

    void command(std::string_view s, std::size_t at) {
        const unsigned char cmd = static_cast<unsigned char>(s[at + 1]);
        const bool hasParam = at + 2 < s.size();
        const unsigned char n = hasParam ? static_cast<unsigned char>(s[at + 2]) : 0;
        switch (cmd) {
        case EmphasizedOn: emphasized_ = true; break;
        case EmphasizedOff: emphasized_ = false; break;
        case DoubleStrikeOn: doubleStrike_ = true; break;
        case DoubleStrikeOff: doubleStrike_ = false; break;
        case CondensedOn: condensed_ = true; break;
        case DoubleWidthLine: wideLine_ = true; break;
        case DoubleWidth:
            if (hasParam)
                wide_ = (n == 1 || n == '1');
            break;
        case MasterSelect:
            // Master select: bit 2 condensed, 3 emphasized, 4 double strike,
            // 5 double width.
            if (hasParam) {
                condensed_ = n & 0x04;
                emphasized_ = n & 0x08;
                doubleStrike_ = n & 0x10;
                wide_ = n & 0x20;
            }
            break;
        case Initialize: condensed_ = emphasized_ = doubleStrike_ = wide_ = wideLine_ = false; break;
        default: break;
        }
    }

    EscpDocument doc_;
    long long line_ = 0;
    long long x_ = 0;
    bool condensed_ = false;
    bool wideLine_ = false;  // SO: to the end of the line
    bool wide_ = false;      // ESC W 1: until ESC W 0
    bool emphasized_ = false;
    bool doubleStrike_ = false;
};

}  // namespace

EscpDocument interpretEscp(std::string_view bytes) { return Interpreter().run(bytes); }

std::vector<EscpSheet> paginate(const EscpDocument& document, long long linesPerPage) {
    linesPerPage = std::max<long long>(linesPerPage, 1);
    std::vector<EscpSheet> pages;
    for (const EscpSheet& sheet : document.sheets) {
        const std::size_t first = pages.size();
        pages.emplace_back();
        for (const EscpRun& run : sheet.runs) {
            const std::size_t page = first + static_cast<std::size_t>(run.line / linesPerPage);
            while (pages.size() <= page)
                pages.emplace_back();
            EscpRun placed = run;
            placed.line = run.line % linesPerPage;
            pages[page].runs.push_back(std::move(placed));
        }
    }
    return pages;
}

}  // namespace fakturace
