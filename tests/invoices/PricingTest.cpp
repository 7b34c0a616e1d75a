// The line walk: service and product lines, materials and postage, piece
// discounts, skipped lines and the priced lines.

#include <limits>

#include "invoices/PricingFixture.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class PricingTest : public PricingFixture {};

// --- service gross amounts ---------------------------------------------------

struct ServiceCase {
    const char* basis;
    const char* price;
    const char* unitCount;  // only for "CENA ZA JEDNOTKU"
    const char* quantity;
    std::int32_t gross;
};

class ServiceGross : public PricingTest, public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(ServiceGross, PricesTheLineAndCountsIt) {
    const ServiceCase& c = GetParam();
    if (std::string(c.basis) == "CENA ZA JEDNOTKU")
        writeItem("s.txt",
                  {"Sluzba", "SLUZBA", "FIREMNI MATERIAL", "ZADNY MATERIAL", c.basis, "min", c.unitCount, c.price});
    else
        writeItem("s.txt", {"Sluzba", "SLUZBA", "FIREMNI MATERIAL", "ZADNY MATERIAL", c.basis, c.price});
    InvoiceTotals t = walk({std::string("s.txt,0,") + c.quantity + ","});
    EXPECT_EQ(t.serviceSum, c.gross);
    EXPECT_EQ(t.serviceLines, 1u);
    EXPECT_EQ(t.productLines, 0u);
    EXPECT_EQ(t.materialPostage, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].grossAmount, c.gross);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ServiceGross,
    ::testing::Values(
        ServiceCase{"CENA ZA CELOU SLUZBU", "150", "", "3", 450},
        ServiceCase{"CENA ZA JEDNOTKU", "60", "10", "25", 150},
        ServiceCase{"CENA ZA JEDNOTKU", "5", "10", "5", 2},    // 2.5 goes to 2
        ServiceCase{"CENA ZA JEDNOTKU", "5", "10", "15", 8},   // 7.5 goes to 8
        ServiceCase{"CENA ZA JEDNOTKU", "5", "10", "25", 12},  // 12.5 goes to 12
        ServiceCase{"CENA ZA JEDNOTKU", "5", "10", "-5", -2},  // -2.5 goes to -2
        ServiceCase{"CENA ZA JEDNOTKU", "100", "3", "1", 33}, ServiceCase{"CENA ZA JEDNOTKU", "100", "3", "2", 67},
        ServiceCase{"CENA ZA JEDNOTKU", "10", "-2", "3", -15},  // a negative count still divides
        // Q / U first, in double: 11 * (15 / 22) is just below 7.5, 15 * (25 / 6) just above 62.5.
        ServiceCase{"CENA ZA JEDNOTKU", "11", "22", "15", 7}, ServiceCase{"CENA ZA JEDNOTKU", "15", "6", "25", 63},
        // Any basis other than per unit multiplies.
        ServiceCase{"NECO JINEHO", "150", "", "3", 450}, ServiceCase{"CENA ZA CELOU SLUZBU", "150", "", "-3", -450},
        // Texts that are not whole numbers count as 0; the line is still counted.
        ServiceCase{"CENA ZA CELOU SLUZBU", "150", "", "3x", 0},
        ServiceCase{"CENA ZA CELOU SLUZBU", "", "", "3", 0}, ServiceCase{"CENA ZA JEDNOTKU", "60", "10", "", 0},
        // No usable unit count: priced at 0, still counted and listed.
        ServiceCase{"CENA ZA JEDNOTKU", "60", "0", "25", 0},
        ServiceCase{"CENA ZA JEDNOTKU", "60", "deset", "25", 0},
        // Products beyond the 32-bit range saturate.
        ServiceCase{"CENA ZA CELOU SLUZBU", "65535", "", "2147483647", kMax},
        ServiceCase{"CENA ZA CELOU SLUZBU", "65535", "", "-2147483648", kMin},
        ServiceCase{"CENA ZA JEDNOTKU", "65535", "1", "2147483647", kMax},
        ServiceCase{"CENA ZA JEDNOTKU", "65535", "1", "-2147483648", kMin},
        ServiceCase{"CENA ZA JEDNOTKU", "65535", "255", "2147483647", kMax}));

