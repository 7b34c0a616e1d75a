#pragma once
// The invoice as a tax document on the printer.
#include <cstdint>
#include <string>

#include "invoices/Pricing.h"
#include "settings/FirmSettings.h"

namespace fakturace {

// Prints the invoice `entry` (e.g. "3.002") as the invoice view has just
// read and priced it: the preparation prompt, then the document of
// invoiceDocument played to the printer. True when the printout ran to its
// end, false when the operator stopped it with 0.
//
// Without an invoice (the view could not read its file) the file error is
// shown, nothing is printed (a tax document with made-up zero totals would be
// worse than none) and the result is false, so the view ends.
bool printInvoice(const FirmSettings& settings, const std::string& entry, const PricedInvoice* invoice);

}  // namespace fakturace
