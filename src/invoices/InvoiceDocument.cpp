#include "invoices/InvoiceDocument.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/Numbers.h"
#include "invoices/Period.h"

namespace fakturace {

// The printout is a document of pieces, each a text or a small group of
// codes. After nearly every piece the operator may stop it with 0: each label,
// value and separator of the box, each totals row and blank feed. Runs of
// hyphens, the item rows and the closing lines from the total to pay on have
// no check, so the end of the document always goes out whole.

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

// The date of the taxable supply: the issue date, or the time, day and year
// of `now` when the invoice has no stamp.
std::string supplyDate(const std::string& issueDate, const std::string& stamp, const DateTime& now) {
    if (!stamp.empty())
        return issueDate.substr(0, kValueLength);
    char year[16];
    std::snprintf(year, sizeof year, "%04d", now.year);
    return (makeStamp(now) + "." + year).substr(0, kValueLength);
}

// Labels stand out in condensed double-strike print.
void label(DocumentWriter& w, const std::string& text) {
    w.condensedOn();
    w.doubleStrikeOn();
    w.text(text);
    w.condensedOff();
    w.doubleStrikeOff();
}

// One field of a box row: a plain text (values come padded to their width),
// a label, or the row's last text, which ends the line. Each is followed by
// a check.
struct Field {
    enum Kind { text, label, rowEnd } kind;
    std::string content;
};

Field plain(std::string s) { return {Field::text, std::move(s)}; }
Field caption(std::string s) { return {Field::label, std::move(s)}; }
Field rowEnd(std::string s) { return {Field::rowEnd, std::move(s)}; }
Field value(const std::string& s, std::size_t width) { return plain(padded(valueOf(s), width)); }
Field shortValue(const std::string& s, std::size_t width) { return plain(padded(shortValueOf(s), width)); }
Field hyphens(int count) { return plain(std::string(static_cast<std::size_t>(count), '-')); }

void checkedRow(DocumentWriter& w, std::initializer_list<Field> fields) {
    for (const Field& f : fields) {
        switch (f.kind) {
        case Field::text: w.text(f.content); break;
        case Field::label: label(w, f.content); break;
        case Field::rowEnd: w.line(f.content); break;
        }
        w.check();
    }
}

void heading(DocumentWriter& w) {
    w.line(" ");
    w.check();
    w.wideOn();
    w.text("         FAKTURA - ");
    w.check();
    w.line("DANOVY DOKLAD");
    w.wideOff();
    w.check();
    w.repeat(kRuleLength, '-');
    w.line("");
    w.check();
}

// The twelve rows of the box: the supplier on the left, the invoice and the
// customer on the right.
void box(DocumentWriter& w, const FirmSettings& f, const InvoiceHeader& h, const std::string& issueDate) {
    checkedRow(w, {plain("| "), caption("Dodavatel:"), plain(" "), value(f.FIRMANAZEV, 32), plain(" | "),
                   caption("Faktura cislo:"), plain("   "), value(h.receiptRef, 30), rowEnd(" |")});
    checkedRow(w, {plain("|        "), value(f.FIRMAODNOZ, 32), plain(" | "), caption("Datum vystaveni:"),
                   plain("  "), value(issueDate, 30), rowEnd(" |")});
    checkedRow(w, {plain("|        "), value(f.FIRMAADRESA, 32), plain(" | "), caption("Datum splatnosti:"),
                   plain(" "), value(h.dueDate, 30), rowEnd(" |")});
    checkedRow(w, {plain("|        "), value(f.FIRMAPSC, 32), plain(" |"), hyphens(43), rowEnd("|")});
    checkedRow(w, {plain("| "), caption("Kontakt:"), plain(" "), value(f.FIRMATEL, 33), plain(" | "),
                   caption("Odberatel:"), plain(" "), value(h.discountClass, 34), rowEnd(" |")});
    checkedRow(w, {plain("|       "), value(f.FIRMAMOBIL, 33), plain(" | "), caption("Uhrada: "), plain(" "),
                   value(h.payment, 35), rowEnd(" |")});
    checkedRow(w, {plain("|       "), value(f.FIRMASEKRETARKA, 33), plain(" | "), caption("Jmeno/Nazev:"),
                   plain(" "), value(h.customerName, 33), rowEnd(" |")});
    checkedRow(w, {plain("| "), caption("Penezni ustav:"), plain(" "), value(f.FIRMABANKA, 30), plain(" | "),
                   plain("        "), value(streetLine(h), 32), rowEnd(" |")});
    checkedRow(w, {plain("| "), caption("Cislo uctu:"), plain(" "), value(f.FIRMAUCET, 31), plain(" | "),
                   plain("         "), value(townLine(h), 32), rowEnd(" |")});
    checkedRow(w, {plain("| "), caption("ICO:"), plain(" "), shortValue(f.FIRMAICO, 16), caption("DIC:"),
                   plain(" "), shortValue(f.FIRMADIC, 16), plain(" | "), caption("Kontakt:"), plain(" "),
                   value(h.phone, 35), rowEnd(" |")});
    checkedRow(w, {plain("|"), hyphens(41), plain("|"), plain("       "), value(h.email, 35), rowEnd(" |")});
    checkedRow(w, {plain("| "), caption("Zpusob dodani:"), plain(" "), value(h.delivery, 30), plain(" | "),
                   caption("ICO:"), plain(" "), shortValue(h.customerIco, 16), caption("DIC:"), plain(" "),
                   shortValue(h.customerDic, 18), rowEnd(" |")});
}

// A totals row: the caption, the count, the gross amount and its net amount.
void totalsRow(DocumentWriter& w, std::string_view caption, std::int64_t count, std::int32_t gross,
               std::uint8_t vatRate) {
    w.text(std::string(caption));
    w.text(padded(numberText(count), 18));
    w.text(padded(money(gross), 14));
    w.line(money(netOfVat(gross, vatRate)));
}

// The sums before and after discounts, the materials and postage. The closing
// lines are not added here.
void totals(DocumentWriter& w, const FirmSettings& f, const InvoiceTotals& totals) {
    w.lineFeed();
    w.check();
    w.line(" Vyuctovani bez slev                     Pocet             Cena s DPH    Cena [Kc]");
    w.check();
    w.doubleStrikeOn();
    totalsRow(w, "Vyfakturovane sluzby                     ", totals.serviceLines, totals.serviceSum, f.DPH1);
    w.check();
    totalsRow(w, "Vyfakturovane produkty                   ", totals.productLines, totals.productSum, f.DPH2);
    w.check();
    w.doubleStrikeOff();
    w.lineFeed();
    w.check();
    w.line(" Vyuctovani se slevami                   Pocet             Cena s DPH    Cena [Kc]");
    w.check();
    w.doubleStrikeOn();
    // The net of the discounted total is taken at DPH1 for the whole amount.
    totalsRow(w, "Vyfakturovano celkem                     ",
              std::int64_t{totals.serviceLines} + std::int64_t{totals.productLines}, totals.discountedTotal,
              f.DPH1);
    w.check();
    w.lineFeed();
    w.check();
    w.text("Materialy a postovne ....................................... ");
    w.text(money(totals.materialPostage));
    w.check();
    for (int feed = 0; feed < 3; ++feed) {
        w.lineFeed();
        w.check();
    }
}

}  // namespace