// --- materials and postage of service lines ---------------------------------

struct MaterialCase {
    const char* materialKind;
    const char* flag;
    const char* delivery;
    int quantity;
    std::int32_t materialPostage;
};

class ServiceMaterial : public PricingTest, public ::testing::WithParamInterface<MaterialCase> {
protected:
    ServiceMaterial() {
        // Distinct values, so a wrong table entry shows.
        settings().MATERIALDISK = 20;
        settings().MATERIALCD = 7;
        settings().MATERIALVKAZETA = 11;
        settings().MATERIALAKAZETA = 13;
        settings().MATERIALGRAMO = 17;
        settings().POSTDISKETA = 30;
        settings().CDDVD = 3;
        settings().VIDEOKAZETA = 41;
        settings().GRAMODESKA = 43;
        settings().OSTATNI = 47;
        settings().DOBIRKA = 99;  // the header step's fee, never the walk's
    }
};

TEST_P(ServiceMaterial, AddsMaterialByFlagAndPostageByDelivery) {
    const MaterialCase& c = GetParam();
    if (std::string(c.materialKind) == "VLASTNI MATERIAL")
        ownMaterialService("s.txt", "12", "100");
    else
        wholeService("s.txt", "100", c.materialKind);
    InvoiceTotals t = walk({"s.txt," + std::string(c.flag) + "," + std::to_string(c.quantity) + ","}, c.delivery);
    EXPECT_EQ(t.materialPostage, c.materialPostage);
    EXPECT_EQ(t.serviceSum, 100 * c.quantity);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ServiceMaterial,
    ::testing::Values(MaterialCase{"DISKETA", "0", "POSTOVNI ZASILKA", 3, 60 + 30},
                      MaterialCase{"DISKETA", "1", "POSTOVNI ZASILKA", 3, 30},
                      MaterialCase{"DISKETA", "1", "OSOBNI PREVZETI", 3, 0},
                      MaterialCase{"DISKETA", "0", "OSOBNI PREVZETI", 3, 60},
                      MaterialCase{"DISKETA", "0", "POSTOVNI ZASILKA", 0, 30},  // postage whatever the quantity
                      MaterialCase{"AUDIO KAZETA", "0", "POSTOVNI ZASILKA", 2, 26 + 47},
                      MaterialCase{"VIDEO KAZETA", "0", "POSTOVNI ZASILKA", 2, 22 + 41},
                      MaterialCase{"CD/DVD DISK", "0", "POSTOVNI ZASILKA", 2, 14 + 3},
                      MaterialCase{"GRAMOFONOVA DESKA", "0", "POSTOVNI ZASILKA", 2, 34 + 43},
                      MaterialCase{"VLASTNI MATERIAL", "0", "POSTOVNI ZASILKA", 4, 48},  // no postage
                      MaterialCase{"VLASTNI MATERIAL", "1", "POSTOVNI ZASILKA", 4, 0},
                      MaterialCase{"ZADNY MATERIAL", "0", "POSTOVNI ZASILKA", 3, 0},
                      MaterialCase{"disketa", "0", "POSTOVNI ZASILKA", 3, 0},  // texts compare exactly
                      MaterialCase{"DISKETA", "00", "OSOBNI PREVZETI", 3, 0},  // only "0" charges material
                      // Postage is left out only for exactly "OSOBNI PREVZETI".
                      MaterialCase{"DISKETA", "1", "", 3, 30},
                      MaterialCase{"DISKETA", "1", "osobni prevzeti", 3, 30}));

TEST_F(PricingTest, MaterialIsChargedPerUnitOfQuantityAlsoForPerUnitPrices) {
    settings().MATERIALDISK = 20;
    perUnitService("s.txt", "60", "10", "kB", "DISKETA");
    InvoiceTotals t = walk({"s.txt,0,25,"});
    EXPECT_EQ(t.serviceSum, 150);
    EXPECT_EQ(t.materialPostage, 25 * 20);
}

