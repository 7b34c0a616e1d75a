#pragma once
// The invoice as a tax document: the pieces of the printout, built from the
// priced invoice, the firm's settings and the time of printing.

#include <cstdint>
#include <string>

#include "core/DateTime.h"
#include "core/Document.h"
#include "invoices/Invoice.h"
#include "invoices/Pricing.h"
#include "settings/FirmSettings.h"

namespace fakturace {

// The whole printout of the invoice `entry` (e.g. "3.002") as priced: the
// heading, the box of the supplier and the customer from `invoice.header`,
// one row per priced item line, the totals and the closing lines. `now`
// gives the date of the taxable supply when the header has no stamp.
Document invoiceDocument(const FirmSettings& settings, const std::string& entry, const PricedInvoice& invoice,
                         const DateTime& now);

// Appends one row of the item table: the row number, the name, the quantity
// column and the two price columns, ended by CR LF.
void addInvoiceRow(Document& document, const PricedLine& line, std::int64_t rowNumber);

}  // namespace fakturace
