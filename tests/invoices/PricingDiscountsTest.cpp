// The header step, the amount without VAT, and whole invoices priced from
// their files: single invoices of mixed lines and a year summed at once.

#include <limits>

#include "invoices/PricingFixture.h"

namespace fakturace {

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class PricingDiscountsTest : public PricingFixture {
protected:
    static InvoiceTotals discount(std::int32_t services, std::int32_t products, const std::string& discountClass,
                                  const std::string& payment = "PLACENO SLOZENKOU NEBO OSOBNE",
                                  const std::string& delivery = "OSOBNI PREVZETI",
                                  std::int32_t materialPostage = 0) {
        InvoiceTotals t;
        t.serviceSum = services;
        t.productSum = products;
        t.materialPostage = materialPostage;
        applyDiscounts(firmSettings(), t, discountClass, payment, delivery);
        return t;
    }
};

// --- class discount ---------------------------------------------------------

struct ClassCase {
    const char* discountClass;
    std::int32_t total;
    std::int32_t discounted;
};

class ClassDiscount : public PricingDiscountsTest, public ::testing::WithParamInterface<ClassCase> {
protected:
    ClassDiscount() {
        settings().ZTPSLEVA = 10;
        settings().SKOLA = 20;
        settings().PRIRODA = 50;
    }
};

TEST_P(ClassDiscount, TakesThePercentOfTheClass) {
    const ClassCase& c = GetParam();
    InvoiceTotals t = discount(c.total, 0, c.discountClass);
    EXPECT_EQ(t.discountedTotal, c.discounted);
    EXPECT_EQ(t.serviceSum, c.total);  // the sums stay as they were
    EXPECT_EQ(t.materialPostage, 0);
}

INSTANTIATE_TEST_SUITE_P(Classes, ClassDiscount,
                         ::testing::Values(ClassCase{"DRZITELE ZPT/TP PRUKAZU", 500, 450},
                                           ClassCase{"STUDENTI A UCITELE VYSSICH SKOL", 500, 400},
                                           ClassCase{"PROKAZANI OCHRANARI PRIRODY", 500, 250},
                                           ClassCase{"NORMALNI OSOBA", 500, 500},
                                           ClassCase{"studenti a ucitele vyssich skol", 500, 500},
                                           ClassCase{"", 500, 500},
                                           // Halves of the discount go to the even neighbour.
                                           ClassCase{"PROKAZANI OCHRANARI PRIRODY", 5, 5 - 2},
                                           ClassCase{"PROKAZANI OCHRANARI PRIRODY", 7, 7 - 4},
                                           ClassCase{"PROKAZANI OCHRANARI PRIRODY", -5, -5 + 2}));

TEST_F(PricingDiscountsTest, ClassDiscountCanTakeTheTotalBelowTheVolumeBracket) {
    settings().SKOLA = 10;
    settings().K1TISIC = 2;
    InvoiceTotals t = discount(800, 300, "STUDENTI A UCITELE VYSSICH SKOL");
    EXPECT_EQ(t.discountedTotal, 990);  // 1100 - 110, below 1000: no volume discount
    settings().ZTPSLEVA = 10;
    settings().K5TISIC = 4;
    // 5000 - 500 = 4500 falls in the 1000 bracket, not the 5000 one.
    EXPECT_EQ(discount(5000, 0, "DRZITELE ZPT/TP PRUKAZU").discountedTotal, 4500 - 90);
}

// --- volume discount --------------------------------------------------------

struct VolumeCase {
    std::int32_t total;
    std::int32_t discounted;
};

class VolumeDiscount : public PricingDiscountsTest, public ::testing::WithParamInterface<VolumeCase> {
protected:
    VolumeDiscount() {
        settings().K1TISIC = 2;
        settings().K5TISIC = 3;
        settings().K9TISIC = 4;
        settings().K15TISIC = 5;
        settings().K30TISIC = 6;
    }
};

TEST_P(VolumeDiscount, TakesOnlyTheOneBracketsPercentOfTheWhole) {
    const VolumeCase& c = GetParam();
    EXPECT_EQ(discount(c.total, 0, "NORMALNI OSOBA").discountedTotal, c.discounted);
    // Services and products count alike.
    EXPECT_EQ(discount(0, c.total, "NORMALNI OSOBA").discountedTotal, c.discounted);
}

INSTANTIATE_TEST_SUITE_P(Brackets, VolumeDiscount,
                         ::testing::Values(VolumeCase{0, 0}, VolumeCase{999, 999},
                                           VolumeCase{1000, 980},            // 1TISIC 2
                                           VolumeCase{4999, 4999 - 100},     // 99.98
                                           VolumeCase{5000, 5000 - 150},     // 5TISIC 3
                                           VolumeCase{8999, 8999 - 270},     // 269.97
                                           VolumeCase{9000, 9000 - 360},     // 9TISIC 4
                                           VolumeCase{14999, 14999 - 600},   // 599.96
                                           VolumeCase{15000, 15000 - 750},   // 15TISIC 5
                                           VolumeCase{29999, 29999 - 1500},  // 1499.95
                                           VolumeCase{30000, 30000 - 1800},  // 30TISIC 6
                                           VolumeCase{70000, 70000 - 4200},  // 30TISIC as well
                                           VolumeCase{-100, -100 + 6},       // below 0: 30TISIC
                                           VolumeCase{kMax, kMax - 128849019}));

// --- payment and delivery ---------------------------------------------------

struct PaymentCase {
    const char* payment;
    const char* delivery;
    std::int32_t discounted;
    std::int32_t materialPostage;
};

class PaymentAndDelivery : public PricingDiscountsTest, public ::testing::WithParamInterface<PaymentCase> {
protected:
    PaymentAndDelivery() {
        settings().PLATBAPREDEM = 10;
        settings().VYBERUCET = 25;
        settings().DOBIRKA = 40;
    }
};

TEST_P(PaymentAndDelivery, AdvanceDiscountAndFees) {
    const PaymentCase& c = GetParam();
    InvoiceTotals t = discount(300, 200, "NORMALNI OSOBA", c.payment, c.delivery, 7);
    EXPECT_EQ(t.discountedTotal, c.discounted);
    EXPECT_EQ(t.materialPostage, c.materialPostage);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, PaymentAndDelivery,
    ::testing::Values(PaymentCase{"PREVODEM NA UCET PREDEM", "OSOBNI PREVZETI", 450, 7 + 25},
                      PaymentCase{"SLOZENKA/OSOBNI PLATBA PREDEM", "OSOBNI PREVZETI", 450, 7},
                      PaymentCase{"PLACENO PREVODEM NA UCET", "OSOBNI PREVZETI", 500, 7 + 25},
                      PaymentCase{"PLACENO SLOZENKOU NEBO OSOBNE", "OSOBNI PREVZETI", 500, 7},
                      PaymentCase{"PREVODEM NA UCET PREDEM", "POSTOVNI ZASILKA", 450, 7 + 25 + 40},
                      PaymentCase{"PLACENO SLOZENKOU NEBO OSOBNE", "POSTOVNI ZASILKA", 500, 7 + 40},
                      PaymentCase{"prevodem na ucet predem", "postovni zasilka", 500, 7},
                      PaymentCase{"", "", 500, 7}));

TEST_F(PricingDiscountsTest, DiscountsCompoundInOrderAndEachIsRoundedAtOnce) {
    settings().PRIRODA = 10;
    settings().K15TISIC = 8;
    settings().PLATBAPREDEM = 10;
    // 20000 -> 18000 (class) -> 16560 (15000 bracket) -> 14904 (advance), not 20000 - 28 %.
    EXPECT_EQ(discount(12000, 8000, "PROKAZANI OCHRANARI PRIRODY", "PREVODEM NA UCET PREDEM").discountedTotal,
              14904);
    settings().ZTPSLEVA = 5;
    settings().PLATBAPREDEM = 5;
    // 1015 - 51 (50.75) = 964, no volume discount, 964 - 48 (48.2) = 916.
    EXPECT_EQ(discount(1015, 0, "DRZITELE ZPT/TP PRUKAZU", "SLOZENKA/OSOBNI PLATBA PREDEM").discountedTotal, 916);
}

TEST_F(PricingDiscountsTest, PercentsAreFractionsInDoubleFirst) {
    settings().ZTPSLEVA = 7;
    // 150 * (7 / 100) is just above 10.5 in double, so 11 is taken off.
    EXPECT_EQ(discount(150, 0, "DRZITELE ZPT/TP PRUKAZU").discountedTotal, 139);
}

TEST_F(PricingDiscountsTest, DiscountsNeverTouchMaterialsAndPostage) {
    settings().K1TISIC = 50;
    settings().SKOLA = 50;
    InvoiceTotals t =
        discount(0, 0, "STUDENTI A UCITELE VYSSICH SKOL", "PLACENO SLOZENKOU NEBO OSOBNE", "OSOBNI PREVZETI", 5000);
    EXPECT_EQ(t.discountedTotal, 0);
    EXPECT_EQ(t.materialPostage, 5000);
    EXPECT_EQ(amountDue(t), 5000);
}

TEST_F(PricingDiscountsTest, ExtremeSumsStayInRange) {
    for (std::uint8_t percent : {0, 100, 255}) {
        settings().ZTPSLEVA = percent;
        settings().K30TISIC = percent;
        settings().PLATBAPREDEM = percent;
        settings().DOBIRKA = 255;
        settings().VYBERUCET = 255;
        InvoiceTotals high = discount(kMax, kMax, "DRZITELE ZPT/TP PRUKAZU", "PREVODEM NA UCET PREDEM",
                                      "POSTOVNI ZASILKA", kMax - 100);
        EXPECT_EQ(high.materialPostage, kMax);
        InvoiceTotals low =
            discount(kMin, kMin, "DRZITELE ZPT/TP PRUKAZU", "PREVODEM NA UCET PREDEM", "POSTOVNI ZASILKA", kMin);
        EXPECT_EQ(low.materialPostage, kMin + 510);
        if (percent == 0) {
            EXPECT_EQ(high.discountedTotal, kMax);
            EXPECT_EQ(low.discountedTotal, kMin);
        }
        if (percent == 100) {
            EXPECT_EQ(high.discountedTotal, 0);
            EXPECT_EQ(low.discountedTotal, 0);
        }
        if (percent == 255) {  // each step turns the sign: saturation from the first step on
            EXPECT_EQ(high.discountedTotal, kMin);
            EXPECT_EQ(low.discountedTotal, kMax);
        }
    }
    InvoiceTotals t;
    t.discountedTotal = kMax;
    t.materialPostage = 10;
    EXPECT_EQ(amountDue(t), kMax);
    t.discountedTotal = kMin;
    t.materialPostage = -10;
    EXPECT_EQ(amountDue(t), kMin);
}

// --- amount without VAT -----------------------------------------------------

struct NetCase {
    std::int32_t gross;
    std::uint8_t rate;
    std::int32_t net;
};

class NetOfVat : public ::testing::TestWithParam<NetCase> {};

TEST_P(NetOfVat, DividesByTheRateAndRounds) {
    const NetCase& c = GetParam();
    EXPECT_EQ(netOfVat(c.gross, c.rate), c.net);
}

INSTANTIATE_TEST_SUITE_P(Examples, NetOfVat,
                         ::testing::Values(NetCase{119, 19, 100}, NetCase{1000, 22, 820},  // 819.67
                                           NetCase{1190, 19, 1000}, NetCase{0, 19, 0}, NetCase{450, 0, 450},
                                           NetCase{-119, 19, -100}, NetCase{5, 100, 2},  // 2.5 goes to 2
                                           NetCase{7, 100, 4}, NetCase{-5, 100, -2}, NetCase{100, 255, 28},
                                           NetCase{kMax, 0, kMax}, NetCase{kMin, 0, kMin},
                                           NetCase{kMax, 255, 604924971},
                                           // 42 / 1.12 is just below 37.5 in double.
                                           NetCase{42, 12, 37}));

// --- whole invoices from their files ----------------------------------------

class InvoicePricing : public PricingDiscountsTest {
protected:
    InvoicePricing() {
        FirmSettings& s = settings();
        s.DPH1 = 19;
        s.DPH2 = 5;
        s.VYBERUCET = 25;
        s.PLATBAPREDEM = 3;
        s.POSTDISKETA = 30;
        s.CDDVD = 9;
        s.VIDEOKAZETA = 41;
        s.GRAMODESKA = 43;
        s.OSTATNI = 47;
        s.DOBIRKA = 60;
        s.ZTPSLEVA = 15;
        s.SKOLA = 10;
        s.PRIRODA = 7;
        s.K1TISIC = 2;
        s.K5TISIC = 4;
        s.K9TISIC = 6;
        s.K15TISIC = 8;
        s.K30TISIC = 12;
        s.K10KUSU = 5;
        s.K30KUSU = 10;
        s.K70KUSU = 15;
        s.MATERIALDISK = 20;
        s.MATERIALCD = 12;
        s.MATERIALVKAZETA = 55;
        s.MATERIALAKAZETA = 35;
        s.MATERIALGRAMO = 90;
        wholeService("copy.txt", "150", "DISKETA", "Kopirovani na disketu");
        perUnitService("scan.txt", "60", "10", "min", "CD/DVD DISK", "Skenovani");
        perUnitService("audio.txt", "10", "3", "kB", "AUDIO KAZETA", "Zaznam");
        wholeService("video.txt", "80", "VIDEO KAZETA");
        wholeService("gramo.txt", "300", "GRAMOFONOVA DESKA");
        ownMaterialService("own.txt", "12", "200");
        wholeService("work.txt", "450", "ZADNY MATERIAL", "Prace u zakaznika");
        perUnitService("zero.txt", "80", "0", "min", "DISKETA");
        product("game.txt", "399", "KOMERCNI", "Hra");
        product("free.txt", "50", "FREEWARE", "Volna hra");
        writeItem("bad.txt", {"Neco", "produkt", "KOMERCNI", "1", "100"});
    }
};

struct InvoiceCase {
    const char* name;
    const char* delivery;
    const char* payment;
    const char* discountClass;
    std::vector<std::string> lines;
    InvoiceTotals totals;
    std::int32_t due;
};

class MixedInvoices : public InvoicePricing, public ::testing::WithParamInterface<InvoiceCase> {};

TEST_P(MixedInvoices, PriceLikeAnIndependentCalculation) {
    const InvoiceCase& c = GetParam();
    writeInvoice("0.002", c.delivery, c.payment, c.discountClass, c.lines);
    InvoiceTotals t = priceInvoiceFile("0.002");
    EXPECT_EQ(t, c.totals);
    EXPECT_EQ(amountDue(t), c.due);
}

// Totals: serviceSum, productSum, materialPostage, serviceLines, productLines, discountedTotal.
INSTANTIATE_TEST_SUITE_P(
    Table, MixedInvoices,
    ::testing::Values(
        InvoiceCase{"InPerson",
                    "OSOBNI PREVZETI",
                    "PLACENO SLOZENKOU NEBO OSOBNE",
                    "NORMALNI OSOBA",
                    {"copy.txt,0,3,", "game.txt,1"},
                    {450, 399, 60 + 21, 1, 1, 849},
                    930},
        // 1023 + 6549 = 7572 -> 6815 (SKOLA) -> 6542 (5TISIC) -> 6346 (advance).
        InvoiceCase{"ByPostEveryKind",
                    "POSTOVNI ZASILKA",
                    "PREVODEM NA UCET PREDEM",
                    "STUDENTI A UCITELE VYSSICH SKOL",
                    {"scan.txt,0,25,", "audio.txt,1,7,", "own.txt,0,2,", "work.txt,0,1,", "game.txt,12",
                     "free.txt,40", "missing.txt,3", "bad.txt,5"},
                    {150 + 23 + 400 + 450, 4549 + 2000, 300 + 9 + 47 + 24 + 252 + 840 + 60 + 25, 4, 2, 6346},
                    7903},
        InvoiceCase{"NoLines",
                    "POSTOVNI ZASILKA",
                    "PLACENO PREVODEM NA UCET",
                    "DRZITELE ZPT/TP PRUKAZU",
                    {},
                    {0, 0, 60 + 25, 0, 0, 0},
                    85},
        // 31500 -> 26775 (ZTP) -> 24633 (15TISIC) -> 23894 (advance).
        InvoiceCase{"LargeService",
                    "OSOBNI PREVZETI",
                    "SLOZENKA/OSOBNI PLATBA PREDEM",
                    "DRZITELE ZPT/TP PRUKAZU",
                    {"work.txt,0,70,"},
                    {31500, 0, 0, 1, 0, 23894},
                    23894},
        // The 70-copy product: 27930 - 4190 (4189.5 to even); the zero-unit item is priced 0.
        InvoiceCase{"ZeroUnitsAndHalves",
                    "POSTOVNI ZASILKA",
                    "PLACENO SLOZENKOU NEBO OSOBNE",
                    "PROKAZANI OCHRANARI PRIRODY",
                    {"zero.txt,0,5,", "game.txt,70", "video.txt,0,2,", "gramo.txt,1,1,", "copy.txt,1,4,"},
                    {0 + 160 + 300 + 600, 23740, 100 + 30 + 1470 + 110 + 41 + 43 + 30 + 60, 4, 1, 21219},
                    23103},
        InvoiceCase{"TopBracket",
                    "OSOBNI PREVZETI",
                    "PLACENO PREVODEM NA UCET",
                    "NORMALNI OSOBA",
                    {"game.txt,30", "game.txt,69", "free.txt,100", "audio.txt,0,10,"},
                    {33, 10773 + 24778 + 5000, 4554, 1, 3, 35714},
                    40268}),
    [](const ::testing::TestParamInfo<InvoiceCase>& info) { return std::string(info.param.name); });

TEST_F(InvoicePricing, HeaderOnlyInvoicesHaveNoLines) {
    writeInvoice("0.002", "POSTOVNI ZASILKA", "PREVODEM NA UCET PREDEM", "NORMALNI OSOBA", {});
    EXPECT_EQ(priceInvoiceFile("0.002"), (InvoiceTotals{0, 0, 60 + 25, 0, 0, 0}));
    // A file shorter than its header reads as empty fields and no items.
    writeFileBytes("FAKTURY/1.002", crlf({"Jan Novak", "", "", "copy.txt,0,3,"}));
    EXPECT_EQ(priceInvoiceFile("1.002"), InvoiceTotals{});
}

TEST_F(InvoicePricing, FilesWithBareLineFeedsPriceTheSame) {
    writeInvoice("0.002", "OSOBNI PREVZETI", "PLACENO SLOZENKOU NEBO OSOBNE", "NORMALNI OSOBA",
                 {"copy.txt,0,3,", "game.txt,1"});
    InvoiceTotals withCrLf = priceInvoiceFile("0.002");
    std::string text = readFileBytes("FAKTURY/0.002");
    std::string lf;
    for (char ch : text)
        if (ch != '\r')
            lf += ch;
    writeFileBytes("FAKTURY/0.002", lf);
    EXPECT_EQ(priceInvoiceFile("0.002"), withCrLf);
    EXPECT_EQ(amountDue(withCrLf), 930);
}

TEST_F(InvoicePricing, YearIsSummedThenDiscountedOnceByTheLastHeader) {
    // Neither invoice reaches 30000 alone; together they take the top bracket once.
    writeInvoice("0.002", "POSTOVNI ZASILKA", "PREVODEM NA UCET PREDEM", "DRZITELE ZPT/TP PRUKAZU",
                 {"work.txt,0,30,", "copy.txt,0,2,"});
    writeInvoice("1.002", "POSTOVNI ZASILKA", "PLACENO SLOZENKOU NEBO OSOBNE", "NORMALNI OSOBA",
                 {"work.txt,0,40,"});
    const Catalogue catalogue = readCatalogue();
    InvoiceTotals year;
    resetTotals(year);
    InvoiceHeader last;
    for (const char* entry : {"0.002", "1.002"}) {
        const Invoice invoice = *readInvoice(entry);
        const std::vector<std::string_view> lines(invoice.itemLines.begin(), invoice.itemLines.end());
        sumInvoiceLines(firmSettings(), year, lines, invoice.header.delivery, catalogue);
        last = invoice.header;
    }
    applyDiscounts(firmSettings(), year, last.discountClass, last.payment, last.delivery);
    // 31800 - 3816 (30TISIC 12); postage of the diskettes 30, material 40, DOBIRKA once.
    EXPECT_EQ(year, (InvoiceTotals{31800, 0, 40 + 30 + 60, 3, 0, 27984}));
}

}  // namespace

