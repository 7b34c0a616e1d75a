// An invoice with its catalogue and settings, all of any content, is read
// and priced without a crash. The input is split at the byte 0x1E: first
// the settings file, then the invoice file, then catalogue item files, each
// its file name, a LF and its content.
//
// Properties: the priced invoice and the year's walk agree on every sum;
// every priced line is counted once and keeps its place; the amount without
// VAT never exceeds the amount with it; the tax figures, when there are
// any, add up (base + VAT = gross per rate, the rates to the amount due, the
// document lines of a rate to its gross); a rewritten invoice reads back the
// same and its file holds exactly the invoice's text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueItem.h"
#include "invoices/InvoiceFile.h"
#include "invoices/Pricing.h"
#include "invoices/TaxFigures.h"
#include "settings/FirmSettings.h"
#include "settings/SettingsFile.h"
#include "platform/Paths.h"

using namespace fakturace;

namespace {

constexpr char kSeparator = '\x1E';
constexpr std::size_t kMaxItemFiles = 8;
const char* const kEntry = "0.026";

std::int64_t magnitude(std::int32_t v) { return std::llabs(static_cast<long long>(v)); }

void writeCatalogue(const std::vector<std::string_view>& sections) {
    emptyDirectory(kCatalogueDirectory);
    for (std::size_t i = 2; i < sections.size() && i < 2 + kMaxItemFiles; ++i) {
        std::string_view s = sections[i];
        std::size_t lf = s.find('\n');
        if (lf == std::string_view::npos)
            continue;
        std::string name(s.substr(0, lf));
        if (name.empty() || name.size() > 100 || name.find('\0') != std::string::npos || !isPlainFileName(name))
            continue;
        writeBytes(std::string(kCatalogueDirectory) + "/" + name, s.substr(lf + 1));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterScratchStartDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> sections = splitSections(input, kSeparator);

    FirmSettings settings;
    readSettings(sections[0], settings);
    writeBytes(invoiceEntryPath(kEntry), sections.size() > 1 ? sections[1] : std::string_view{});
    writeCatalogue(sections);

    const auto invoice = readInvoice(kEntry);
    FUZZ_CHECK(invoice.has_value());

    const Catalogue catalogue = readCatalogue();
    const PricedInvoice priced = priceInvoice(settings, *invoice, catalogue);
    const InvoiceTotals& t = priced.totals;
    const InvoiceHeader& h = invoice->header;

    // The year's walk over the same lines, then the header step.
    InvoiceTotals walked;
    const std::vector<std::string_view> views(invoice->itemLines.begin(), invoice->itemLines.end());
    sumInvoiceLines(settings, walked, views, h.delivery, catalogue);
    FUZZ_CHECK(walked.serviceSum == t.serviceSum && walked.productSum == t.productSum);
    FUZZ_CHECK(walked.serviceLines == t.serviceLines && walked.productLines == t.productLines);
    applyDiscounts(settings, walked, h.discountClass, h.payment, h.delivery);
    FUZZ_CHECK(walked == t);

    FUZZ_CHECK(priced.lines.size() == static_cast<std::size_t>(t.serviceLines) + t.productLines);
    std::int64_t lastPosition = 0;
    for (const PricedLine& row : priced.lines) {
        FUZZ_CHECK(row.position > lastPosition);
        FUZZ_CHECK(row.position <= static_cast<std::int64_t>(invoice->itemLines.size()));
        lastPosition = row.position;
        FUZZ_CHECK(row.vatRate == (row.isService ? settings.DPH1 : settings.DPH2));
        FUZZ_CHECK(magnitude(netOfVat(row.grossAmount, row.vatRate)) <= magnitude(row.grossAmount));
        FUZZ_CHECK(row.perUnit || row.unitName.empty());
    }

    if (const auto tax = taxFigures(settings, priced, 2026)) {
        FUZZ_CHECK(!priced.clamped);
        FUZZ_CHECK(tax->gross == std::int64_t{amountDue(t)} * 100);
        std::int64_t base = 0, vat = 0;
        for (const VatRow& row : tax->recap) {
            FUZZ_CHECK(row.base + row.vat == row.gross);
            std::int64_t lines = 0;
            for (const DocumentLine& line : tax->lines)
                if (line.rate == row.rate)
                    lines += line.gross;
            FUZZ_CHECK(lines == row.gross);
            base += row.base;
            vat += row.vat;
        }
        FUZZ_CHECK(base == tax->base && vat == tax->vat && base + vat == tax->gross);
    }

    // Rewriting (as a header edit or a deletion does) keeps what was read.
    FUZZ_CHECK(rewriteInvoice(kEntry, *invoice).ok());
    FUZZ_CHECK(readBytes(invoiceEntryPath(kEntry)) == invoiceText(*invoice));
    const auto reread = readInvoice(kEntry);
    FUZZ_CHECK(reread.has_value() && *reread == *invoice);
    return 0;
}
