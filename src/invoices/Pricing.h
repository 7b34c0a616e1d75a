#pragma once
// Invoice pricing. An invoice stores no money: every amount is computed
// afresh from its item lines, the catalogue items they name and the firm's
// settings. priceInvoice prices one invoice into a PricedInvoice, its lines
// and totals, which every output shows; the annual statement walks a year's
// lines with the same line pricing into one set of totals. Nothing here
// reads a file: the catalogue comes in read.
//
// Two steps: the line walk prices the item lines into InvoiceTotals, the
// header step (applyDiscounts) turns the sums into the discounted total and
// adds the payment and delivery fees.
//
// Money is whole Kc in signed 32-bit integers. Every product and sum is
// computed wide and saturated to the signed 32-bit range, so absurd
// quantities or prices give the largest (or smallest) amount instead of a
// wrapped one. Every computed share is rounded to the nearest whole Kc at
// once, exact halves to the even neighbour.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"
#include "invoices/Invoice.h"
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

// One priced item line.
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
    // What the line added to materialPostage: its material and postage.
    std::int64_t materialPostage = 0;

    bool operator==(const PricedLine&) const = default;
};

// One invoice priced: the lines that could be priced, in file order, and the
// totals after the header step.
struct PricedInvoice {
    InvoiceHeader header;
    std::vector<PricedLine> lines;
    InvoiceTotals totals;
    // The cash-on-delivery and transfer fees of the header step, a part of
    // totals.materialPostage.
    std::int64_t fees = 0;
    // A sum or product of the walk or the header step was saturated at the
    // 32-bit range: the totals are the classic documents' figures, but no
    // exact tax figures can be made of them.
    bool clamped = false;
};

// Prices the item lines of `invoice` (two layouts: "itemFile,count" for a
// product item, "itemFile,materialFlag,quantity," for a service item; the
// kind of the catalogue item decides), then the header step of its header.
// A line whose item is not in the catalogue, or whose kind is neither
// "SLUZBA" nor "PRODUKT", is skipped whole (and still counts for the
// positions of the lines after it).
PricedInvoice priceInvoice(const FirmSettings& settings, const Invoice& invoice, const Catalogue& catalogue);

// Adds item lines (views into an invoice file's content) to `totals` with the
// same line pricing, without keeping the lines: the annual statement's walk
// over a year. `delivery` is the invoice's delivery text.
void sumInvoiceLines(const FirmSettings& settings, InvoiceTotals& totals,
                     std::span<const std::string_view> itemLines, std::string_view delivery,
                     const Catalogue& catalogue);

// Sets every field of the totals to 0.
void resetTotals(InvoiceTotals& totals);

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
