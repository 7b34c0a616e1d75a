#include "reports/Journal.h"

#include <utility>

#include "catalogue/CatalogueItem.h"
#include "core/Cp437.h"
#include "invoices/InvoiceFile.h"
#include "invoices/Period.h"
#include "platform/DirectoryListing.h"

namespace fakturace {

const std::array<const char*, kJournalColumnCount> kJournalColumns = {
    "Cislo",          "Doklad",     "Vystaveno",    "Splatnost",  "Odberatel",    "Ulice",    "CP",
    "Mesto",          "PSC",        "ICO",          "DIC",        "Telefon",      "Email",    "Dodani",
    "Platba",         "Sleva",      "Sluzeb",       "SluzbySDPH", "SluzbyBezDPH", "Produktu", "ProduktySDPH",
    "ProduktyBezDPH", "CelkemSDPH", "CelkemBezDPH", "Material",   "KUhrade",      "DUZP",     "SazbaDPH1",
    "ZakladDPH1",     "DanDPH1",    "SazbaDPH2",    "ZakladDPH2", "DanDPH2",
};

namespace {

// The year of a period's suffix, or 0 when the suffix names none.
int yearOfSuffix(const std::string& suffix) {
    const std::string year = fullYearText(suffix);
    if (suffix.size() != 3 || year.size() != 4)
        return 0;
    return std::stoi(year);
}

// Rate and the two amounts of a rate's recapitulation row; zeros when the
// recapitulation does not list it.
void addRateFields(std::vector<std::string>& fields, std::uint8_t rate, const VatRow* row) {
    fields.push_back(std::to_string(rate));
    fields.push_back(hellerText(row ? row->base : 0, ','));
    fields.push_back(hellerText(row ? row->vat : 0, ','));
}

}  // namespace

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
                      const Catalogue& catalogue) {
    JournalRow row;
    row.number = entryNumberText(entry);
    PricedInvoice priced = priceInvoice(settings, invoice, catalogue);
    row.figures = journalFigures(settings, priced.totals);
    if (const int year = yearOfSuffix(entrySuffix(entry)); year != 0)
        row.tax = taxFigures(settings, priced, year, DocumentLines::leftOut);
    row.rate1 = settings.DPH1;
    row.rate2 = settings.DPH2;
    row.header = std::move(priced.header);
    return row;
}

Journal journalOfPeriod(const FirmSettings& settings, const std::string& suffix) {
    Journal journal;
    // A year names the same few catalogue items thousands of times; the
    // catalogue is read once.
    const Catalogue catalogue = readCatalogue();
    // One listing of FAKTURY finds every entry's file.
    const DirectoryListing invoices = listInvoiceDirectory();
    for (const std::string& entry : periodEntries(suffix)) {
        std::optional<Invoice> invoice = readListedInvoice(invoices, entry);
        if (!invoice) {
            journal.unreadableEntry = entry;
            return journal;
        }
        journal.rows.push_back(journalRow(settings, entry, *invoice, catalogue));
    }
    return journal;
}

std::string journalIssueDate(std::string_view stamp, const std::string& suffix) {
    const int year = yearOfSuffix(suffix);
    if (year == 0)
        return {};
    const std::optional<CalendarDate> date = issueDateOf(stamp, year);
    return date ? czechDateText(*date) : std::string();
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
    std::vector<std::string> fields{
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
    if (!row.tax) {
        fields.resize(kJournalColumnCount);
        return fields;
    }
    const TaxFigures& tax = *row.tax;
    fields.push_back(czechDateText(tax.issued));
    // With equal rates the one merged row stands in the first group.
    const VatRow* first = tax.row(row.rate1);
    const VatRow* second = row.rate1 == row.rate2 ? nullptr : tax.row(row.rate2);
    addRateFields(fields, row.rate1, first);
    addRateFields(fields, row.rate2, second);
    return fields;
}

std::vector<std::string> entriesWithoutTaxFigures(const std::vector<JournalRow>& rows, const std::string& suffix) {
    std::vector<std::string> entries;
    for (const JournalRow& row : rows)
        if (!row.tax)
            entries.push_back(row.number + "." + suffix);
    return entries;
}

std::string journalCsv(const std::vector<JournalRow>& rows, const std::string& suffix) {
    std::string csv = csvRecord(std::vector<std::string>(kJournalColumns.begin(), kJournalColumns.end()));
    for (const JournalRow& row : rows)
        csv += csvRecord(journalFields(row, suffix));
    return utf8FromCp437(csv);
}

}  // namespace fakturace
