#include "invoices/InvoicePrintout.h"

#include "printer/Printer.h"
#include "screen/Kit.h"

// Work in progress: the layout follows; for now the printout only frames a job.
bool printInvoice(const std::string& entry, const InvoiceHeader& header) {
    (void)entry;
    (void)header;
    clearWorkArea();
    preparePrinter();
    clearWorkArea();
    endPrintout();
    return true;
}
