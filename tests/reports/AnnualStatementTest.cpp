// The year's sums: a random year against a calculation of its own, and the
// rule that the last invoice's header drives the one discount step.

#include "reports/AnnualStatement.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "catalogue/CatalogueItem.h"
#include "platform/Files.h"
#include "settings/FirmSettings.h"
#include "support/ScriptedPlatform.h"
#include "support/Helpers.h"

namespace fakturace {

inline void PrintTo(const InvoiceTotals& t, std::ostream* os) {
    *os << "{services " << t.serviceSum << "/" << t.serviceLines << ", products " << t.productSum << "/"
        << t.productLines << ", materialPostage " << t.materialPostage << ", discounted " << t.discountedTotal
        << "}";
}

namespace {

struct Terms {
    std::string delivery = "OSOBNI PREVZETI";
    std::string payment = "PLACENO SLOZENKOU NEBO OSOBNE";
    std::string discountClass = "NORMALNI OSOBA";
};

class AnnualSumTest : public ScriptedTest {
protected:
    AnnualSumTest() : saved_(firmSettings()) {
        firmSettings() = FirmSettings{};
        makeDirectory("NABIDKA");
        makeDirectory("FAKTURY");
    }
    ~AnnualSumTest() override { firmSettings() = saved_; }

    static void writeItem(const std::string& file, const std::vector<std::string>& lines) {
        writeFileBytes("NABIDKA/" + file, joinLines(lines));
    }
    // Writes invoice `number` of 2002 and returns its entry.
    static std::string writeInvoice(int number, const Terms& terms, const std::vector<std::string>& items) {
        std::vector<std::string> lines = {"Odberatel " + std::to_string(number),
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          terms.delivery,
                                          terms.payment,
                                          terms.discountClass,
                                          "10:00 1.1"};
        lines.insert(lines.end(), items.begin(), items.end());
        std::string entry = std::to_string(number) + ".002";
        writeFileBytes("FAKTURY/" + entry, joinLines(lines));
        return entry;
    }

private:
    FirmSettings saved_;
};

// ---- A random year against an independent calculation ----

// A catalogue item as the model sees it.
struct ModelItem {
    std::string file;
    std::string kind;          // "SLUZBA", "PRODUKT" or something else
    std::string materialKind;  // services
    int ownPrice = 0;          // "VLASTNI MATERIAL"
    bool perUnit = false;
    int unitCount = 1;
    int price = 0;
    bool freeware = false;  // products