// The walk and the header step take the settings they are given: a record
// of their own gives its own figures, and the one record of the run is
// neither read nor changed.
TEST_F(PricingDiscountsTest, TheWalkAndTheHeaderStepUseTheRecordTheyAreGiven) {
    product("hra.txt", "1000");
    wholeService("kopie.txt", "100", "DISKETA");
    FirmSettings own;
    own.DPH1 = 5;
    own.DPH2 = 19;
    own.MATERIALCD = 30;
    own.CDDVD = 40;
    own.MATERIALDISK = 7;
    own.POSTDISKETA = 11;
    own.K10KUSU = 10;
    own.K9TISIC = 20;
    own.DOBIRKA = 50;

    Invoice invoice;
    invoice.header.delivery = "POSTOVNI ZASILKA";
    invoice.header.payment = "PLACENO SLOZENKOU NEBO OSOBNE";
    invoice.header.discountClass = "NORMALNI OSOBA";
    invoice.itemLines = {"hra.txt,10", "kopie.txt,0,2,"};
    const PricedInvoice priced = priceInvoice(own, invoice, readCatalogue());
    const std::vector<PricedLine>& rows = priced.lines;
    const InvoiceTotals& totals = priced.totals;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].vatRate, 19);
    EXPECT_EQ(rows[1].vatRate, 5);
    EXPECT_EQ(rows[0].materialPostage, 10 * (30 + 40));
    EXPECT_EQ(rows[1].materialPostage, 2 * 7 + 11);
    EXPECT_EQ(totals.productSum, 9000);  // 10 x 1000 less 10 %
    EXPECT_EQ(totals.serviceSum, 200);
    EXPECT_EQ(totals.discountedTotal, 9200 - 1840);  // 9200 reaches the 9000 step
    EXPECT_EQ(totals.materialPostage, 10 * (30 + 40) + 2 * 7 + 11 + 50);
    EXPECT_EQ(priced.fees, 50);
    EXPECT_FALSE(priced.clamped);
    EXPECT_EQ(firmSettings(), FirmSettings{});
}

}  // namespace fakturace
