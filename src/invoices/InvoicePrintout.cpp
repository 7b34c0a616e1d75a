#include "invoices/InvoicePrintout.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "invoices/Period.h"
#include "platform/Platform.h"
#include "printer/Printer.h"
#include "screen/Kit.h"

// The printout is a run of pieces, each a text or a small group of codes.
// After nearly every piece the operator may stop it with 0: each label, value
// and separator of the box, each totals row and blank feed. Runs of hyphens,
// the item rows and the closing lines from the total to pay on are sent
// without a check, so the end of the document always goes out whole.

namespace {

constexpr std::size_t kValueLength = 30;
constexpr std::size_t kShortValueLength = 15;
constexpr int kRuleLength = 87;

// A header or firm text as printed: its first 30 characters, "---" when empty.
std::string valueOf(const std::string& text) {
    return text.empty() ? std::string("---") : text.substr(0, kValueLength);
}

// The short form used for ICO and DIC: the first 15 characters, "---" when empty.
std::string shortValueOf(const std::string& text) {
    return text.empty() ? std::string("---") : text.substr(0, kShortValueLength);
}

// Blanks after the text until it takes `width` characters; a longer text stays whole.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

std::string money(std::int64_t amount) { return numberText(amount) + ",- Kc"; }

// Street and house number, or "" when both are empty (which prints as "---").
std::string streetLine(const InvoiceHeader& h) {
    return h.street.empty() && h.houseNumber.empty() ? std::string() : h.street + " " + h.houseNumber;
}

std::string townLine(const InvoiceHeader& h) {
    return h.city.empty() && h.postCode.empty() ? std::string() : h.city + "  " + h.postCode;
}

// The date of the taxable supply: the issue date, or the current time, day and
// year when the invoice has no stamp.
std::string supplyDate(const std::string& issueDate, const std::string& stamp) {
    if (!stamp.empty())
        return issueDate.substr(0, kValueLength);
    const DateTime now = systemClock().now();
    char year[16];
    std::snprintf(year, sizeof year, "%04d", now.year);
    return (makeStamp(now) + "." + year).substr(0, kValueLength);
}

// One piece of the heading or the box, followed by a check.
struct Piece {
    enum Kind { text, label, line } kind;
    std::string content;
};

Piece text(std::string s) { return {Piece::text, std::move(s)}; }
Piece label(std::string s) { return {Piece::label, std::move(s)}; }
Piece rowEnd(std::string s) { return {Piece::line, std::move(s)}; }
Piece value(const std::string& s, std::size_t width) { return text(padded(valueOf(s), width)); }
Piece shortValue(const std::string& s, std::size_t width) { return text(padded(shortValueOf(s), width)); }
Piece hyphens(int count) { return text(std::string(static_cast<std::size_t>(count), '-')); }

void send(const Piece& p) {
    switch (p.kind) {
    case Piece::text: printText(p.content); break;
    case Piece::label:
        // Labels stand out in condensed double-strike print.
        printCondensedOn();
        printDoubleStrikeOn();
        printText(p.content);
        printCondensedOff();
        printDoubleStrikeOff();
        break;
    case Piece::line: printLine(p.content); break;
    }
}

bool goOn() { return !printingAbortRequested(); }

// Sends the pieces with a check after each; false when the operator stopped.
bool sendChecked(std::initializer_list<Piece> pieces) {
    for (const Piece& p : pieces) {
        send(p);
        if (!goOn())
            return false;
    }
    return true;
}

bool printHeading() {
    printLine(" ");
    if (!goOn())
        return false;
    printWideOn();
    printText("         FAKTURA - ");
    if (!goOn())
        return false;
    printLine("DANOVY DOKLAD");
    printWideOff();
    if (!goOn())
        return false;
    printRepeat(kRuleLength, '-');
    printLine("");
    return goOn();
}

// The twelve rows of the box: the supplier on the left, the invoice and the
// customer on the right.
bool printBox(const FirmSettings& f, const InvoiceHeader& h, const std::string& issueDate) {
    return sendChecked({text("| "), label("Dodavatel:"), text(" "), value(f.FIRMANAZEV, 32),
                        text(" | "), label("Faktura cislo:"), text("   "), value(h.receiptRef, 30), rowEnd(" |")}) &&
           sendChecked({text("|        "), value(f.FIRMAODNOZ, 32),
                        text(" | "), label("Datum vystaveni:"), text("  "), value(issueDate, 30), rowEnd(" |")}) &&
           sendChecked({text("|        "), value(f.FIRMAADRESA, 32),
                        text(" | "), label("Datum splatnosti:"), text(" "), value(h.dueDate, 30), rowEnd(" |")}) &&
           sendChecked({text("|        "), value(f.FIRMAPSC, 32),
                        text(" |"), hyphens(43), rowEnd("|")}) &&
           sendChecked({text("| "), label("Kontakt:"), text(" "), value(f.FIRMATEL, 33),
                        text(" | "), label("Odberatel:"), text(" "), value(h.discountClass, 34), rowEnd(" |")}) &&
           sendChecked({text("|       "), value(f.FIRMAMOBIL, 33),
                        text(" | "), label("Uhrada: "), text(" "), value(h.payment, 35), rowEnd(" |")}) &&
           sendChecked({text("|       "), value(f.FIRMASEKRETARKA, 33),
                        text(" | "), label("Jmeno/Nazev:"), text(" "), value(h.customerName, 33), rowEnd(" |")}) &&
           sendChecked({text("| "), label("Penezni ustav:"), text(" "), value(f.FIRMABANKA, 30),
                        text(" | "), text("        "), value(streetLine(h), 32), rowEnd(" |")}) &&
           sendChecked({text("| "), label("Cislo uctu:"), text(" "), value(f.FIRMAUCET, 31),
                        text(" | "), text("         "), value(townLine(h), 32), rowEnd(" |")}) &&
           sendChecked({text("| "), label("ICO:"), text(" "), shortValue(f.FIRMAICO, 16),
                        label("DIC:"), text(" "), shortValue(f.FIRMADIC, 16),
                        text(" | "), label("Kontakt:"), text(" "), value(h.phone, 35), rowEnd(" |")}) &&
           sendChecked({text("|"), hyphens(41), text("|"),
                        text("       "), value(h.email, 35), rowEnd(" |")}) &&
           sendChecked({text("| "), label("Zpusob dodani:"), text(" "), value(h.delivery, 30),
                        text(" | "), label("ICO:"), text(" "), shortValue(h.customerIco, 16),
                        label("DIC:"), text(" "), shortValue(h.customerDic, 18), rowEnd(" |")});
}

// A totals row: the caption, the count, the gross amount and its net amount.
void printTotalsRow(std::string_view caption, std::int64_t count, std::int32_t gross, std::uint8_t vatRate) {
    printText(caption);
    printText(padded(numberText(count), 18));
    printText(padded(money(gross), 14));
    printLine(money(netOfVat(gross, vatRate)));
}

// The sums before and after discounts, the materials and postage; the header
// step of the pricing runs between them. The closing lines are not sent here.
bool printTotals(const FirmSettings& f, InvoiceTotals& totals, const InvoiceHeader& h) {
    printLineFeed();
    if (!goOn())
        return false;
    printLine(" Vyuctovani bez slev                     Pocet             Cena s DPH    Cena [Kc]");
    if (!goOn())
        return false;
    printDoubleStrikeOn();
    printTotalsRow("Vyfakturovane sluzby                     ", totals.serviceLines, totals.serviceSum, f.DPH1);
    if (!goOn())
        return false;
    printTotalsRow("Vyfakturovane produkty                   ", totals.productLines, totals.productSum, f.DPH2);
    if (!goOn())
        return false;
    printDoubleStrikeOff();
    printLineFeed();
    if (!goOn())
        return false;
    printLine(" Vyuctovani se slevami                   Pocet             Cena s DPH    Cena [Kc]");
    if (!goOn())
        return false;
    applyDiscounts(f, totals, h.discountClass, h.payment, h.delivery);
    printDoubleStrikeOn();
    // The net of the discounted total is taken at DPH1 for the whole amount.
    printTotalsRow("Vyfakturovano celkem                     ",
                   std::int64_t{totals.serviceLines} + std::int64_t{totals.productLines}, totals.discountedTotal,
                   f.DPH1);
    if (!goOn())
        return false;
    printLineFeed();
    if (!goOn())
        return false;
    printText("Materialy a postovne ....................................... ");
    printText(money(totals.materialPostage));
    if (!goOn())
        return false;
    for (int feed = 0; feed < 3; ++feed) {
        printLineFeed();
        if (!goOn())
            return false;
    }
    return true;
}

}  // namespace

