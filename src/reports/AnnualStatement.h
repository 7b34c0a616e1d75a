#pragma once
// The annual statement: all invoices of the year shown in the browser summed
// into one set of totals, shown in a window and, on request, printed as a
// one-page report headed with the firm's data.

#include <string>
#include <vector>

#include "invoices/InvoiceFile.h"
#include "invoices/Pricing.h"

namespace fakturace {

// The year's sums after the one discount step, and the header that drove it
// (the last invoice that could be read; empty when none could).
struct AnnualSums {
    InvoiceTotals totals;
    InvoiceHeader lastHeader;
};

// Sums the invoices of `entries` (such as "0.002", "1.002", ...) in order
// into one set of totals, the catalogue read once; an entry
// whose file cannot be read is left out. Then applies the discounts and fees
// once, as the last invoice's header says.
AnnualSums sumAnnualStatement(const FirmSettings& settings, const std::vector<std::string>& entries);

// F5 in the browser: sums the period's entries, shows the statement, then
// closes it (Enter) or prints it (Space). Returns with the work area cleared,
// except after a printout stopped with 0, which ends at once.
void runAnnualStatement(const FirmSettings& settings, const std::string& suffix,
                        const std::vector<std::string>& entries);

}  // namespace fakturace