    std::vector<std::string> fileLines() const {
        if (kind == "PRODUKT" || kind == "produkt")
            return {"Produkt " + file, kind, freeware ? "FREEWARE" : "KOMERCNI", "2", std::to_string(price)};
        std::vector<std::string> l = {"Sluzba " + file, kind, "MOZNOST ZAKAZNIKOVA MATERIALU", materialKind};
        if (materialKind == "VLASTNI MATERIAL") {
            l.push_back("Material");
            l.push_back(std::to_string(ownPrice));
        }
        l.push_back(perUnit ? "CENA ZA JEDNOTKU" : "CENA ZA CELOU SLUZBU");
        if (perUnit) {
            l.push_back("min");
            l.push_back(std::to_string(unitCount));
        }
        l.push_back(std::to_string(price));
        return l;
    }
};

struct ModelLine {
    int item = 0;  // index into the catalogue; past its end: a missing item file
    char flag = '0';
    int amount = 0;  // quantity of a service, count of a product
};

struct ModelInvoice {
    Terms terms;
    std::vector<ModelLine> lines;
    bool vanished = false;  // listed, but its file is gone
};

long nearest(double x) { return std::lround(std::nearbyint(x)); }  // exact halves to even

long discountBy(long t, int percent) { return t - nearest(t * (percent / 100.0)); }

// The rules of the pricing, written out again for the few cases the fixture uses.
InvoiceTotals expectedYear(const std::vector<ModelItem>& items, const std::vector<ModelInvoice>& invoices) {
    const FirmSettings& s = firmSettings();
    auto piece = [&](const ModelItem& it) -> long {
        const std::string& k = it.materialKind;
        if (k == "VLASTNI MATERIAL")
            return it.ownPrice;
        if (k == "DISKETA")
            return s.MATERIALDISK;
        if (k == "CD/DVD DISK")
            return s.MATERIALCD;
        if (k == "AUDIO KAZETA")
            return s.MATERIALAKAZETA;
        if (k == "VIDEO KAZETA")
            return s.MATERIALVKAZETA;
        if (k == "GRAMOFONOVA DESKA")
            return s.MATERIALGRAMO;
        return 0;
    };
    auto postage = [&](const std::string& k) -> long {
        if (k == "DISKETA")
            return s.POSTDISKETA;
        if (k == "CD/DVD DISK")
            return s.CDDVD;
        if (k == "AUDIO KAZETA")
            return s.OSTATNI;
        if (k == "VIDEO KAZETA")
            return s.VIDEOKAZETA;
        if (k == "GRAMOFONOVA DESKA")
            return s.GRAMODESKA;
        return 0;
    };
    long services = 0, products = 0, material = 0;
    unsigned serviceLines = 0, productLines = 0;
    const Terms* last = nullptr;
    for (const ModelInvoice& inv : invoices) {
        if (inv.vanished)
            continue;
        last = &inv.terms;
        for (const ModelLine& l : inv.lines) {
            if (l.item >= static_cast<int>(items.size()))
                continue;
            const ModelItem& it = items[static_cast<std::size_t>(l.item)];
            if (it.kind == "SLUZBA") {
                ++serviceLines;
                long q = l.amount;
                services += it.perUnit ? nearest(it.price * (static_cast<double>(q) / it.unitCount)) : q * it.price;
                if (l.flag == '0')
                    material += q * piece(it);
                if (it.materialKind != "ZADNY MATERIAL" && inv.terms.delivery != "OSOBNI PREVZETI")
                    material += postage(it.materialKind);
            } else if (it.kind == "PRODUKT") {
                ++productLines;
                long n = l.amount;
                long t = n * it.price;
                material += n * (s.MATERIALCD + s.CDDVD);
                if (!it.freeware)
                    t = discountBy(t, n < 10 ? 0 : n < 30 ? s.K10KUSU : n < 70 ? s.K30KUSU : s.K70KUSU);
                products += t;
            }
        }
    }
    Terms none{"", "", ""};
    if (!last)
        last = &none;
    long t = services + products;
    const std::string& c = last->discountClass;
    t = discountBy(t, c == "DRZITELE ZPT/TP PRUKAZU"           ? s.ZTPSLEVA
                      : c == "STUDENTI A UCITELE VYSSICH SKOL" ? s.SKOLA
                      : c == "PROKAZANI OCHRANARI PRIRODY"     ? s.PRIRODA
                                                               : 0);
    t = discountBy(t, t < 1000    ? 0
                      : t < 5000  ? s.K1TISIC
                      : t < 9000  ? s.K5TISIC
                      : t < 15000 ? s.K9TISIC
                      : t < 30000 ? s.K15TISIC
                                  : s.K30TISIC);
    if (last->payment == "SLOZENKA/OSOBNI PLATBA PREDEM" || last->payment == "PREVODEM NA UCET PREDEM")
        t = discountBy(t, s.PLATBAPREDEM);
    if (last->delivery == "POSTOVNI ZASILKA")
        material += s.DOBIRKA;
    if (last->payment == "PLACENO PREVODEM NA UCET" || last->payment == "PREVODEM NA UCET PREDEM")
        material += s.VYBERUCET;

    InvoiceTotals e;
    e.serviceSum = static_cast<std::int32_t>(services);
    e.productSum = static_cast<std::int32_t>(products);
    e.materialPostage = static_cast<std::int32_t>(material);
    e.serviceLines = serviceLines;
    e.productLines = productLines;
    e.discountedTotal = static_cast<std::int32_t>(t);
    return e;
}

class RandomYearTest : public AnnualSumTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomYearTest, SumsEqualAnIndependentCalculation) {
    std::mt19937 rng(GetParam());
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    FirmSettings& s = firmSettings();
    for (std::uint8_t* f :
         {&s.POSTDISKETA, &s.CDDVD, &s.VIDEOKAZETA, &s.GRAMODESKA, &s.OSTATNI, &s.DOBIRKA, &s.VYBERUCET,
          &s.MATERIALDISK, &s.MATERIALCD, &s.MATERIALVKAZETA, &s.MATERIALAKAZETA, &s.MATERIALGRAMO})
        *f = static_cast<std::uint8_t>(pick(0, 99));
    for (std::uint8_t* f : {&s.ZTPSLEVA, &s.SKOLA, &s.PRIRODA, &s.K1TISIC, &s.K5TISIC, &s.K9TISIC, &s.K15TISIC,
                            &s.K30TISIC, &s.K10KUSU, &s.K30KUSU, &s.K70KUSU, &s.PLATBAPREDEM})
        *f = static_cast<std::uint8_t>(pick(0, 30));

