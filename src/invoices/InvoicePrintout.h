#pragma once
// The invoice as a tax document on the printer.
#include <cstdint>
#include <string>

#include "invoices/InvoiceFile.h"
#include "invoices/Pricing.h"
#include "settings/FirmSettings.h"

namespace fakturace {

// Prints the invoice `entry` (e.g. "3.002") with the header the invoice view
// has just read: the preparation prompt, then the document of
// invoiceDocument played to the printer. True when the printout ran to its end, false when the
// operator stopped it with 0.
//
// The item lines are read from the invoice file before anything is shown or
// printed. When the file cannot be read the file error is shown, nothing is
// printed (a tax document with made-up zero totals would be worse than none)
// and the result is false, so the view, which could not read the file either,
// ends.
bool printInvoice(const FirmSettings& settings, const std::string& entry, const InvoiceHeader& header);

}  // namespace fakturace
