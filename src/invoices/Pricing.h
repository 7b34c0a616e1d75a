#pragma once
// Invoice pricing. An invoice stores no money: every amount is computed
// afresh from its item lines, the catalogue item files they name and the
// firm's settings. Two steps: the line walk (sumInvoiceLines) prices the item
// lines into InvoiceTotals, the header step (applyDiscounts) turns the sums
// into the discounted total and adds the payment and delivery fees.
//
// Money is whole Kc in signed 32-bit integers. Every product and sum is
// computed wide and saturated to the signed 32-bit range, so absurd
// quantities or prices give the largest (or smallest) amount instead of a
// wrapped one. Every computed share is rounded to the nearest whole Kc at
// once, exact halves to the even neighbour.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <span>
#include <vector>

#include "catalogue/CatalogueItem.h"
#include "core/NameIndex.h"
#include "platform/Files.h"
#include "settings/FirmSettings.h"

namespace fakturace {

// Accumulators of one reset: one invoice, or all invoices of a year.
struct InvoiceTotals {
    std::int32_t serviceSum = 0;       // gross amounts of the service lines
    std::int32_t productSum = 0;       // gross amounts of the product lines after piece discounts
    std::int32_t materialPostage = 0;  // materials, postage, cash-on-delivery and transfer fees
    // Lines counted; 32 bits so that a year of many invoices never wraps.
    std::uint32_t serviceLines = 0;
    std::uint32_t productLines = 0;
    std::int32_t discountedTotal = 0;  // set by applyDiscounts

    bool operator==(const InvoiceTotals&) const = default;
};

// One priced item line, as handed to a row writer.
struct PricedLine {
    // Place of the line among the invoice's item lines, from 1, counting every
    // item line, also those that could not be priced: the number a deletion
    // counts.
    std::int64_t position = 0;
    std::string itemFile;  // the catalogue file name the line names
    bool isService = false;
    std::string itemName;
    std::string quantityText;      // the quantity (service) or count (product) exactly as stored
    bool perUnit = false;          // service priced "CENA ZA JEDNOTKU"
    std::string unitName;          // the unit when perUnit, else empty
    std::int32_t grossAmount = 0;  // with VAT; products after their piece discount
    std::uint8_t vatRate = 0;      // DPH1 for services, DPH2 for products

    bool operator==(const PricedLine&) const = default;
};

// What the walk does with each priced line besides adding it up.
enum class LineOutput { none, screenList, printRows };

// Receives each priced line (the line editor's listRow, the printout's printRow).
using RowWriter = std::function<void(const PricedLine&)>;

// The texts of a catalogue item that the pricing tests, read once: which
// kind and material it names, and its numbers.
struct ItemTerms {
    enum class Kind { service, product, other };
    // "ZADNY MATERIAL" is none; a text of no known material is other.
    enum class Material { own, diskette, cd, audioCassette, videoCassette, record, none, other };
    Kind kind = Kind::other;
    Material material = Material::other;
    bool perUnit = false;   // "CENA ZA JEDNOTKU"
    bool freeware = false;  // licence "FREEWARE"
    std::int32_t price = 0;
    std::int32_t unitCount = 0;
    std::int32_t ownMaterialPrice = 0;
};

ItemTerms itemTerms(const CatalogueItem& item);

// Catalogue items read once and kept, for a caller that walks many invoices
// (the annual statement). A file that cannot be read is remembered as such.
// Items are looked up by the file name exactly as the invoice line gives it;
// NABIDKA is listed once, at the first lookup, and that listing finds every
// name without regard to letter case.
class CatalogueCache {
public:
    // The item of the file in NABIDKA, read on first use; nothing when it
    // cannot be read or the name is not a plain file name.
    const std::optional<CatalogueItem>& item(std::string_view itemFile);
    // The item with its terms, read on first use the same way; item is null
    // when the file cannot be read. Valid until the next lookup.
    struct Found {
        const CatalogueItem* item = nullptr;
        const ItemTerms* terms = nullptr;
    };
    Found find(std::string_view itemFile);
    // How many item file names it holds (read, or found unreadable).
    std::size_t size() const { return items_.size(); }

private:
    std::size_t indexOf(std::string_view itemFile);
    std::optional<CatalogueItem> read(std::string_view itemFile);

    // Names to places in the stores below, looked up by a view of the
    // invoice line without a copy of the name. A year's statement looks up
    // every line of the year here.
    NameIndex index_;
    std::vector<std::string> names_;
    // The terms lie close together, as the walk needs only them; the items
    // stay where they were made.
    std::vector<ItemTerms> terms_;
    std::deque<std::optional<CatalogueItem>> items_;
    std::optional<DirectoryListing> listing_;
};

// Sets every field of the totals to 0.
void resetTotals(InvoiceTotals& totals);

// The firm's settings come in as `settings`; nothing here reads them from
// anywhere else.
//
// Walks the item lines from the current position of `itemLines` (the line
// after the fifteen header lines) to the end and adds them to `totals`.
// `delivery` is the invoice's delivery text. Two layouts are read:
// "itemFile,count" (a product item) and "itemFile,materialFlag,quantity,"
// (a service item); which one applies is the kind of the catalogue item.
// A line whose item file cannot be read, or whose kind is neither "SLUZBA"
// nor "PRODUKT", is skipped whole. With screenList or printRows each priced
// line goes to `writeRow` in file order, before the next line is read.
// With `cache` each item file is read at most once; without it the file is
// read for every line.
void sumInvoiceLines(const FirmSettings& settings, InvoiceTotals& totals, TextLines& itemLines,
                     std::string_view delivery, LineOutput output = LineOutput::none,
                     const RowWriter& writeRow = {}, CatalogueCache* cache = nullptr);

// The same walk, without row output, over item lines already split (views
// into an invoice file's content), each catalogue file read through `cache`.
void sumInvoiceLines(const FirmSettings& settings, InvoiceTotals& totals,
                     std::span<const std::string_view> itemLines, std::string_view delivery, CatalogueCache& cache);

// The header step, once after the walks of one reset: class, volume and
// advance-payment discounts compounding in that order give discountedTotal;
// the cash-on-delivery and transfer fees go to materialPostage (also for an
// invoice without lines). serviceSum and productSum stay as they were.
void applyDiscounts(const FirmSettings& settings, InvoiceTotals& totals, std::string_view discountClass,
                    std::string_view payment, std::string_view delivery);

// The amount without VAT of a gross amount at a VAT rate in percent.
std::int32_t netOfVat(std::int32_t gross, std::uint8_t vatRate);

// What the customer pays: discountedTotal + materialPostage (saturated).
std::int32_t amountDue(const InvoiceTotals& totals);

}  // namespace fakturace
