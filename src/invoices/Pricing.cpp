#include "invoices/Pricing.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "core/Numbers.h"
#include "core/Terms.h"

namespace fakturace {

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
std::int32_t discounted(std::int32_t t, int percent) { return saturate(t - nearestWide(t * (percent / 100.0))); }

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
std::int32_t serviceGross(const ItemTerms& terms, std::int32_t quantity) {
    if (!terms.perUnit)
        return times(quantity, terms.price);
    if (terms.unitCount == 0)
        return 0;
    return saturate(nearestWide(terms.price * (static_cast<double>(quantity) / terms.unitCount)));
}

// What one line adds up to, before any row is made of it: the walk of a
// year's sums needs no more, so nothing here copies a text.
struct LineAmount {
    std::string_view quantityText;  // as stored
    std::int32_t grossAmount = 0;
    std::uint8_t vatRate = 0;
};

LineAmount priceService(const FirmSettings& s, InvoiceTotals& totals, const ItemTerms& terms, std::string_view rest,
                        std::string_view delivery) {
    countLine(totals.serviceLines);
    std::string_view materialFlag = takeField(rest);
    std::string_view quantityText = takeField(rest);
    std::int32_t quantity = textToNumber(quantityText);

    LineAmount line{quantityText, serviceGross(terms, quantity), s.DPH1};
    addTo(totals.serviceSum, line.grossAmount);

    if (materialFlag == "0")
        addTo(totals.materialPostage, times(quantity, materialPiecePrice(s, terms)));
    if (terms.material != ItemTerms::Material::none && delivery != kDeliveryInPerson)
        addTo(totals.materialPostage, postage(s, terms));
    return line;
}

LineAmount priceProduct(const FirmSettings& s, InvoiceTotals& totals, const ItemTerms& terms,
                        std::string_view rest) {
    countLine(totals.productLines);
    std::string_view countText = rest.substr(0, 30);
    std::int32_t count = textToNumber(countText);

    std::int32_t t = times(count, terms.price);
    // Every copy goes out on one of the firm's CDs with one CD's postage,
    // whatever the delivery, the licence and the CD count.
    addTo(totals.materialPostage, times(count, s.MATERIALCD));
    addTo(totals.materialPostage, times(count, s.CDDVD));
    if (!terms.freeware)
        t = discounted(t, pieceDiscountPercent(s, count));
    addTo(totals.productSum, t);
    return {countText, t, s.DPH2};
}

std::optional<CatalogueItem> readItem(const std::string& itemFile) {
    // Names from invoice lines stay inside NABIDKA.
    if (!isPlainFileName(itemFile))
        return std::nullopt;
    return readCatalogueItem(itemFile);
}

}  // namespace

std::size_t CatalogueCache::indexOf(std::string_view itemFile) {
    const std::size_t hash = NameIndex::hashOf(itemFile);
    const std::size_t known =
        index_.find(itemFile, hash, [this](std::size_t i) -> const std::string& { return names_[i]; });
    if (known != NameIndex::npos)
        return known;
    std::optional<CatalogueItem> item = read(itemFile);
    terms_.push_back(item ? itemTerms(*item) : ItemTerms{});
    items_.push_back(std::move(item));
    names_.emplace_back(itemFile);
    index_.insert(hash, names_.size() - 1);
    return names_.size() - 1;
}

CatalogueCache::Found CatalogueCache::find(std::string_view itemFile) {
    const std::size_t i = indexOf(itemFile);
    if (!items_[i])
        return {};
    return {&*items_[i], &terms_[i]};
}

const std::optional<CatalogueItem>& CatalogueCache::item(std::string_view itemFile) {
    return items_[indexOf(itemFile)];
}

std::optional<CatalogueItem> CatalogueCache::read(std::string_view itemFile) {
    // Names from invoice lines stay inside NABIDKA.
    if (!isPlainFileName(itemFile))
        return std::nullopt;
    if (!listing_)
        listing_ = DirectoryListing::read(resolvePath(kCatalogueDirectory));
    const DirectoryListing::Entry* entry = listing_->findFile(itemFile);
    if (!entry)
        return std::nullopt;
    std::string text;
    if (!listing_->readFile(*entry, text))
        return std::nullopt;
    return catalogueItemFromText(text);
}