TEST_F(PricingTest, NonNumericOwnMaterialPriceChargesNothing) {
    ownMaterialService("s.txt", "dvanact", "100");
    InvoiceTotals t = walk({"s.txt,0,4,"}, "POSTOVNI ZASILKA");
    EXPECT_EQ(t.materialPostage, 0);
    EXPECT_EQ(t.serviceSum, 400);
}

TEST_F(PricingTest, ZeroUnitCountStillChargesMaterialAndPostage) {
    settings().MATERIALDISK = 20;
    settings().POSTDISKETA = 30;
    perUnitService("s.txt", "60", "0", "kB", "DISKETA");
    InvoiceTotals t = walk({"s.txt,0,5,"}, "POSTOVNI ZASILKA");
    EXPECT_EQ(t.serviceSum, 0);
    EXPECT_EQ(t.serviceLines, 1u);
    EXPECT_EQ(t.materialPostage, 5 * 20 + 30);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].grossAmount, 0);
    EXPECT_TRUE(rows[0].perUnit);
}

// --- product lines ----------------------------------------------------------

struct ProductCase {
    const char* count;
    const char* price;
    const char* licence;
    std::int32_t gross;
};

class ProductGross : public PricingTest, public ::testing::WithParamInterface<ProductCase> {
protected:
    ProductGross() {
        settings().K10KUSU = 5;
        settings().K30KUSU = 10;
        settings().K70KUSU = 20;
    }
};

TEST_P(ProductGross, TakesThePieceDiscountOfTheCountsBracket) {
    const ProductCase& c = GetParam();
    product("p.txt", c.price, c.licence);
    InvoiceTotals t = walk({std::string("p.txt,") + c.count});
    EXPECT_EQ(t.productSum, c.gross);
    EXPECT_EQ(t.productLines, 1u);
    EXPECT_EQ(t.serviceLines, 0u);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].grossAmount, c.gross);
}

INSTANTIATE_TEST_SUITE_P(Brackets, ProductGross,
                         ::testing::Values(ProductCase{"9", "100", "KOMERCNI", 900},                // none
                                           ProductCase{"10", "100", "KOMERCNI", 1000 - 50},         // 10KUSU
                                           ProductCase{"29", "100", "KOMERCNI", 2900 - 145},        // 10KUSU
                                           ProductCase{"30", "100", "KOMERCNI", 3000 - 300},        // 30KUSU
                                           ProductCase{"69", "100", "KOMERCNI", 6900 - 690},        // 30KUSU
                                           ProductCase{"70", "100", "KOMERCNI", 7000 - 1400},       // 70KUSU
                                           ProductCase{"1000", "100", "KOMERCNI", 100000 - 20000},  // 70KUSU
                                           ProductCase{"0", "100", "KOMERCNI", 0},
                                           ProductCase{"-1", "100", "KOMERCNI", -100 + 20},  // below 0 takes 70KUSU
                                           ProductCase{"10", "5", "KOMERCNI", 50 - 2},       // 2.5 goes to 2
                                           ProductCase{"10", "7", "KOMERCNI", 70 - 4},       // 3.5 goes to 4
                                           ProductCase{"10", "100", "FREEWARE", 1000},
                                           ProductCase{"70", "100", "FREEWARE", 7000},
                                           ProductCase{"10", "100", "freeware", 950},  // compared exactly
                                           ProductCase{"ten", "100", "KOMERCNI", 0},
                                           ProductCase{"10", "", "KOMERCNI", 0},
                                           ProductCase{"2147483647", "65535", "FREEWARE", kMax},
                                           ProductCase{"-2147483648", "65535", "FREEWARE", kMin}));

TEST_F(PricingTest, PieceDiscountPercentIsAFractionInDoubleFirst) {
    settings().K10KUSU = 7;
    product("p.txt", "15");
    // 150 * (7 / 100) is just above 10.5 in double, so 11 is taken off.
    EXPECT_EQ(walk({"p.txt,10"}).productSum, 139);
}

