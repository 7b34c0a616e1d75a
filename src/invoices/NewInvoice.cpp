#include "invoices/NewInvoice.h"

#include "invoices/Browser.h"
#include "invoices/InvoiceFile.h"
#include "invoices/Period.h"
#include "screen/Kit.h"

void newInvoice(const BrowserOperations& browserOperations) {
    std::string suffix = periodSuffix(askPeriod());
    // Creating the file takes the number, before the first question, so no
    // other invoice can be given it.
    auto writer = NewInvoiceWriter::createFirstFree(suffix);
    if (!writer) {
        showFileError();
        clearWorkArea();
        return;
    }
    // Every answer is a complete line, written as soon as it is given. A
    // failed write removes the file: an invoice is whole or not there.
    bool written = askInvoiceHeader([&](const std::string& line) { return writer->writeLine(line); });
    if (!written || !writer->finish()) {
        showFileError();
        clearWorkArea();
        return;
    }
    browseInvoicesAt(browserOperations, suffix, writer->entry());
    clearWorkArea();
}
