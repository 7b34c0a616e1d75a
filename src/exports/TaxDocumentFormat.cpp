#include "exports/TaxDocumentFormat.h"

#include "core/Cp437.h"
#include "invoices/Payment.h"
#include "taxdocument/TaxDocument.h"

namespace fakturace {

const ExportFormat& taxDocumentFormat() {
    static const ExportFormat format = [] {
        ExportFormat f;
        f.option = "--pdf";
        f.summary = "tax documents as PDF, with QR Platba";
        f.fileNamePattern = "doklad-{N}-{YYYY}.pdf";
        f.render = [](const FirmSettings& settings, const ExportedInvoice& invoice) {
            Rendered r;
            if (std::optional<std::string> pdf =
                    taxDocumentPdf(settings, invoice.priced, invoice.figures, invoice.number, invoice.year))
                r.bytes = std::move(*pdf);
            else
                r.error = "the PDF could not be drawn";
            return r;
        };
        f.warnings = [](const FirmSettings& settings) {
            std::vector<std::string> lines;
            if (!czechAccount(settings.FIRMAUCET))
                lines.push_back("FIRMAUCET '" + utf8FromCp437(settings.FIRMAUCET) +
                                "' is not a valid Czech account number; the documents carry no IBAN and no QR "
                                "Platba code");
            return lines;
        };
        return f;
    }();
    return format;
}

}  // namespace fakturace