TEST_F(PricingTest, EveryCopyCostsOneCdAndOneCdsPostageWhateverTheDelivery) {
    settings().MATERIALCD = 7;
    settings().CDDVD = 3;
    settings().K10KUSU = 5;
    product("p.txt", "100");
    product("f.txt", "100", "FREEWARE");
    for (const char* delivery : {"OSOBNI PREVZETI", "POSTOVNI ZASILKA"}) {
        InvoiceTotals t = walk({"p.txt,10"}, delivery);
        EXPECT_EQ(t.productSum, 950) << delivery;
        EXPECT_EQ(t.materialPostage, 10 * (7 + 3)) << delivery;
        t = walk({"f.txt,10"}, delivery);
        EXPECT_EQ(t.productSum, 1000) << delivery;
        EXPECT_EQ(t.materialPostage, 10 * (7 + 3)) << delivery;
    }
}

TEST_F(PricingTest, ProductCountIsTheFirst30CharactersOfTheRestOfTheLine) {
    product("p.txt", "100");
    std::string count30 = std::string(28, '0') + "12";
    InvoiceTotals t = walk({"p.txt," + count30 + "345"});
    EXPECT_EQ(t.productSum, 1200);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].quantityText, count30);
}

TEST_F(PricingTest, HugeCountsSaturateMaterialsAndDiscountsWithoutWrapping) {
    settings().MATERIALCD = 255;
    settings().CDDVD = 255;
    settings().K70KUSU = 255;
    product("p.txt", "65535");
    InvoiceTotals t = walk({"p.txt,2147483647"});
    // T saturates at the top, the 255 % discount takes it far below the bottom.
    EXPECT_EQ(t.productSum, kMin);
    EXPECT_EQ(t.materialPostage, kMax);
    t = walk({"p.txt,-2147483648"});
    EXPECT_EQ(t.productSum, kMax);
    EXPECT_EQ(t.materialPostage, kMin);
}

TEST_F(PricingTest, SumsSaturateInsteadOfWrapping) {
    wholeService("big.txt", "65535");
    wholeService("small.txt", "1000");
    product("p.txt", "65535", "FREEWARE");
    InvoiceTotals t =
        walk({"big.txt,0,30000,", "big.txt,0,30000,", "small.txt,0,-1,", "p.txt,30000", "p.txt,30000"});
    EXPECT_EQ(t.serviceSum, kMax - 1000);
    EXPECT_EQ(t.productSum, kMax);
    EXPECT_EQ(t.serviceLines, 3u);
    EXPECT_EQ(t.productLines, 2u);
}

// --- skipped lines and the rows handed over ---------------------------------

TEST_F(PricingTest, RowsCarryTheItemsFieldsAndTheirPlaceAmongAllItemLines) {
    settings().DPH1 = 19;
    settings().DPH2 = 5;
    perUnitService("scan.txt", "60", "10", "min");
    wholeService("copy.txt", "150", "ZADNY MATERIAL", "Kopirovani");
    product("game.txt", "399", "KOMERCNI", "Hra na CD");
    writeItem("odd.txt", {"Neco", "produkt", "KOMERCNI", "1", "100"});
    walk({"scan.txt,0,25,", "gone.txt,3", "copy.txt,1,3,", "odd.txt,2", "game.txt,2", ""});
    std::vector<PricedLine> expected = {
        {1, "scan.txt", true, "Sluzba", "25", true, "min", 150, 19},
        {3, "copy.txt", true, "Kopirovani", "3", false, "", 450, 19},
        {5, "game.txt", false, "Hra na CD", "2", false, "", 798, 5},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(PricingTest, MissingItemBetweenTwoGoodLinesAddsNothing) {
    wholeService("a.txt", "100");
    product("b.txt", "40");
    InvoiceTotals t = walk({"a.txt,0,2,", "deleted.txt,0,5,", "b.txt,3"}, "POSTOVNI ZASILKA");
    EXPECT_EQ(t.serviceSum, 200);
    EXPECT_EQ(t.productSum, 120);
    EXPECT_EQ(t.serviceLines, 1u);
    EXPECT_EQ(t.productLines, 1u);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].position, 1);
    EXPECT_EQ(rows[1].position, 3);
}