namespace {

// The material of an item's material word; any other word is "other".
ItemTerms::Material materialOf(std::string_view word) {
    using Material = ItemTerms::Material;
    static constexpr std::pair<std::string_view, Material> kMaterials[] = {
        {kMaterialOwn, Material::own},
        {kMaterialDiskette, Material::diskette},
        {kMaterialCd, Material::cd},
        {kMaterialAudioCassette, Material::audioCassette},
        {kMaterialVideoCassette, Material::videoCassette},
        {kMaterialRecord, Material::record},
        {kMaterialNone, Material::none},
    };
    for (const auto& [text, material] : kMaterials)
        if (word == text)
            return material;
    return Material::other;
}

}  // namespace

ItemTerms itemTerms(const CatalogueItem& item) {
    ItemTerms t;
    t.kind = item.isService()   ? ItemTerms::Kind::service
             : item.isProduct() ? ItemTerms::Kind::product
                                : ItemTerms::Kind::other;
    t.material = materialOf(item.materialKind);
    t.perUnit = item.isPerUnit();
    t.freeware = item.licence == kLicenceFreeware;
    t.price = textToNumber(item.price);
    t.unitCount = textToNumber(item.unitCount);
    t.ownMaterialPrice = textToNumber(item.ownMaterialPrice);
    return t;
}

void resetTotals(InvoiceTotals& totals) { totals = InvoiceTotals{}; }

namespace {

// Prices one item line of `item` (its place among the item lines is
// `position`; `rest` is the line after the item's name) into the totals, and
// hands it to the row writer when there is one.
void priceLine(const FirmSettings& s, InvoiceTotals& totals, std::string_view itemFile, std::string_view rest,
               const CatalogueItem& item, const ItemTerms& terms, std::int64_t position, std::string_view delivery,
               LineOutput output, const RowWriter& writeRow) {
    const bool isService = terms.kind == ItemTerms::Kind::service;
    LineAmount amount;
    if (isService)
        amount = priceService(s, totals, terms, rest, delivery);
    else if (terms.kind == ItemTerms::Kind::product)
        amount = priceProduct(s, totals, terms, rest);
    else
        return;
    // Only a row writer needs the line with its names.
    if (output == LineOutput::none || !writeRow)
        return;
    PricedLine line;
    line.position = position;
    line.itemFile = std::string(itemFile);
    line.isService = isService;
    line.itemName = item.itemName;
    line.quantityText = std::string(amount.quantityText);
    line.perUnit = isService && terms.perUnit;
    if (line.perUnit)
        line.unitName = item.unitName;
    line.grossAmount = amount.grossAmount;
    line.vatRate = amount.vatRate;
    writeRow(line);
}

// Without a cache the item file is read for this one line.
void priceUncachedLine(const FirmSettings& s, InvoiceTotals& totals, std::string_view itemFile,
                       std::string_view rest, std::int64_t position, std::string_view delivery, LineOutput output,
                       const RowWriter& writeRow) {
    const std::optional<CatalogueItem> item = readItem(std::string(itemFile));
    if (item)
        priceLine(s, totals, itemFile, rest, *item, itemTerms(*item), position, delivery, output, writeRow);
}

void priceItemLine(const FirmSettings& s, InvoiceTotals& totals, std::string_view text, std::int64_t position,
                   std::string_view delivery, LineOutput output, const RowWriter& writeRow, CatalogueCache* cache) {
    std::string_view rest = text;
    const std::string_view itemFile = takeField(rest);
    if (!cache) {
        priceUncachedLine(s, totals, itemFile, rest, position, delivery, output, writeRow);
        return;
    }
    const CatalogueCache::Found found = cache->find(itemFile);
    if (found.item)
        priceLine(s, totals, itemFile, rest, *found.item, *found.terms, position, delivery, output, writeRow);
}

}  // namespace

void sumInvoiceLines(const FirmSettings& settings, InvoiceTotals& totals, TextLines& itemLines,
                     std::string_view delivery, LineOutput output, const RowWriter& writeRow,
                     CatalogueCache* cache) {
    std::int64_t position = 0;
    // Each item line is taken alone, so a damaged line without its comma
    // cannot swallow the line after it.
    while (!itemLines.atEnd())
        priceItemLine(settings, totals, itemLines.next(), ++position, delivery, output, writeRow, cache);
}

void sumInvoiceLines(const FirmSettings& settings, InvoiceTotals& totals,
                     std::span<const std::string_view> itemLines, std::string_view delivery,
                     CatalogueCache& cache) {
    std::int64_t position = 0;
    const RowWriter noRows;
    for (std::string_view text : itemLines)
        priceItemLine(settings, totals, text, ++position, delivery, LineOutput::none, noRows, &cache);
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

}  // namespace fakturace
