#include "invoices/InvoiceView.h"

#include "catalogue/CatalogueItem.h"
#include "invoices/InvoiceFile.h"
#include "invoices/InvoicePrintout.h"
#include "invoices/HeaderEdit.h"
#include "invoices/LineEditor.h"
#include "invoices/Period.h"
#include "platform/Platform.h"
#include "screen/Kit.h"

namespace fakturace {

namespace {

void writeDoubleLine(int row, int from, int to) {
    console().gotoXY(from, row);
    for (int x = from; x <= to; ++x)
        console().writeChar(glyph::DoubleHorizontal);
}

// A number whose last digit ends at `endColumn` of row `y`. A negative
// number gets its minus sign one column further left, so it stays inside its
// field instead of running over the text after it.
void writeAmountEndingAt(int endColumn, int y, std::int64_t n) {
    if (n >= 0) {
        writeRightAligned(endColumn, y, n);
        return;
    }
    console().gotoXY(endColumn - extraDigits(-n) - 1, y);
    console().writeNumber(n);
}

void writeCaptions() {
    console().setTextColor(color::Black);
    for (std::size_t i = 0; i < 9; ++i)
        writeAt(12, static_cast<int>(4 + i), kHeaderCaptions[i]);
    console().setTextColor(color::White);
    writeDoubleLine(13, 11, 69);
    console().setTextColor(color::Black);
    for (std::size_t i = 9; i < kHeaderLineCount; ++i)
        writeAt(12, static_cast<int>(5 + i), kHeaderCaptions[i]);
}

// The header values in one-row blue windows, each cut to 30 characters; the
// stamp gets the year of the entry after it.
void writeHeaderValues(const InvoiceHeader& header, const std::string& entry) {
    auto lines = headerLines(header);
    for (std::size_t i = 0; i < kHeaderLineCount; ++i) {
        int line = static_cast<int>(i) + 1;
        int row = line <= 9 ? line + 3 : line + 4;
        clearBox({.left = 34, .top = row, .right = 68, .bottom = row}, color::White, color::Blue);
        std::string value = lines[i].substr(0, 30);
        if (line == 15)
            value += "." + fullYearText(entrySuffix(entry));
        console().writeClipped(value);
    }
    resetWindow();
}

void writeTotalsLine(const InvoiceTotals& totals) {
    setColors(color::White, color::LightGrey);
    writeDoubleLine(20, 11, 69);
    console().setTextColor(color::Black);
    writeAt(12, 21, "Sluzeb:");
    writeAt(27, 21, "Produktu:");
    writeAt(48, 21, "Cena:");
    writeAt(64, 21, ",- Kc");
    clearBox({.left = 20, .top = 21, .right = 25, .bottom = 21}, color::White, color::Cyan);
    clearBox({.left = 37, .top = 21, .right = 42, .bottom = 21}, color::White, color::Cyan);
    clearBox({.left = 54, .top = 21, .right = 63, .bottom = 21}, color::White, color::Cyan);
    resetWindow();
    writeAmountEndingAt(25, 21, totals.serviceLines);
    writeAmountEndingAt(42, 21, totals.productLines);
    writeAmountEndingAt(63, 21, amountDue(totals));
}

}  // namespace

std::optional<PricedInvoice> showInvoiceSummary(const FirmSettings& settings, const std::string& entry) {
    clearWorkArea();
    discardWaitingKey();
    drawTitledWindow({.left = 10, .top = 3, .right = 70, .bottom = 22}, "Faktura: " + entry);
    writeCaptions();
    setColors(color::White, color::Blue);

    auto invoice = readInvoice(entry);
    if (!invoice)
        return std::nullopt;
    writeHeaderValues(invoice->header, entry);

    PricedInvoice priced = priceInvoice(settings, *invoice, readCatalogue());
    writeTotalsLine(priced.totals);

    readWholeKey();
    return priced;
}

unsigned char askViewChoice() {
    return askChoice({.border = {.left = 29, .top = 10, .right = 51, .bottom = 16},
                      .borderColour = color::Brown,
                      .frame = {.left = 30, .top = 11, .right = 50, .bottom = 15},
                      .textColumn = 31},
                     "Co udelat?", {"ESC - zavrit", "ENTER - editovat", "MEZERNIK - tisknout"},
                     {key::Esc, key::Enter, key::Space});
}

bool askEditHeader() {
    drawBorderedTitledWindow({.left = 32, .top = 10, .right = 48, .bottom = 17}, color::Green,
                             {.left = 34, .top = 12, .right = 46, .bottom = 15}, "Editace");
    writeLines(35, 13, {"0 - zahlavi", "X - nabidku"});
    return readWholeKey() == '0';
}

void runInvoiceView(const FirmSettings& settings, const std::string& entry) {
    for (;;) {
        const std::optional<PricedInvoice> invoice = showInvoiceSummary(settings, entry);
        unsigned char choice = askViewChoice();
        if (choice == key::Enter) {
            if (askEditHeader())
                editInvoiceHeader(entry);
            else
                runLineEditor(settings, entry);
            continue;
        }
        if (choice == key::Space) {
            // An abandoned printout leaves its screen for the browser.
            if (!printInvoice(settings, entry, invoice ? &*invoice : nullptr))
                return;
            continue;
        }
        clearWorkArea();
        return;
    }
}

}  // namespace fakturace
