#include "invoices/InvoicePrintout.h"

#include "invoices/InvoiceDocument.h"
#include "invoices/InvoiceFile.h"
#include "invoices/Period.h"
#include "platform/Platform.h"
#include "printer/Printer.h"
#include "screen/Kit.h"

namespace fakturace {

bool printInvoice(const FirmSettings& settings, const std::string& entry, const InvoiceHeader& header) {
    // Read before anything goes to paper, so a file that cannot be read costs
    // no half-printed document.
    std::optional<Invoice> invoice = readInvoice(entry);
    if (!invoice) {
        showFileError();
        return false;
    }
    // The header the view has shown is the one printed.
    invoice->header = header;

    clearWorkArea();
    preparePrinter();
    namePrintout("faktura-" + entry.substr(0, entry.find('.')) + "-" + fullYearText(entrySuffix(entry)));
    const bool completed = playDocument(invoiceDocument(settings, entry, *invoice, systemClock().now()));
    endPrintout();
    return completed;
}

}  // namespace fakturace
