// The tax figures of one priced invoice: the amount due split by rate into
// base and VAT to the haler, the shares of the discounts and fees, and the
// document lines of the modern outputs.

#include "invoices/TaxFigures.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"

namespace fakturace {

inline void PrintTo(const VatRow& r, std::ostream* os) {
    *os << "{" << int(r.rate) << "% base " << r.base << " vat " << r.vat << " gross " << r.gross << "}";
}

namespace {

// A priced line of `gross` Kc at `rate` with its own material and postage.
PricedLine line(bool isService, std::int32_t gross, std::uint8_t rate, std::int64_t material = 0,
                std::string quantity = "1") {
    PricedLine l;
    l.isService = isService;
    l.itemName = isService ? "Sluzba" : "Hra";
    l.quantityText = std::move(quantity);
    l.grossAmount = gross;
    l.vatRate = rate;
    l.materialPostage = material;
    return l;
}

struct TaxCase {
    const char* name;
    std::uint8_t dph1, dph2;
    std::vector<PricedLine> lines;
    std::int32_t discounted;  // D
    std::int32_t fees;        // F
    std::vector<VatRow> recap;
    // The grosses of the discount and material lines after the item lines, in hellers.
    std::vector<std::int64_t> extraLines;
};

void PrintTo(const TaxCase& c, std::ostream* os) { *os << c.name; }

PricedInvoice pricedOf(const TaxCase& c) {
    PricedInvoice p;
    p.header.stamp = "09:05 3.7";
    p.lines = c.lines;
    for (const PricedLine& l : c.lines) {
        (l.isService ? p.totals.serviceSum : p.totals.productSum) += l.grossAmount;
        ++(l.isService ? p.totals.serviceLines : p.totals.productLines);
        p.totals.materialPostage += static_cast<std::int32_t>(l.materialPostage);
    }
    p.totals.discountedTotal = c.discounted;
    p.totals.materialPostage += c.fees;
    p.fees = c.fees;
    return p;
}

class TaxStep : public ::testing::TestWithParam<TaxCase> {};

TEST_P(TaxStep, SplitsTheAmountDueByRate) {
    const TaxCase& c = GetParam();
    FirmSettings s;
    s.DPH1 = c.dph1;
    s.DPH2 = c.dph2;
    const PricedInvoice priced = pricedOf(c);
    const std::optional<TaxFigures> tax = taxFigures(s, priced, 2027);
    ASSERT_TRUE(tax);
    EXPECT_EQ(tax->recap, c.recap);
    EXPECT_EQ(tax->issued, (CalendarDate{3, 7, 2027}));

    // The recapitulation adds up, and its gross is the amount due exactly.
    std::int64_t base = 0, vat = 0;
    for (const VatRow& r : tax->recap) {
        EXPECT_EQ(r.base + r.vat, r.gross);
        base += r.base;
        vat += r.vat;
    }
    EXPECT_EQ(tax->base, base);
    EXPECT_EQ(tax->vat, vat);
    EXPECT_EQ(tax->gross, std::int64_t{amountDue(priced.totals)} * 100);

    // The item lines, then the discount and material lines; the lines of a
    // rate add up to its gross.
    ASSERT_EQ(tax->lines.size(), c.lines.size() + c.extraLines.size());
    for (std::size_t i = 0; i < c.extraLines.size(); ++i)
        EXPECT_EQ(tax->lines[c.lines.size() + i].gross, c.extraLines[i]) << i;
    // Without the document lines the recapitulation is the same.
    const std::optional<TaxFigures> recapOnly = taxFigures(s, priced, 2027, DocumentLines::leftOut);
    ASSERT_TRUE(recapOnly);
    EXPECT_EQ(recapOnly->recap, tax->recap);
    EXPECT_EQ(recapOnly->gross, tax->gross);
    EXPECT_TRUE(recapOnly->lines.empty());
    for (const VatRow& r : tax->recap) {
        std::int64_t sum = 0;
        for (const DocumentLine& l : tax->lines)
            if (l.rate == r.rate)
                sum += l.gross;
        EXPECT_EQ(sum, r.gross) << int(r.rate);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TaxStep,
    ::testing::Values(
        // D 1454 of 1700: 641 to the services (641.47), 813 to the products; the
        // fees 65: 29 (28.68) and 36. 777 Kc at 21 %, 1379 Kc at 15 %.
        TaxCase{"MixedRatesDiscountAndFees",
                21,
                15,
                {line(true, 600, 21, 107), line(true, 150, 21), line(false, 950, 15, 530)},
                1454,
                65,
                {{21, 64215, 13485, 77700}, {15, 119913, 17987, 137900}},
                {-10900, -13700, 13600, 56600}},
        // Each material goes with its own supply: the service's at 21 %, the product's at 12 %.
        TaxCase{"MaterialFollowsItsSupply",
                21,
                12,
                {line(true, 100, 21, 20), line(false, 200, 12, 30)},
                300,
                0,
                {{21, 9917, 2083, 12000}, {12, 20536, 2464, 23000}},
                {2000, 3000}},
        // D1 = 1 x 1 / 2 = 0.5 goes up to 1 Kc; 1 Kc at 60 % has a base of 62.5 hellers: 63.
        TaxCase{"HalvesAwayFromZeroUp",
                60,
                0,
                {line(true, 1, 60), line(false, 1, 0)},
                1,
                0,
                {{60, 63, 37, 100}, {0, 0, 0, 0}},
                {-100}},
        TaxCase{"HalvesAwayFromZeroDown",
                60,
                0,
                {line(true, -1, 60), line(false, -1, 0)},
                -1,
                0,
                {{60, -63, -37, -100}, {0, 0, 0, 0}},
                {100}},
        // Equal rates are one rate: one discount line and one material line.
        TaxCase{"EqualRatesMerge",
                21,
                21,
                {line(true, 100, 21, 10), line(false, 200, 21, 20)},
                270,
                5,
                {{21, 25207, 5293, 30500}},
                {-3000, 3500}},
        TaxCase{"ZeroRate", 0, 10, {line(true, 500, 0, 7)}, 450, 3, {{0, 46000, 0, 46000}}, {-5000, 1000}},
        // Without lines the fees go to DPH1 whole.
        TaxCase{"OnlyFees", 21, 12, {}, 0, 85, {{21, 7025, 1475, 8500}}, {8500}},
        TaxCase{"NothingAtAll", 21, 12, {}, 0, 0, {{21, 0, 0, 0}}, {}}),
    [](const ::testing::TestParamInfo<TaxCase>& info) { return std::string(info.param.name); });

TEST(TaxFigures, UnitPricesComeFromTheLinesGrossAndRoundedBase) {
    FirmSettings s;
    s.DPH1 = 21;
    s.DPH2 = 12;
    TaxCase c{"",  21, 12, {line(true, 100, 21, 0, "3"), line(true, 0, 21, 0, "0"), line(false, 5, 12, 0, "abc")},
              105, 0,  {}, {}};
    PricedInvoice p = pricedOf(c);
    p.lines[0].perUnit = true;
    p.lines[0].unitName = "min";
    const std::optional<TaxFigures> tax = taxFigures(s, p, 2027);
    ASSERT_TRUE(tax);
    ASSERT_EQ(tax->lines.size(), 3u);
    const DocumentLine& a = tax->lines[0];
    EXPECT_EQ(a.unit, "min");
    EXPECT_EQ(a.quantity, 3);
    EXPECT_EQ(a.gross, 10000);
    EXPECT_EQ(a.base, 8264);  // 8264.46
    EXPECT_EQ(a.vat, 1736);
    EXPECT_EQ(a.unitPriceWithVat, 3333);  // 3333.33
    EXPECT_EQ(a.unitPrice, 2755);         // 8264 / 3 = 2754.67
    // A quantity of 0 has no unit price.
    EXPECT_EQ(tax->lines[1].quantity, 0);
    EXPECT_EQ(tax->lines[1].unitPrice, 0);
    EXPECT_EQ(tax->lines[1].unitPriceWithVat, 0);
    EXPECT_EQ(tax->lines[1].unit, "x");
    // A quantity that is no number counts as 1.
    EXPECT_EQ(tax->lines[2].quantity, 1);
    EXPECT_EQ(tax->lines[2].unit, "ks");
    EXPECT_EQ(tax->lines[2].unitPriceWithVat, 500);
}

TEST(TaxFigures, NoneWhenThePricingSaturatedOrTheStampHoldsNoDate) {
    FirmSettings s;
    PricedInvoice p;
    p.header.stamp = "09:05 3.7";
    EXPECT_TRUE(taxFigures(s, p, 2027));
    p.clamped = true;
    EXPECT_FALSE(taxFigures(s, p, 2027));
    p.clamped = false;
    for (const char* stamp :
         {"", "09:05", "9:05 3.7", "25:00 1.1", "09:05 29.2", "09:05 3.13", "09:05 3.7.", "x"}) {
        p.header.stamp = stamp;
        EXPECT_FALSE(taxFigures(s, p, 2027)) << stamp;
    }
    p.header.stamp = "23:59 29.2";
    ASSERT_TRUE(taxFigures(s, p, 2028));
    EXPECT_EQ(czechDateText(taxFigures(s, p, 2028)->issued), "29.02.2028");
    EXPECT_EQ(isoDateText(taxFigures(s, p, 2028)->issued), "2028-02-29");
}

CatalogueItem productItem(const char* licence, const char* price) {
    CatalogueItem item;
    item.itemName = "Hra";
    item.itemKind = "PRODUKT";
    item.licence = licence;
    item.price = price;
    return item;
}

CatalogueItem wholeServiceItem(const char* price) {
    CatalogueItem item;
    item.itemName = "Instalace";
    item.itemKind = "SLUZBA";
    item.materialKind = "ZADNY MATERIAL";
    item.priceBasis = "CENA ZA CELOU SLUZBU";
    item.price = price;
    return item;
}

// Saturation is found by the pricing itself: a product of 2^31 and more.
TEST(TaxFigures, PricingNotesASaturatedProduct) {
    Catalogue catalogue;
    catalogue.add("hra.txt", productItem("FREEWARE", "100000"));
    Invoice invoice;
    invoice.header.stamp = "09:05 3.7";
    invoice.itemLines = {"hra.txt,21474"};
    FirmSettings s;
    EXPECT_FALSE(priceInvoice(s, invoice, catalogue).clamped);
    invoice.itemLines = {"hra.txt,21475"};
    const PricedInvoice priced = priceInvoice(s, invoice, catalogue);
    EXPECT_TRUE(priced.clamped);
    EXPECT_FALSE(taxFigures(s, priced, 2027));
}

// 1,900 Kc of services at 21 % and 1,400 Kc of products at 12 %, no discount,
// material or fee: 1,570.25 + 1,250.00 net, where the classic printout's one
// figure at DPH1 says 2,727.
TEST(TaxFigures, TwoRatesOfTheClassicExample) {
    Catalogue catalogue;
    catalogue.add("instal.txt", wholeServiceItem("1900"));
    catalogue.add("hra.txt", productItem("KOMERCNI", "1400"));
    Invoice invoice;
    invoice.header.stamp = "10:00 2.1";
    invoice.header.delivery = "OSOBNI PREVZETI";
    invoice.itemLines = {"instal.txt,1,1,", "hra.txt,1"};
    FirmSettings s;
    s.DPH1 = 21;
    s.DPH2 = 12;
    const PricedInvoice priced = priceInvoice(s, invoice, catalogue);
    EXPECT_EQ(netOfVat(priced.totals.discountedTotal, s.DPH1), 2727);
    const std::optional<TaxFigures> tax = taxFigures(s, priced, 2027);
    ASSERT_TRUE(tax);
    EXPECT_EQ(tax->recap, (std::vector<VatRow>{{21, 157025, 32975, 190000}, {12, 125000, 15000, 140000}}));
    EXPECT_EQ(hellerText(tax->base, ','), "2820,25");
    EXPECT_EQ(hellerText(tax->gross, '.'), "3300.00");
}

TEST(HellerText, TwoDecimalsAndASign) {
    EXPECT_EQ(hellerText(282025, ','), "2820,25");
    EXPECT_EQ(hellerText(-50, ','), "-0,50");
    EXPECT_EQ(hellerText(0, '.'), "0.00");
    EXPECT_EQ(hellerText(-100000000005, '.'), "-1000000000.05");
    EXPECT_EQ(hellerText(INT64_MIN, '.'), "-92233720368547758.08");
}

}  // namespace

}  // namespace fakturace
