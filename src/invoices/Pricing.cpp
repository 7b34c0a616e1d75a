#include "invoices/Pricing.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "core/Numbers.h"
#include "core/Terms.h"

namespace fakturace {

namespace {

constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

// nearest(x) as a wide integer. Every x here is a few times a 32-bit value
// at most; the clamp only keeps the conversion defined.
std::int64_t nearestWide(double x) {
    constexpr double kLimit = 9.0e18;
    return static_cast<std::int64_t>(std::clamp(roundHalfEven(x), -kLimit, kLimit));
}

// The arithmetic of one walk: every sum and product saturated to the 32-bit
// range, and a note of whether that ever took effect.
struct Arithmetic {
    bool clamped = false;

    std::int32_t saturate(std::int64_t v) {
        if (v < kMin32 || v > kMax32) {
            clamped = true;
            return static_cast<std::int32_t>(v < kMin32 ? kMin32 : kMax32);
        }
        return static_cast<std::int32_t>(v);
    }
    void addTo(std::int32_t& sum, std::int64_t amount) { sum = saturate(static_cast<std::int64_t>(sum) + amount); }
    std::int32_t times(std::int64_t a, std::int64_t b) { return saturate(a * b); }
    // t - nearest(t * (percent / 100)): one discount step.
    std::int32_t discounted(std::int32_t t, int percent) {
        return saturate(t - nearestWide(t * (percent / 100.0)));
    }
};

void countLine(std::uint32_t& lines) {
    if (lines < std::numeric_limits<std::uint32_t>::max())
        ++lines;
}

// Characters up to the next comma (consumed, not kept) or to the end of the line.
std::string_view takeField(std::string_view& rest) {
    std::size_t comma = rest.find(',');
    std::string_view field = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    return field;
}

int materialPiecePrice(const FirmSettings& s, const ItemTerms& terms) {
    switch (terms.material) {
    case ItemTerms::Material::own: return terms.ownMaterialPrice;
    case ItemTerms::Material::diskette: return s.MATERIALDISK;
    case ItemTerms::Material::cd: return s.MATERIALCD;
    case ItemTerms::Material::audioCassette: return s.MATERIALAKAZETA;
    case ItemTerms::Material::videoCassette: return s.MATERIALVKAZETA;
    case ItemTerms::Material::record: return s.MATERIALGRAMO;
    default: return 0;
    }
}

int postage(const FirmSettings& s, const ItemTerms& terms) {
    switch (terms.material) {
    case ItemTerms::Material::diskette: return s.POSTDISKETA;
    case ItemTerms::Material::cd: return s.CDDVD;
    case ItemTerms::Material::audioCassette: return s.OSTATNI;
    case ItemTerms::Material::videoCassette: return s.VIDEOKAZETA;
    case ItemTerms::Material::record: return s.GRAMODESKA;
    default: return 0;
    }
}

int pieceDiscountPercent(const FirmSettings& s, std::int32_t count) {
    if (count >= 0 && count <= 9)
        return 0;
    if (count >= 10 && count <= 29)
        return s.K10KUSU;
    if (count >= 30 && count <= 69)
        return s.K30KUSU;
    return s.K70KUSU;  // 70 and more, or below 0
}

int volumeDiscountPercent(const FirmSettings& s, std::int32_t t) {
    if (t >= 0 && t <= 999)
        return 0;
    if (t >= 1000 && t <= 4999)
        return s.K1TISIC;
    if (t >= 5000 && t <= 8999)
        return s.K5TISIC;
    if (t >= 9000 && t <= 14999)
        return s.K9TISIC;
    if (t >= 15000 && t <= 29999)
        return s.K15TISIC;
    return s.K30TISIC;  // 30000 and more, or below 0
}

int classDiscountPercent(const FirmSettings& s, std::string_view discountClass) {
    if (discountClass == kDiscountDisabilityCard)
        return s.ZTPSLEVA;
    if (discountClass == kDiscountStudents)
        return s.SKOLA;
    if (discountClass == kDiscountConservationists)
        return s.PRIRODA;
    return 0;
}

// Gross amount of a service: per unit nearest(P * (Q / U)), otherwise Q * P.
// A per-unit item without a usable unit count (0, or not a number) has no
// price per unit; its line is priced at 0 and still counted and listed, so
// the operator sees the zero.
std::int32_t serviceGross(Arithmetic& a, const ItemTerms& terms, std::int32_t quantity) {
    if (!terms.perUnit)
        return a.times(quantity, terms.price);
    if (terms.unitCount == 0)
        return 0;
    return a.saturate(nearestWide(terms.price * (static_cast<double>(quantity) / terms.unitCount)));
}

// What one line adds up to, before anything is copied of it: a year's sums
// need no more.
struct LineAmount {
    std::string_view quantityText;  // as stored
    std::int32_t grossAmount = 0;
    std::uint8_t vatRate = 0;
    std::int64_t materialPostage = 0;  // what the line added to materialPostage
};

LineAmount priceService(const FirmSettings& s, Arithmetic& a, InvoiceTotals& totals, const ItemTerms& terms,
                        std::string_view rest, std::string_view delivery) {
    countLine(totals.serviceLines);
    std::string_view materialFlag = takeField(rest);
    std::string_view quantityText = takeField(rest);
    std::int32_t quantity = textToNumber(quantityText);

    LineAmount line{quantityText, serviceGross(a, terms, quantity), s.DPH1, 0};
    a.addTo(totals.serviceSum, line.grossAmount);

    if (materialFlag == "0") {
        const std::int32_t material = a.times(quantity, materialPiecePrice(s, terms));
        a.addTo(totals.materialPostage, material);
        line.materialPostage += material;
    }
    if (terms.material != ItemTerms::Material::none && delivery != kDeliveryInPerson) {
        a.addTo(totals.materialPostage, postage(s, terms));
        line.materialPostage += postage(s, terms);
    }
    return line;
}

LineAmount priceProduct(const FirmSettings& s, Arithmetic& a, InvoiceTotals& totals, const ItemTerms& terms,
                        std::string_view rest) {
    countLine(totals.productLines);
    std::string_view countText = rest.substr(0, 30);
    std::int32_t count = textToNumber(countText);

    std::int32_t t = a.times(count, terms.price);
    // Every copy goes out on one of the firm's CDs with one CD's postage,
    // whatever the delivery, the licence and the CD count.
    const std::int32_t material = a.times(count, s.MATERIALCD);
    const std::int32_t post = a.times(count, s.CDDVD);
    a.addTo(totals.materialPostage, material);
    a.addTo(totals.materialPostage, post);
    if (!terms.freeware)
        t = a.discounted(t, pieceDiscountPercent(s, count));
    a.addTo(totals.productSum, t);
    return {countText, t, s.DPH2, std::int64_t{material} + post};
}

// Prices one item line of `terms` (`rest` is the line after the item's
// name) into the totals; nothing for an item of neither kind.
std::optional<LineAmount> priceLine(const FirmSettings& s, Arithmetic& a, InvoiceTotals& totals,
                                    const ItemTerms& terms, std::string_view rest, std::string_view delivery) {
    if (terms.kind == ItemTerms::Kind::service)
        return priceService(s, a, totals, terms, rest, delivery);
    if (terms.kind == ItemTerms::Kind::product)
        return priceProduct(s, a, totals, terms, rest);
    return std::nullopt;
}

// The header step; returns the fees it added to materialPostage.
std::int64_t applyHeaderStep(const FirmSettings& s, Arithmetic& a, InvoiceTotals& totals,
                             std::string_view discountClass, std::string_view payment, std::string_view delivery) {
    std::int32_t t = a.saturate(static_cast<std::int64_t>(totals.serviceSum) + totals.productSum);
    t = a.discounted(t, classDiscountPercent(s, discountClass));
    t = a.discounted(t, volumeDiscountPercent(s, t));
    if (payment == kPaymentInAdvance || payment == kPaymentTransferInAdvance)
        t = a.discounted(t, s.PLATBAPREDEM);
    totals.discountedTotal = t;

    std::int64_t fees = 0;
    if (delivery == kDeliveryByPost) {
        a.addTo(totals.materialPostage, s.DOBIRKA);
        fees += s.DOBIRKA;
    }
    if (payment == kPaymentTransfer || payment == kPaymentTransferInAdvance) {
        a.addTo(totals.materialPostage, s.VYBERUCET);
        fees += s.VYBERUCET;
    }
    return fees;
}

}  // namespace

void resetTotals(InvoiceTotals& totals) { totals = InvoiceTotals{}; }

PricedInvoice priceInvoice(const FirmSettings& settings, const Invoice& invoice, const Catalogue& catalogue) {
    PricedInvoice priced;
    priced.header = invoice.header;
    const InvoiceHeader& h = priced.header;
    Arithmetic a;
    std::int64_t position = 0;
    // Each item line is taken alone, so a damaged line without its comma
    // cannot swallow the line after it.
    for (const std::string& text : invoice.itemLines) {
        ++position;
        std::string_view rest = text;
        const std::string_view itemFile = takeField(rest);
        const Catalogue::Found found = catalogue.find(itemFile);
        if (!found)
            continue;
        const std::optional<LineAmount> amount =
            priceLine(settings, a, priced.totals, *found.terms, rest, h.delivery);
        if (!amount)
            continue;
        PricedLine line;
        line.position = position;
        line.itemFile = std::string(itemFile);
        line.isService = found.terms->kind == ItemTerms::Kind::service;
        line.itemName = found.item->itemName;
        line.quantityText = std::string(amount->quantityText);
        line.perUnit = line.isService && found.terms->perUnit;
        if (line.perUnit)
            line.unitName = found.item->unitName;
        line.grossAmount = amount->grossAmount;
        line.vatRate = amount->vatRate;
        line.materialPostage = amount->materialPostage;
        priced.lines.push_back(std::move(line));
    }
    priced.fees = applyHeaderStep(settings, a, priced.totals, h.discountClass, h.payment, h.delivery);
    // The amount due is one more sum that may saturate.
    a.saturate(static_cast<std::int64_t>(priced.totals.discountedTotal) + priced.totals.materialPostage);
    priced.clamped = a.clamped;
    return priced;
}

void sumInvoiceLines(const FirmSettings& settings, InvoiceTotals& totals,
                     std::span<const std::string_view> itemLines, std::string_view delivery,
                     const Catalogue& catalogue) {
    Arithmetic a;
    for (std::string_view text : itemLines) {
        std::string_view rest = text;
        const Catalogue::Found found = catalogue.find(takeField(rest));
        if (found)
            priceLine(settings, a, totals, *found.terms, rest, delivery);
    }
}

void applyDiscounts(const FirmSettings& s, InvoiceTotals& totals, std::string_view discountClass,
                    std::string_view payment, std::string_view delivery) {
    Arithmetic a;
    applyHeaderStep(s, a, totals, discountClass, payment, delivery);
}

std::int32_t netOfVat(std::int32_t gross, std::uint8_t vatRate) {
    double divisor = (vatRate + 100) / 100.0;
    // The divisor is at least 1, so the result stays within the 32-bit range.
    return static_cast<std::int32_t>(std::clamp(nearestWide(gross / divisor), kMin32, kMax32));
}

std::int32_t amountDue(const InvoiceTotals& totals) {
    return static_cast<std::int32_t>(
        std::clamp(static_cast<std::int64_t>(totals.discountedTotal) + totals.materialPostage, kMin32, kMax32));
}

}  // namespace fakturace
