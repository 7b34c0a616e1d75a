#pragma once
// The invoice as the invoice view hands it to the printout: read from its
// file, shown with `header`, and priced with the catalogue as it is now.

#include <optional>
#include <string>

#include "catalogue/CatalogueItem.h"
#include "invoices/InvoiceFile.h"
#include "invoices/InvoicePrintout.h"
#include "invoices/Pricing.h"

namespace fakturace {

// Prints like Space in the view; a file that cannot be read prints as the
// view prints an invoice it could not read.
inline bool printViewedInvoice(const FirmSettings& settings, const std::string& entry,
                               const InvoiceHeader& header) {
    std::optional<Invoice> invoice = readInvoice(entry);
    if (!invoice)
        return printInvoice(settings, entry, nullptr);
    invoice->header = header;
    const PricedInvoice priced = priceInvoice(settings, *invoice, readCatalogue());
    return printInvoice(settings, entry, &priced);
}

}  // namespace fakturace
