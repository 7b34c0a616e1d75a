#include "reports/Journal.h"

#include <cstdio>

#include "invoices/Period.h"
#include "core/Cp437.h"

namespace fakturace {

const std::array<const char*, kJournalColumnCount> kJournalColumns = {
    "Cislo",          "Doklad",     "Vystaveno",    "Splatnost",  "Odberatel",    "Ulice",    "CP",
    "Mesto",          "PSC",        "ICO",          "DIC",        "Telefon",      "Email",    "Dodani",
    "Platba",         "Sleva",      "Sluzeb",       "SluzbySDPH", "SluzbyBezDPH", "Produktu", "ProduktySDPH",
    "ProduktyBezDPH", "CelkemSDPH", "CelkemBezDPH", "Material",   "KUhrade",
};

JournalFigures journalFigures(const FirmSettings& s, const InvoiceTotals& totals) {
    JournalFigures f;
    f.serviceLines = totals.serviceLines;
    f.serviceGross = totals.serviceSum;
    f.serviceNet = netOfVat(totals.serviceSum, s.DPH1);
    f.productLines = totals.productLines;
    f.productGross = totals.productSum;
    f.productNet = netOfVat(totals.productSum, s.DPH2);
    f.discountedGross = totals.discountedTotal;
    f.discountedNet = netOfVat(totals.discountedTotal, s.DPH1);
    f.materialPostage = totals.materialPostage;
    f.amountDue = amountDue(totals);
    return f;
}

JournalRow journalRow(const FirmSettings& settings, const std::string& entry, const Invoice& invoice,
                      CatalogueCache* cache) {
    JournalRow row;
    row.number = entryNumberText(entry);
    row.header = invoice.header;
    const InvoiceHeader& h = row.header;
    InvoiceTotals totals;
    resetTotals(totals);
    TextLines items = invoice.items();
    sumInvoiceLines(settings, totals, items, h.delivery, LineOutput::none, {}, cache);
    applyDiscounts(settings, totals, h.discountClass, h.payment, h.delivery);
    row.figures = journalFigures(settings, totals);
    return row;
}

Journal journalOfPeriod(const FirmSettings& settings, const std::string& suffix) {
    Journal journal;
    // A year names the same few catalogue items thousands of times; each
    // file is read once.
    CatalogueCache cache;
    // One listing of FAKTURY finds every entry's file.
    const DirectoryListing invoices = listInvoiceDirectory();
    for (const std::string& entry : periodEntries(suffix)) {
        std::optional<Invoice> invoice = readListedInvoice(invoices, entry);
        if (!invoice) {
            journal.unreadableEntry = entry;
            return journal;
        }
        journal.rows.push_back(journalRow(settings, entry, *invoice, &cache));
    }
    return journal;
}

namespace {

// A run of `minDigits` to `maxDigits` decimal digits at the front of
// `text`, consumed; nothing (and nothing consumed) when the run is shorter.
std::optional<int> takeNumber(std::string_view& text, std::size_t minDigits, std::size_t maxDigits) {
    std::size_t n = 0;
    while (n < text.size() && n < maxDigits && text[n] >= '0' && text[n] <= '9')
        ++n;
    if (n < minDigits)
        return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < n; ++i)
        value = value * 10 + (text[i] - '0');
    text.remove_prefix(n);
    return value;
}

bool takeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::string journalIssueDate(std::string_view stamp, const std::string& suffix) {
    // The stamp is "HH:MM D.M" as the program writes it; anything else holds
    // no date the journal could vouch for.
    std::string_view rest = stamp;
    auto hour = takeNumber(rest, 2, 2);
    if (!hour || *hour > 23 || !takeChar(rest, ':'))
        return {};
    auto minute = takeNumber(rest, 2, 2);
    if (!minute || *minute > 59 || !takeChar(rest, ' '))
        return {};
    auto day = takeNumber(rest, 1, 2);
    if (!day || !takeChar(rest, '.'))
        return {};
    auto month = takeNumber(rest, 1, 2);
    if (!month || !rest.empty())
        return {};
    const std::string year = fullYearText(suffix);
    if (suffix.size() != 3 || year.size() != 4)
        return {};
    const int yearNumber = std::stoi(year);
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*month, yearNumber))
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%s", *day, *month, year.c_str());
    return text;
}

std::string csvField(std::string_view text) {
    if (text.find_first_of(";\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string csvRecord(const std::vector<std::string>& fields) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            record += ';';
        record += csvField(fields[i]);
    }
    record += "\r\n";
    return record;
}

std::vector<std::string> journalFields(const JournalRow& row, const std::string& suffix) {
    const InvoiceHeader& h = row.header;
    const JournalFigures& f = row.figures;
    return {
        row.number,
        h.receiptRef,
        journalIssueDate(h.stamp, suffix),
        h.dueDate,
        h.customerName,
        h.street,
        h.houseNumber,
        h.city,
        h.postCode,
        h.customerIco,
        h.customerDic,
        h.phone,
        h.email,
        h.delivery,
        h.payment,
        h.discountClass,
        std::to_string(f.serviceLines),
        std::to_string(f.serviceGross),
        std::to_string(f.serviceNet),
        std::to_string(f.productLines),
        std::to_string(f.productGross),
        std::to_string(f.productNet),
        std::to_string(f.discountedGross),
        std::to_string(f.discountedNet),
        std::to_string(f.materialPostage),
        std::to_string(f.amountDue),
    };
}

std::string journalCsv(const std::vector<JournalRow>& rows, const std::string& suffix) {
    std::string csv = csvRecord(std::vector<std::string>(kJournalColumns.begin(), kJournalColumns.end()));
    for (const JournalRow& row : rows)
        csv += csvRecord(journalFields(row, suffix));
    return utf8FromCp437(csv);
}

}  // namespace fakturace
