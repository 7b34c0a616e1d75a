#pragma once
// The invoice view: the summary of one invoice (its fifteen header values,
// the numbers of service and product lines and the amount to pay), then a
// choice to close it, edit it or print it. Every edit or printout returns to
// a summary read afresh from the file.

#include <optional>
#include <string>

#include "invoices/Pricing.h"

namespace fakturace {

// Runs the view on an entry such as "3.002" until Esc in the choice box or
// an abandoned printout.
void runInvoiceView(const FirmSettings& settings, const std::string& entry);

// Draws the summary of the entry, read from its file and priced with the
// catalogue as it is now, and waits for a key. A file that cannot be read
// leaves the captions only and no key is awaited. The priced invoice is the
// result, for the printout; nothing when the file could not be read.
std::optional<PricedInvoice> showInvoiceSummary(const FirmSettings& settings, const std::string& entry);

// The brown choice box: Esc (close), Enter (edit) or Space (print); every
// other key is ignored. The key is the result.
unsigned char askViewChoice();

// The green edit choice box: true for "0" (the header), false for any other
// key (the item lines).
bool askEditHeader();

}  // namespace fakturace
