#include "invoices/NewInvoice.h"

#include "invoices/Browser.h"
#include "invoices/InvoiceFile.h"
#include "invoices/Period.h"
#include "screen/Kit.h"

namespace fakturace {

void newInvoice(const BrowserOperations& browserOperations) {
    std::string suffix = periodSuffix(askPeriod());
    // The number is claimed before the first question, so no other invoice
    // can be given it; the file itself is made only after the last answer.
    auto writer = NewInvoiceWriter::createFirstFree(suffix);
    if (!writer) {
        showFileError();
        clearWorkArea();
        return;
    }
    // The answers are held and the fifteen lines put in place as one whole
    // file: an invoice is complete or not there, also after a kill.
    bool written = true;
    for (const std::string& line : headerLines(askInvoiceHeader()))
        written = written && writer->writeLine(line);
    if (!written || !writer->finish()) {
        showFileError();
        clearWorkArea();
        return;
    }
    browseInvoicesAt(browserOperations, suffix, writer->entry());
    clearWorkArea();
}

}  // namespace fakturace
