// An invoice with its catalogue and settings, all of any content, is read
// and priced without a crash. The input is split at the byte 0x1E: first
// the settings file, then the invoice file, then catalogue item files, each
// its file name, a LF and its content.
//
// Properties: the catalogue cache never changes a result; every priced
// line is counted once and keeps its place; the amount without VAT never
// exceeds the amount with it; a rewritten invoice reads back the same and
// its file holds exactly the invoice's text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "catalogue/CatalogueItem.h"
#include "invoices/InvoiceFile.h"
#include "invoices/Pricing.h"
#include "settings/FirmSettings.h"
#include "settings/SettingsFile.h"

using namespace fakturace;

namespace {

constexpr char kSeparator = '\x1E';
constexpr std::size_t kMaxItemFiles = 8;
const char* const kEntry = "0.026";

struct Walk {
    InvoiceTotals totals;
    std::vector<PricedLine> rows;
};

Walk walk(const FirmSettings& settings, const Invoice& invoice, CatalogueCache* cache) {
    Walk w;
    TextLines items = invoice.items();
    sumInvoiceLines(
        settings, w.totals, items, invoice.header.delivery, LineOutput::printRows,
        [&w](const PricedLine& line) { w.rows.push_back(line); }, cache);
    return w;
}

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

    Walk plain = walk(settings, *invoice, nullptr);
    CatalogueCache cache;
    Walk cached = walk(settings, *invoice, &cache);
    FUZZ_CHECK(plain.totals == cached.totals);
    FUZZ_CHECK(plain.rows == cached.rows);
    FUZZ_CHECK(cache.size() <= invoice->itemLines.size());

    const InvoiceTotals& t = plain.totals;
    FUZZ_CHECK(plain.rows.size() == static_cast<std::size_t>(t.serviceLines) + t.productLines);
    std::int64_t lastPosition = 0;
    for (const PricedLine& row : plain.rows) {
        FUZZ_CHECK(row.position > lastPosition);
        FUZZ_CHECK(row.position <= static_cast<std::int64_t>(invoice->itemLines.size()));
        lastPosition = row.position;
        FUZZ_CHECK(row.vatRate == (row.isService ? settings.DPH1 : settings.DPH2));
        FUZZ_CHECK(magnitude(netOfVat(row.grossAmount, row.vatRate)) <= magnitude(row.grossAmount));
        FUZZ_CHECK(row.perUnit || row.unitName.empty());
    }

    // The header step and the amount due for the same totals.
    InvoiceTotals discounted = plain.totals;
    const InvoiceHeader& h = invoice->header;
    applyDiscounts(settings, discounted, h.discountClass, h.payment, h.delivery);
    FUZZ_CHECK(discounted.serviceSum == t.serviceSum && discounted.productSum == t.productSum);
    FUZZ_CHECK(discounted.serviceLines == t.serviceLines && discounted.productLines == t.productLines);
    (void)amountDue(discounted);

    // Rewriting (as a header edit or a deletion does) keeps what was read.
    FUZZ_CHECK(rewriteInvoice(kEntry, *invoice).ok());
    FUZZ_CHECK(readBytes(invoiceEntryPath(kEntry)) == invoiceText(*invoice));
    const auto reread = readInvoice(kEntry);
    FUZZ_CHECK(reread.has_value() && *reread == *invoice);
    return 0;
}
