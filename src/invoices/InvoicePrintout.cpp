#include "invoices/InvoicePrintout.h"

#include "invoices/InvoiceDocument.h"
#include "invoices/Period.h"
#include "platform/Platform.h"
#include "printer/Printer.h"
#include "screen/Kit.h"

namespace fakturace {

bool printInvoice(const FirmSettings& settings, const std::string& entry, const PricedInvoice* invoice) {
    // An invoice the view could not read costs no half-printed document.
    if (!invoice) {
        showFileError();
        return false;
    }
    clearWorkArea();
    preparePrinter();
    namePrintout("faktura-" + entry.substr(0, entry.find('.')) + "-" + fullYearText(entrySuffix(entry)));
    const bool completed = playDocument(invoiceDocument(settings, entry, *invoice, systemClock().now()));
    endPrintout();
    return completed;
}

}  // namespace fakturace