void printRow(const PricedLine& line, std::int64_t rowNumber) {
    printText(padded(" " + numberText(rowNumber), 7));
    printText(padded(line.itemName.substr(0, 30), 34));
    std::string quantity = line.quantityText;
    if (!line.isService)
        quantity += " ks";
    else if (line.perUnit)
        quantity += " " + line.unitName;
    else
        quantity += " x";
    printText(padded(quantity.substr(0, 30), 18));
    printText(padded(money(line.grossAmount), 14));
    printLine(money(netOfVat(line.grossAmount, line.vatRate)));
}

bool printInvoice(const FirmSettings& settings, const std::string& entry, const InvoiceHeader& header) {
    // Read before anything goes to paper, so a file that cannot be read costs
    // no half-printed document.
    const std::optional<Invoice> invoice = readInvoice(entry);
    if (!invoice) {
        showFileError();
        return false;
    }

    clearWorkArea();
    preparePrinter();
    clearWorkArea();

    const std::string issueDate = header.stamp + "." + fullYearText(entrySuffix(entry));
    InvoiceTotals totals;
    const bool reachedTotal = [&] {
        if (!goOn() || !printHeading() || !printBox(settings, header, issueDate))
            return false;
        printRepeat(kRuleLength, '-');
        printLine("");
        if (!goOn())
            return false;
        printLineFeed();
        if (!goOn())
            return false;

        printLineFeed();
        printLine(" Pol.  Nazev                             Mnozstvi          Cena s DPH    Cena [Kc]");
        if (!goOn())
            return false;
        printLineFeed();
        // Only rows that were priced are numbered, so the numbers have no gaps.
        std::int64_t rowNumber = 0;
        TextLines items = invoice->items();
        resetTotals(totals);
        sumInvoiceLines(settings, totals, items, header.delivery, LineOutput::printRows,
                        [&rowNumber](const PricedLine& line) { printRow(line, ++rowNumber); });

        return printTotals(settings, totals, header);
    }();
    if (!reachedTotal) {
        endPrintout();
        return false;
    }

    printWideOn();
    printLine("   Celkem k uhrade ........... " + money(amountDue(totals)));
    printWideOff();
    printDoubleStrikeOff();
    printLineFeed();
    printText("Datum uskutecneni zdanitelneho plneni: ");
    printCondensedOn();
    printLine(supplyDate(issueDate, header.stamp));
    printCondensedOff();
    printBell();
    endPrintout();
    return true;
}
