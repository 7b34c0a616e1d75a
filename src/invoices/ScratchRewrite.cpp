#include "invoices/ScratchRewrite.h"

#include "invoices/InvoiceFile.h"
#include "platform/Paths.h"
#include "platform/Files.h"

namespace fakturace {

std::string scratchPath(const char* name) { return resolvePath(joinPath(startDirectory(), name)); }

bool rewriteThroughScratch(const std::string& entry, const std::string& scratch, const Invoice& invoice) {
    bool ok = false;
    if (replaceFile(scratch, invoiceText(invoice)).ok())
        if (auto copy = readInvoiceFile(scratch))
            ok = rewriteInvoice(entry, *copy).ok();
    removeFile(scratch);
    return ok;
}

}  // namespace fakturace
