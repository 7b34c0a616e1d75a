#include "invoices/Pricing.h"

#include <algorithm>
#include <limits>

#include "core/Numbers.h"
#include "core/Terms.h"

namespace {

constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

std::int32_t saturate(std::int64_t v) { return static_cast<std::int32_t>(std::clamp(v, kMin32, kMax32)); }

// nearest(x) as a wide integer. Every x here is a few times a 32-bit value
// at most; the clamp only keeps the conversion defined.
std::int64_t nearestWide(double x) {
    constexpr double kLimit = 9.0e18;
    return static_cast<std::int64_t>(std::clamp(roundHalfEven(x), -kLimit, kLimit));
}

void addTo(std::int32_t& sum, std::int64_t amount) { sum = saturate(static_cast<std::int64_t>(sum) + amount); }

void countLine(std::uint32_t& lines) {
    if (lines < std::numeric_limits<std::uint32_t>::max())
        ++lines;
}

std::int32_t times(std::int64_t a, std::int64_t b) { return saturate(a * b); }

// t - nearest(t * (percent / 100)): one discount step.
std::int32_t discounted(std::int32_t t, int percent) {
    return saturate(t - nearestWide(t * (percent / 100.0)));
}

// Characters up to the next comma (consumed, not kept) or to the end of the line.
std::string_view takeField(std::string_view& rest) {
    std::size_t comma = rest.find(',');
    std::string_view field = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    return field;
}

int materialPiecePrice(const FirmSettings& s, const CatalogueItem& item) {
    const std::string& kind = item.materialKind;
    if (kind == kMaterialOwn)
        return textToNumber(item.ownMaterialPrice);
    if (kind == kMaterialDiskette)
        return s.MATERIALDISK;
    if (kind == kMaterialCd)
        return s.MATERIALCD;
    if (kind == kMaterialAudioCassette)
        return s.MATERIALAKAZETA;
    if (kind == kMaterialVideoCassette)
        return s.MATERIALVKAZETA;
    if (kind == kMaterialRecord)
        return s.MATERIALGRAMO;
    return 0;
}

int postage(const FirmSettings& s, const std::string& materialKind) {
    if (materialKind == kMaterialDiskette)
        return s.POSTDISKETA;
    if (materialKind == kMaterialCd)
        return s.CDDVD;
    if (materialKind == kMaterialAudioCassette)
        return s.OSTATNI;
    if (materialKind == kMaterialVideoCassette)
        return s.VIDEOKAZETA;
    if (materialKind == kMaterialRecord)
        return s.GRAMODESKA;
    return 0;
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
std::int32_t serviceGross(const CatalogueItem& item, std::int32_t quantity) {
    std::int32_t price = textToNumber(item.price);
    if (!item.isPerUnit())
        return times(quantity, price);
    std::int32_t units = textToNumber(item.unitCount);
    if (units == 0)
        return 0;
    return saturate(nearestWide(price * (static_cast<double>(quantity) / units)));
}

PricedLine priceService(const FirmSettings& s, InvoiceTotals& totals, const CatalogueItem& item,
                        std::string_view rest, std::string_view delivery) {
    countLine(totals.serviceLines);
    std::string_view materialFlag = takeField(rest);
    std::string_view quantityText = takeField(rest);
    std::int32_t quantity = textToNumber(quantityText);

    PricedLine line;
    line.isService = true;
    line.quantityText = std::string(quantityText);
    line.perUnit = item.isPerUnit();
    if (line.perUnit)
        line.unitName = item.unitName;
    line.grossAmount = serviceGross(item, quantity);
    line.vatRate = s.DPH1;
    addTo(totals.serviceSum, line.grossAmount);

    if (materialFlag == "0")
        addTo(totals.materialPostage, times(quantity, materialPiecePrice(s, item)));
    if (item.materialKind != kMaterialNone && delivery != kDeliveryInPerson)
        addTo(totals.materialPostage, postage(s, item.materialKind));
    return line;
}

PricedLine priceProduct(const FirmSettings& s, InvoiceTotals& totals, const CatalogueItem& item,
                        std::string_view rest) {
    countLine(totals.productLines);
    std::string_view countText = rest.substr(0, 30);
    std::int32_t count = textToNumber(countText);

    std::int32_t t = times(count, textToNumber(item.price));
    // Every copy goes out on one of the firm's CDs with one CD's postage,
    // whatever the delivery, the licence and the CD count.
    addTo(totals.materialPostage, times(count, s.MATERIALCD));
    addTo(totals.materialPostage, times(count, s.CDDVD));
    if (item.licence != kLicenceFreeware)
        t = discounted(t, pieceDiscountPercent(s, count));
    addTo(totals.productSum, t);

    PricedLine line;
    line.isService = false;
    line.quantityText = std::string(countText);
    line.grossAmount = t;
    line.vatRate = s.DPH2;
    return line;
}

std::optional<CatalogueItem> readItem(const std::string& itemFile) {
    // Names from invoice lines stay inside NABIDKA.
    if (!isPlainFileName(itemFile))
        return std::nullopt;
    return readCatalogueItem(itemFile);
}

}  // namespace

const std::optional<CatalogueItem>& CatalogueCache::item(const std::string& itemFile) {
    auto found = items_.find(itemFile);
    if (found == items_.end())
        found = items_.emplace(itemFile, readItem(itemFile)).first;
    return found->second;
}

void resetTotals(InvoiceTotals& totals) { totals = InvoiceTotals{}; }

void sumInvoiceLines(const FirmSettings& settings, InvoiceTotals& totals, TextLines& itemLines,
                     std::string_view delivery, LineOutput output, const RowWriter& writeRow, CatalogueCache* cache) {
    std::int64_t position = 0;
    while (!itemLines.atEnd()) {
        // Each item line is taken alone, so a damaged line without its comma
        // cannot swallow the line after it.
        const std::string text = itemLines.next();
        ++position;
        std::string_view rest = text;
        std::string itemFile(takeField(rest));

        std::optional<CatalogueItem> uncached;
        const std::optional<CatalogueItem>* item = nullptr;
        if (cache) {
            item = &cache->item(itemFile);
        } else {
            uncached = readItem(itemFile);
            item = &uncached;
        }
        if (!*item)
            continue;

        PricedLine line;
        if ((*item)->isService())
            line = priceService(settings, totals, **item, rest, delivery);
        else if ((*item)->isProduct())
            line = priceProduct(settings, totals, **item, rest);
        else
            continue;
        line.position = position;
        line.itemFile = std::move(itemFile);
        line.itemName = (*item)->itemName;
        if (output != LineOutput::none && writeRow)
            writeRow(line);
    }
}

void applyDiscounts(const FirmSettings& s, InvoiceTotals& totals, std::string_view discountClass,
                    std::string_view payment, std::string_view delivery) {
    std::int32_t t = saturate(static_cast<std::int64_t>(totals.serviceSum) + totals.productSum);
    t = discounted(t, classDiscountPercent(s, discountClass));
    t = discounted(t, volumeDiscountPercent(s, t));
    if (payment == kPaymentInAdvance || payment == kPaymentTransferInAdvance)
        t = discounted(t, s.PLATBAPREDEM);
    totals.discountedTotal = t;

    if (delivery == kDeliveryByPost)
        addTo(totals.materialPostage, s.DOBIRKA);
    if (payment == kPaymentTransfer || payment == kPaymentTransferInAdvance)
        addTo(totals.materialPostage, s.VYBERUCET);
}

std::int32_t netOfVat(std::int32_t gross, std::uint8_t vatRate) {
    double divisor = (vatRate + 100) / 100.0;
    // The divisor is at least 1, so the result stays within the 32-bit range.
    return saturate(nearestWide(gross / divisor));
}

std::int32_t amountDue(const InvoiceTotals& totals) {
    return saturate(static_cast<std::int64_t>(totals.discountedTotal) + totals.materialPostage);
}
