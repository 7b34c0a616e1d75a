#include "invoices/Browser.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "invoices/InvoiceFile.h"
#include "invoices/InvoiceQuestions.h"
#include "invoices/Period.h"
#include "platform/Platform.h"
#include "screen/Kit.h"

namespace fakturace {

namespace {

constexpr int kListLeft = 10, kListTop = 5, kListRight = 70, kListBottom = 15;
constexpr int kAreaLeft = 11, kAreaRight = 69, kFirstRow = 7, kLastRow = 14;
constexpr int kVisibleRows = kLastRow - kFirstRow + 1;  // 8
constexpr std::size_t kNameWidth = 30, kStampWidth = 11;

// The browser's list is held in memory: the entries of the current period,
// invoice 0 up to the first missing number. Positions are from 1.
struct BrowserState {
    std::string openingSuffix;
    std::string currentSuffix;
    std::vector<std::string> entries;
    int cursor = 0;  // the highlighted position
    int bottom = 0;  // the position shown in the lowest used row
    int count() const { return static_cast<int>(entries.size()); }
};

// Builds the list of the current suffix; the highlight starts on the newest
// invoice, in the lowest row. False when the period is empty.
bool buildList(BrowserState& s) {
    s.entries = periodEntries(s.currentSuffix);
    s.cursor = s.bottom = s.count();
    return s.count() > 0;
}

// Puts the highlight on an entry, filling the rows below it as far as the
// list goes, so the view stays within the scrolling rules.
void highlightEntry(BrowserState& s, const std::string& entry) {
    auto it = std::find(s.entries.begin(), s.entries.end(), entry);
    if (it == s.entries.end())
        return;
    s.cursor = static_cast<int>(it - s.entries.begin()) + 1;
    s.bottom = std::min(s.count(), s.cursor + kVisibleRows - 1);
}

void writeKey(int x, int y, const char* keyName, const char* meaning) {
    console().setTextColor(color::Red);
    writeAt(x, y, keyName);
    console().setTextColor(color::Yellow);
    console().write(meaning);
}

void drawHelp() {
    drawTitledWindow({.left = 10, .top = 17, .right = 70, .bottom = 22}, "Napoveda");
    writeKey(13, 18, "ENTER ", "Editace vybrane faktury");
    writeKey(13, 19, "ESC ", "Ukonceni editace a navrat do hlavniho menu");
    writeKey(46, 18, "MEZERNIK ", "Zmena obdobi");
    writeKey(13, 20, "F10 ", "Zalohovani dat");
    writeKey(34, 20, "F9 ", "Obnova zalohovanych vsech dat");
    console().setTextColor(color::Blue);
    console().gotoXY(63, 19);
    console().writeChar(24);
    console().writeChar(25);
    writeKey(13, 21, "F5 ", "Rocni zuctovani prijmu a vydaju za dane obdobi ...");
}

void drawListBox(const BrowserState& s) {
    drawTitledWindow({.left = kListLeft, .top = kListTop, .right = kListRight, .bottom = kListBottom},
                     "Fakturovani: " + fullYearText(s.currentSuffix));
    clearBox({.left = kAreaLeft, .top = 6, .right = kAreaRight, .bottom = 6}, color::White, color::Blue);
    console().writeClipped(" Cislo     Nazev                         Cas a datum zmeny");
    resetWindow();
}

void drawRow(int row, const std::string& entry, bool highlighted) {
    setColors(color::White, highlighted ? color::Red : color::Cyan);
    console().gotoXY(kAreaLeft, row);
    for (int x = kAreaLeft; x <= kAreaRight; ++x)
        console().writeChar(' ');
    // Each row reads its invoice afresh. A file that vanished since the list
    // was built shows as a row without name or stamp.
    auto invoice = readInvoice(entry);
    std::string name = invoice ? listedName(invoice->header) : std::string();
    if (name.empty())
        name = "[Beze jmena]";
    writeAt(12, row, entryNumberText(entry));
    writeAt(22, row, name.substr(0, kNameWidth));
    if (invoice)
        writeAt(57, row, invoice->header.stamp.substr(0, kStampWidth));
}

void drawList(const BrowserState& s) {
    clearBox({.left = kAreaLeft, .top = kFirstRow, .right = kAreaRight, .bottom = kLastRow}, color::White,
             color::Cyan);
    resetWindow();
    int first = std::max(1, s.bottom - (kVisibleRows - 1));
    for (int p = first; p <= s.bottom; ++p)
        drawRow(kFirstRow + (p - first), s.entries[static_cast<std::size_t>(p - 1)], p == s.cursor);
}

void drawAll(const BrowserState& s) {
    drawHelp();
    drawListBox(s);
    drawList(s);
}

void showEmptyPeriodError() {
    drawTitledWindow({.left = 28, .top = 10, .right = 52, .bottom = 12}, "Chyba!");
    console().setTextColor(color::Red);
    writeAt(29, 11, "Dane obdobi je prazdne!");
    errorTone();
}

void moveUp(BrowserState& s) {
    if (s.cursor > 1)
        --s.cursor;
    if (s.cursor + kVisibleRows == s.bottom && s.bottom > 1)
        --s.bottom;
}

void moveDown(BrowserState& s) {
    if (s.cursor < s.count())
        ++s.cursor;
    if (s.bottom + 1 == s.cursor && s.bottom < s.count())
        ++s.bottom;
}

// Space: another year; an empty one falls back to the year the browser was
// opened with. False when even that has no invoices left.
bool changePeriod(BrowserState& s) {
    s.currentSuffix = periodSuffix(askPeriod());
    if (!buildList(s)) {
        showEmptyPeriodError();
        s.currentSuffix = s.openingSuffix;
        if (!buildList(s))
            return false;
    }
    drawAll(s);
    return true;
}

// After a backup, restore or statement everything is drawn anew on a clean
// work area; the list itself is not rebuilt.
void redrawEverything(const BrowserState& s) {
    resetWindow();
    clearWorkArea();
    drawAll(s);
}

const std::string& selectedEntry(const BrowserState& s) {
    return s.entries[static_cast<std::size_t>(s.cursor - 1)];
}

void runBrowser(const BrowserOperations& operations, const std::string& suffix, const std::string* highlight) {
    BrowserState s;
    s.openingSuffix = s.currentSuffix = suffix;
    if (!buildList(s)) {
        showEmptyPeriodError();
        return;
    }
    if (highlight)
        highlightEntry(s, *highlight);
    drawAll(s);
    for (;;) {
        unsigned char k = keyboard().readKey();
        if (k == key::Esc)
            return;
        if (k == key::Enter) {
            // A copy: the operation may not rely on the browser's storage.
            std::string entry = selectedEntry(s);
            operations.openInvoice(entry);
            resetWindow();
            drawAll(s);
        } else if (k == key::Space) {
            if (!changePeriod(s))
                return;
        } else if (k == key::Extended) {
            unsigned char scan = keyboard().readKey();
            if (scan == key::Up) {
                moveUp(s);
                drawList(s);
            } else if (scan == key::Down) {
                moveDown(s);
                drawList(s);
            } else if (scan == key::F10) {
                operations.backup(s.currentSuffix);
                attentionSignal();
                redrawEverything(s);
            } else if (scan == key::F9) {
                operations.restore(s.currentSuffix);
                attentionSignal();
                redrawEverything(s);
            } else if (scan == key::F5) {
                operations.annualStatement(s.currentSuffix, s.entries);
                redrawEverything(s);
            }
        }
    }
}

}  // namespace

BrowserOperations::BrowserOperations(OpenInvoice openInvoice, AnnualStatement annualStatement, YearOperation backup,
                                     YearOperation restore)
    : openInvoice_(std::move(openInvoice)), annualStatement_(std::move(annualStatement)),
      backup_(std::move(backup)), restore_(std::move(restore)) {
    if (!openInvoice_ || !annualStatement_ || !backup_ || !restore_)
        throw std::invalid_argument("the invoice browser needs all four of its operations");
}

void browseInvoices(const BrowserOperations& operations, const std::string& suffix) {
    runBrowser(operations, suffix, nullptr);
}

void browseInvoicesAt(const BrowserOperations& operations, const std::string& suffix, const std::string& entry) {
    runBrowser(operations, suffix, &entry);
}

}  // namespace fakturace