TEST_F(PricingTest, ItemsOfUnknownKindOrOutsideTheCatalogueAreSkippedWhole) {
    settings().MATERIALCD = 7;
    writeItem("lower.txt", {"Hra", "produkt", "KOMERCNI", "1", "100"});
    writeItem("blank.txt", {"Hra", "PRODUKT ", "KOMERCNI", "1", "100"});
    writeItem("other.txt", {"Hra", "ZBOZI", "KOMERCNI", "1", "100"});
    writeFileBytes("kvducty.ini", crlf({"Hra", "PRODUKT", "KOMERCNI", "1", "100"}));
    makeDirectory("NABIDKA/dir.txt");
    product("good.txt", "100");
    InvoiceTotals t =
        walk({"lower.txt,1", "blank.txt,1", "other.txt,1", "../kvducty.ini,1", "dir.txt,1", ",1", "good.txt,1"});
    EXPECT_EQ(t.productLines, 1u);
    EXPECT_EQ(t.serviceLines, 0u);
    EXPECT_EQ(t.productSum, 100);
    EXPECT_EQ(t.materialPostage, 7);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].position, 7);
}

TEST_F(PricingTest, ItemFileNamesMatchWithoutRegardToCase) {
    product("hra.txt", "100");
    InvoiceTotals t = walk({"HRA.TXT,2"});
    EXPECT_EQ(t.productSum, 200);
}

TEST_F(PricingTest, EachItemLineStandsAloneEvenWithoutItsCommas) {
    product("p.txt", "100");
    wholeService("s.txt", "50");
    // A line without a comma is an item name alone; it must not take the next line with it.
    InvoiceTotals t = walk({"p.txt", "s.txt,0,3", "s.txt", "p.txt,2"});
    EXPECT_EQ(t.productLines, 2u);
    EXPECT_EQ(t.serviceLines, 2u);
    EXPECT_EQ(t.productSum, 200);
    EXPECT_EQ(t.serviceSum, 150);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].quantityText, "3");
    EXPECT_EQ(rows[2].quantityText, "");
}

TEST_F(PricingTest, WalkAddsToTheTotalsItIsGivenAndResetClearsThem) {
    wholeService("s.txt", "100");
    InvoiceTotals t;
    walkInto(t, {"s.txt,0,1,"}, "OSOBNI PREVZETI");
    walkInto(t, {"s.txt,0,2,"}, "OSOBNI PREVZETI");
    EXPECT_EQ(t.serviceSum, 300);
    EXPECT_EQ(t.serviceLines, 2u);
    walkInto(t, {}, "OSOBNI PREVZETI");  // no item lines: nothing changes
    EXPECT_EQ(t.serviceSum, 300);
    t.discountedTotal = 5;
    t.materialPostage = 6;
    t.productLines = 7;
    t.productSum = 8;
    resetTotals(t);
    EXPECT_EQ(t, InvoiceTotals{});
}

TEST_F(PricingTest, CountsDoNotWrapAt16Bits) {
    wholeService("s.txt", "1");
    product("p.txt", "1", "FREEWARE");
    std::vector<std::string> lines;
    for (int i = 0; i < 70000; ++i)
        lines.push_back(i % 2 ? "p.txt,1" : "s.txt,0,1,");
    InvoiceTotals t;
    walkInto(t, lines, "OSOBNI PREVZETI");
    EXPECT_EQ(t.serviceLines, 35000u);
    EXPECT_EQ(t.productLines, 35000u);
    EXPECT_EQ(t.serviceSum, 35000);
    walkInto(t, {"s.txt,0,1,", "p.txt,1"}, "OSOBNI PREVZETI");
    EXPECT_EQ(t.serviceLines + t.productLines, 70002u);
}

}  // namespace

}  // namespace fakturace
