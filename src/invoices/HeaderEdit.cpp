#include "invoices/HeaderEdit.h"

#include <optional>

#include "invoices/InvoiceFile.h"
#include "invoices/InvoiceQuestions.h"
#include "invoices/ScratchRewrite.h"
#include "platform/Files.h"
#include "screen/Kit.h"

namespace fakturace {

void editInvoiceHeader(const std::string& entry) {
    std::string scratch = scratchPath(kHeaderScratch);
    if (!replaceFile(scratch, "").ok()) {
        showFileError();
        return;
    }
    clearWorkArea();
    // The old item lines are kept; an invoice that cannot be read is not
    // asked about, so no answers are typed in vain and no invoice is made up.
    std::optional<Invoice> old = readInvoice(entry);
    if (!old) {
        removeFile(scratch);
        showFileError();
        return;
    }
    const Invoice edited{askInvoiceHeader(), old->itemLines};
    // The answers would be lost without a word: tell the operator.
    if (!rewriteThroughScratch(entry, scratch, edited))
        showFileError();
}

}  // namespace fakturace