void addInvoiceRow(Document& document, const PricedLine& line, std::int64_t rowNumber) {
    DocumentWriter w;
    w.text(padded(" " + numberText(rowNumber), 7));
    w.text(padded(line.itemName.substr(0, 30), 34));
    std::string quantity = line.quantityText;
    if (!line.isService)
        quantity += " ks";
    else if (line.perUnit)
        quantity += " " + line.unitName;
    else
        quantity += " x";
    w.text(padded(quantity.substr(0, 30), 18));
    w.text(padded(money(line.grossAmount), 14));
    w.line(money(netOfVat(line.grossAmount, line.vatRate)));
    Document row = w.take();
    document.insert(document.end(), row.begin(), row.end());
}

Document invoiceDocument(const FirmSettings& settings, const std::string& entry, const PricedInvoice& invoice,
                         const DateTime& now) {
    const InvoiceHeader& header = invoice.header;
    const std::string issueDate = header.stamp + "." + fullYearText(entrySuffix(entry));
    DocumentWriter w;
    w.check();
    heading(w);
    box(w, settings, header, issueDate);
    w.repeat(kRuleLength, '-');
    w.line("");
    w.check();
    w.lineFeed();
    w.check();

    w.lineFeed();
    w.line(" Pol.  Nazev                             Mnozstvi          Cena s DPH    Cena [Kc]");
    w.check();
    w.lineFeed();
    Document document = w.take();
    // Only rows that were priced are numbered, so the numbers have no gaps.
    std::int64_t rowNumber = 0;
    for (const PricedLine& line : invoice.lines)
        addInvoiceRow(document, line, ++rowNumber);

    DocumentWriter rest;
    totals(rest, settings, invoice.totals);
    rest.wideOn();
    rest.line("   Celkem k uhrade ........... " + money(amountDue(invoice.totals)));
    rest.wideOff();
    rest.doubleStrikeOff();
    rest.lineFeed();
    rest.text("Datum uskutecneni zdanitelneho plneni: ");
    rest.condensedOn();
    rest.line(supplyDate(issueDate, header.stamp, now));
    rest.condensedOff();
    rest.bell();
    const Document tail = rest.take();
    document.insert(document.end(), tail.begin(), tail.end());
    return document;
}

}  // namespace fakturace
