#pragma once
// The invoice as a tax document on the printer.
#include <string>

#include "invoices/InvoiceFile.h"
#include "invoices/Pricing.h"

// Prints the invoice `entry` (e.g. "3.002") with the header the invoice view
// has just read. True when the printout ran to its end, false when the
// operator stopped it with 0.
bool printInvoice(const std::string& entry, const InvoiceHeader& header);