    // The scale of the year varies with the seed, so that its sum falls in
    // different brackets of the volume discount.
    const int maxPrice = pick(5, 500), maxAmount = pick(1, 75), maxInvoices = pick(2, 40);

    const char* kinds[] = {"DISKETA",           "CD/DVD DISK",      "AUDIO KAZETA",  "VIDEO KAZETA",
                           "GRAMOFONOVA DESKA", "VLASTNI MATERIAL", "ZADNY MATERIAL"};
    std::vector<ModelItem> items;
    for (int i = 0; i < 14; ++i) {
        ModelItem it;
        it.file = "item" + std::to_string(i) + ".txt";
        it.price = pick(1, maxPrice);
        if (i < 9) {
            it.kind = "SLUZBA";
            it.materialKind = kinds[i % 7];
            it.ownPrice = pick(1, 50);
            it.perUnit = pick(0, 1) == 1;
            it.unitCount = pick(1, 20);
        } else if (i < 13) {
            it.kind = "PRODUKT";
            it.freeware = i == 12;
        } else {
            it.kind = "produkt";  // not a kind the pricing knows: never counted
        }
        writeItem(it.file, it.fileLines());
        items.push_back(it);
    }

    const char* deliveries[] = {"OSOBNI PREVZETI", "POSTOVNI ZASILKA"};
    const char* payments[] = {"SLOZENKA/OSOBNI PLATBA PREDEM", "PLACENO PREVODEM NA UCET",
                              "PREVODEM NA UCET PREDEM", "PLACENO SLOZENKOU NEBO OSOBNE"};
    const char* classes[] = {"DRZITELE ZPT/TP PRUKAZU", "STUDENTI A UCITELE VYSSICH SKOL",
                             "PROKAZANI OCHRANARI PRIRODY", "NORMALNI OSOBA"};
    std::vector<ModelInvoice> invoices(static_cast<std::size_t>(pick(1, maxInvoices)));
    std::vector<std::string> entries;
    for (std::size_t n = 0; n < invoices.size(); ++n) {
        ModelInvoice& inv = invoices[n];
        inv.terms = {deliveries[pick(0, 1)], payments[pick(0, 3)], classes[pick(0, 3)]};
        std::vector<std::string> texts;
        for (int k = pick(0, 8); k > 0; --k) {
            ModelLine l{pick(0, static_cast<int>(items.size())), pick(0, 3) == 0 ? '1' : '0', pick(0, maxAmount)};
            inv.lines.push_back(l);
            std::string file = l.item < static_cast<int>(items.size())
                                   ? items[static_cast<std::size_t>(l.item)].file
                                   : std::string("missing.txt");
            bool product = l.item < static_cast<int>(items.size()) &&
                           items[static_cast<std::size_t>(l.item)].kind == "PRODUKT";
            texts.push_back(product ? file + "," + std::to_string(l.amount)
                                    : file + "," + l.flag + "," + std::to_string(l.amount) + ",");
        }
        entries.push_back(writeInvoice(static_cast<int>(n), inv.terms, texts));
        // Now and then an invoice vanishes after the list was made.
        if (pick(0, 9) == 0) {
            inv.vanished = true;
            std::remove(("FAKTURY/" + entries.back()).c_str());
        }
    }

    const InvoiceTotals expected = expectedYear(items, invoices);
    EXPECT_EQ(sumAnnualStatement(firmSettings(), entries).totals, expected);

