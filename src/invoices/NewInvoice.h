#pragma once
// A new invoice: the year, the first free number of that year, the fifteen
// header answers, written as one whole file after the last one, then the
// browser on that year with the new invoice highlighted.

#include "invoices/Browser.h"
#include "invoices/InvoiceQuestions.h"

namespace fakturace {

void newInvoice(const BrowserOperations& browserOperations);

}  // namespace fakturace
