#pragma once
// The year's invoice journal for the accountant: one row per invoice of the
// year, in the browser's order, with the header values and the figures of
// the invoice printout's totals, then the date of taxable supply and the
// base and VAT per rate, as semicolon-separated CSV.
//
// Every figure comes from the one priced invoice that the summary and the
// printout show (priceInvoice, netOfVat, amountDue) and its tax figures
// (taxFigures), so the journal and the documents cannot disagree.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"
#include "invoices/Invoice.h"
#include "invoices/Pricing.h"
#include "invoices/TaxFigures.h"
#include "settings/FirmSettings.h"

namespace fakturace {

// The figures of one invoice as its printout shows them, in whole Kc.
struct JournalFigures {
    std::uint32_t serviceLines = 0;
    std::int32_t serviceGross = 0;  // services with VAT
    std::int32_t serviceNet = 0;    // services without VAT, at DPH1
    std::uint32_t productLines = 0;
    std::int32_t productGross = 0;     // products with VAT
    std::int32_t productNet = 0;       // products without VAT, at DPH2
    std::int32_t discountedGross = 0;  // the discounted total with VAT
    std::int32_t discountedNet = 0;    // the discounted total without VAT, at DPH1 for the whole amount
    std::int32_t materialPostage = 0;  // materials and postage, fees included
    std::int32_t amountDue = 0;        // the total to pay

    bool operator==(const JournalFigures&) const = default;
};

// The figures of the printout's totals of an invoice priced into `totals`
// (after the header step) with `settings`.
JournalFigures journalFigures(const FirmSettings& settings, const InvoiceTotals& totals);

struct JournalRow {
    std::string number;  // the file's number: "3" of 3.002
    InvoiceHeader header;
    JournalFigures figures;
    // The date of supply and the VAT per rate, without the document lines;
    // nothing for an invoice without tax figures (its pricing saturated, or
    // its stamp holds no date).
    std::optional<TaxFigures> tax;
    std::uint8_t rate1 = 0;  // DPH1 and DPH2 as they were priced
    std::uint8_t rate2 = 0;

    bool operator==(const JournalRow&) const = default;
};

// One invoice priced as the summary and the printout price it, with its
// tax figures.
JournalRow journalRow(const FirmSettings& settings, const std::string& entry, const Invoice& invoice,
                      const Catalogue& catalogue);

struct Journal {
    std::vector<JournalRow> rows;
    // The entry of a listed invoice whose file could not be read; the rows
    // are then incomplete and must not be handed out as the year's journal.
    std::optional<std::string> unreadableEntry;
};

// The journal of a period: the invoices 0, 1, 2, ... up to the first missing
// number, as the browser lists them, the catalogue read once.
Journal journalOfPeriod(const FirmSettings& settings, const std::string& suffix);

// The issue date as DD.MM.YYYY from a stamp ("09:05 3.7") and the period's
// suffix; empty when the stamp is empty or does not hold a date of that year.
std::string journalIssueDate(std::string_view stamp, const std::string& suffix);

// One CSV field: as it is, or in double quotes (quotes inside doubled) when
// it holds a ";", a '"' or a line end.
std::string csvField(std::string_view text);

// Fields joined by ";" and ended with CR LF.
std::string csvRecord(const std::vector<std::string>& fields);

// The names of the columns, in order.
inline constexpr std::size_t kJournalColumnCount = 33;
extern const std::array<const char*, kJournalColumnCount> kJournalColumns;

// The fields of one row, in the order of the columns.
std::vector<std::string> journalFields(const JournalRow& row, const std::string& suffix);

// The entries of the rows that have no tax figures, in order.
std::vector<std::string> entriesWithoutTaxFigures(const std::vector<JournalRow>& rows, const std::string& suffix);

// The whole CSV in UTF-8: the header row, then one record per row.
std::string journalCsv(const std::vector<JournalRow>& rows, const std::string& suffix);

}  // namespace fakturace