    // The invoices read one by one and walked whole give what the walk of
    // the files read ahead gives.
    const Catalogue catalogue = readCatalogue();
    InvoiceTotals oneByOne;
    InvoiceHeader last;
    for (const std::string& entry : entries) {
        if (auto inv = readInvoice(entry)) {
            last = inv->header;
            const std::vector<std::string_view> lines(inv->itemLines.begin(), inv->itemLines.end());
            sumInvoiceLines(firmSettings(), oneByOne, lines, last.delivery, catalogue);
        }
    }
    applyDiscounts(firmSettings(), oneByOne, last.discountClass, last.payment, last.delivery);
    EXPECT_EQ(oneByOne, expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomYearTest, ::testing::Range(1u, 13u));

// ---- The last invoice's header drives the discounts and fees ----

struct LastHeaderCase {
    const char* name;
    std::vector<Terms> invoices;  // terms of invoices 0, 1, ...
    bool lastVanished;            // the last listed invoice cannot be opened
    std::int32_t materialPostage;
    std::int32_t discountedTotal;
};

void PrintTo(const LastHeaderCase& c, std::ostream* os) { *os << c.name; }

class LastHeaderTest : public AnnualSumTest, public ::testing::WithParamInterface<LastHeaderCase> {};

// Each invoice: one service of 10000 Kc on no material. Fees: cash on delivery
// 50, transfer 7. Discounts: students 50 %, 9000..14999: 5 %, 15000..29999:
// 8 %, 30000 and more: 10 %, payment in advance 20 %.
TEST_P(LastHeaderTest, DrivesTheOneDiscountStep) {
    const LastHeaderCase& c = GetParam();
    FirmSettings& s = firmSettings();
    s.DOBIRKA = 50;
    s.VYBERUCET = 7;
    s.SKOLA = 50;
    s.K9TISIC = 5;
    s.K15TISIC = 8;
    s.K30TISIC = 10;
    s.PLATBAPREDEM = 20;
    writeItem("prace.txt",
              {"Prace", "SLUZBA", "FIREMNI MATERIAL", "ZADNY MATERIAL", "CENA ZA CELOU SLUZBU", "10000"});
    std::vector<std::string> entries;
    for (std::size_t n = 0; n < c.invoices.size(); ++n)
        entries.push_back(writeInvoice(static_cast<int>(n), c.invoices[n], {"prace.txt,0,1,"}));
    if (c.lastVanished)
        std::remove(("FAKTURY/" + entries.back()).c_str());

    AnnualSums sums = sumAnnualStatement(firmSettings(), entries);
    EXPECT_EQ(sums.totals.materialPostage, c.materialPostage);
    EXPECT_EQ(sums.totals.discountedTotal, c.discountedTotal);
    EXPECT_EQ(sums.totals.serviceLines, c.lastVanished ? c.invoices.size() - 1 : c.invoices.size());
}

const Terms inPerson{"OSOBNI PREVZETI", "PLACENO SLOZENKOU NEBO OSOBNE", "NORMALNI OSOBA"};
const Terms byPost{"POSTOVNI ZASILKA", "PLACENO SLOZENKOU NEBO OSOBNE", "NORMALNI OSOBA"};
const Terms byPostTransfer{"POSTOVNI ZASILKA", "PLACENO PREVODEM NA UCET", "NORMALNI OSOBA"};
const Terms studentInAdvance{"OSOBNI PREVZETI", "PREVODEM NA UCET PREDEM", "STUDENTI A UCITELE VYSSICH SKOL"};

INSTANTIATE_TEST_SUITE_P(
    Cases, LastHeaderTest,
    ::testing::Values(
        // Three invoices of 10000: each alone would be in the 9000 bracket;
        // the year's 30000 takes the top one, once.
        LastHeaderCase{"LastPostal", {inPerson, inPerson, byPost}, false, 50, 27000},
        LastHeaderCase{"LastInPerson", {byPost, byPost, inPerson}, false, 0, 27000},
        LastHeaderCase{"PostalAndTransfer", {inPerson, byPostTransfer}, false, 57, 18400},
        // 30000 - 50 % = 15000 - 8 % = 13800 - 20 % = 11040; the transfer fee once.
        LastHeaderCase{"StudentPaidInAdvance", {byPost, byPost, studentInAdvance}, false, 7, 11040},
        // The header held is that of the last invoice that could be read.
        LastHeaderCase{"LastCannotBeOpened", {inPerson, byPost, inPerson}, true, 50, 18400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnnualSumTest, NoInvoiceReadSumsNothingAndAddsNoFees) {
    firmSettings().DOBIRKA = 50;
    firmSettings().VYBERUCET = 7;
    EXPECT_EQ(sumAnnualStatement(firmSettings(), {}).totals, InvoiceTotals{});
    EXPECT_EQ(sumAnnualStatement(firmSettings(), {"0.002", "1.002"}).totals, InvoiceTotals{});
}

TEST_F(AnnualSumTest, LineCountsGoPast65535) {
    writeItem("hra.txt", {"Hra", "PRODUKT", "FREEWARE", "1", "1"});
    std::vector<std::string> lines(70000, "hra.txt,1");
    std::vector<std::string> entries = {writeInvoice(0, inPerson, lines), writeInvoice(1, inPerson, {"hra.txt,2"})};
    AnnualSums sums = sumAnnualStatement(firmSettings(), entries);
    EXPECT_EQ(sums.totals.productLines, 70001u);
    EXPECT_EQ(sums.totals.productSum, 70002);
}

}  // namespace

}  // namespace fakturace
