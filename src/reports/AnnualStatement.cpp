#include "reports/AnnualStatement.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "catalogue/CatalogueItem.h"
#include "invoices/Period.h"
#include "platform/Platform.h"
#include "platform/ReadAhead.h"
#include "printer/Printer.h"
#include "reports/AnnualStatementDocument.h"
#include "screen/Kit.h"
#include "platform/DirectoryListing.h"

namespace fakturace {

AnnualSums sumAnnualStatement(const FirmSettings& settings, const std::vector<std::string>& entries) {
    AnnualSums sums;
    resetTotals(sums.totals);
    // The catalogue is read once for the whole year: a year names the same
    // few items thousands of times.
    const Catalogue catalogue = readCatalogue();
    // One listing of FAKTURY finds every entry's file, and the files are read
    // ahead of the walk, which takes them in the year's order.
    const DirectoryListing invoices = listInvoiceDirectory();
    ReadAhead reader(invoices, entries);
    // Each file is walked as views into its content; only the last one read
    // is parsed whole, for the header that drives the discounts.
    std::vector<std::string_view> lines;
    std::string text, last;
    bool anyRead = false;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        if (reader.next(text)) {
            splitLineViews(textBeforeEndMark(text), lines);
            constexpr std::size_t kDeliveryLine = 11;  // line 12, from 0
            const std::string_view delivery =
                lines.size() > kDeliveryLine ? lines[kDeliveryLine] : std::string_view();
            std::span<const std::string_view> items(lines);
            items = items.subspan(std::min(items.size(), kHeaderLineCount));
            sumInvoiceLines(settings, sums.totals, items, delivery, catalogue);
            // The reader takes back the older room for a later file.
            std::swap(text, last);
            anyRead = true;
        }
        // No key is read here, so the screen would otherwise freeze.
        presentIfDue();
    }
    if (anyRead)
        sums.lastHeader = invoiceFromText(last).header;
    // The discounts and fees are applied once, to the year's sums, as the
    // last invoice's header says.
    applyDiscounts(settings, sums.totals, sums.lastHeader.discountClass, sums.lastHeader.payment,
                   sums.lastHeader.delivery);
    return sums;
}

namespace {

// A value in a one-row field (screen columns left..right of row y), cleared
// in the field's colours first, its last digit at screen column endColumn.
// `prefix` (the material figure's minus) stands directly before the value.
void writeField(int left, int right, int y, int endColumn, std::int64_t value, std::string_view prefix, int text,
                int background) {
    clearBox({.left = left, .top = y, .right = right, .bottom = y}, text, background);
    // extraDigits right-aligns the non-negative values; a negative value
    // (only from damaged catalogue files) is aligned by its length too, so it
    // cannot run past the field.
    const std::string digits = std::to_string(value);
    const int extra = value >= 0 ? extraDigits(value) : static_cast<int>(digits.size()) - 1;
    int x = endColumn - extra - static_cast<int>(prefix.size()) - left + 1;
    if (x < 1)
        x = 1;  // wider than the field (a count of a billion lines): keep its start
    console().gotoXY(x, 1);
    console().writeClipped(std::string(prefix) + digits);
}

void showStatement(const std::string& suffix, const InvoiceTotals& t) {
    clearWorkArea();
    drawTitledWindow({.left = 20, .top = 10, .right = 60, .bottom = 19}, "Rocni vyuctovani obdobi");
    console().setTextColor(color::Black);
    writeAt(21, 11, "Aktualni obdobi:");
    writeAt(21, 13, "Vyfakturovano sluzeb:");
    writeAt(21, 14, "Vyfakturovano produktu:");
    writeAt(21, 16, "Cena za material:");
    writeAt(21, 17, "Fakturovano celkem:");
    writeAt(21, 18, "Cisty zisk:");
    writeAt(55, 16, ",- Kc");
    writeAt(55, 17, ",- Kc");
    writeAt(55, 18, ",- Kc");

    clearBox({.left = 49, .top = 11, .right = 54, .bottom = 11}, color::White, color::Green);
    console().gotoXY(1, 1);
    console().writeClipped(" " + fullYearText(suffix));
    writeField(45, 54, 13, 53, t.serviceLines, "", color::White, color::Green);
    writeField(45, 54, 14, 53, t.productLines, "", color::White, color::Green);
    writeField(41, 54, 16, 53, t.materialPostage, "-", color::White, color::Green);
    writeField(41, 54, 17, 53, amountDue(t), "", color::White, color::Green);
    writeField(41, 54, 18, 53, t.discountedTotal, "", color::Yellow, color::Blue);
    resetWindow();
}

// "Co udelat?": true for Space (print), false for Enter (close).
bool askPrint() {
    return askChoice({.border = {.left = 29, .top = 9, .right = 51, .bottom = 14},
                      .borderColour = color::Brown,
                      .frame = {.left = 30, .top = 10, .right = 50, .bottom = 13},
                      .textColumn = 31},
                     "Co udelat?", {"ENTER - zavrit", "MEZERNIK - tisknout"},
                     {key::Space, key::Enter}) == key::Space;
}

}  // namespace

void runAnnualStatement(const FirmSettings& settings, const std::string& suffix,
                        const std::vector<std::string>& entries) {
    const AnnualSums sums = sumAnnualStatement(settings, entries);
    // A key typed during the summing must not close the statement unseen.
    if (keyboard().keyPressed())
        readWholeKey();

    showStatement(suffix, sums.totals);
    readWholeKey();

    if (!askPrint()) {
        clearWorkArea();
        return;
    }
    clearWorkArea();
    preparePrinter();
    namePrintout("vypis-" + fullYearText(suffix));
    const bool completed = playDocument(annualStatementDocument(settings, suffix, sums.totals));
    endPrintout();
    // Stopped with 0: the statement ends at once and the browser redraws
    // itself over the printing box.
    if (completed)
        clearWorkArea();
}

}  // namespace fakturace
