/*
 * Checks the price list builder at three levels: the net price calculation, the text helpers and
 * row lists, and whole documents. The document tests pass settings, catalogue entries and a date
 * to buildPriceList, flatten the pieces with documentText and split them with lines, so rows are
 * addressed by index. Those indexes rest on the fixed layout: the dashes under the product header
 * are row 18, and each product row pushes the later sections down by one.
 */
#include "reports/PriceListDocument.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "PriceListFixture.h"

namespace fakturace {

namespace {

using namespace pricelist_fixture;

struct NetCase {
    const char* price;
    const char* net;
};

class NetPrice : public ::testing::TestWithParam<NetCase> {};

// The cases fit a division by 1.22: 61 / 1.22 is exactly 50, and 100 / 1.22 = 81.967... becomes
// 81.97. No settings are passed in, so the rate cannot follow DPH1.
TEST_P(NetPrice, DividesByTheFixedRateAndRoundsToHundredths) {
    EXPECT_EQ(netPriceText(GetParam().price), GetParam().net) << GetParam().price;
}

// 65597 - 65536 = 61, which gives 50.00 again, and -1 becomes 65535. A number followed by other
// text is rejected whole: "12 Kc" gives 0.00, not the net price of 12.
INSTANTIATE_TEST_SUITE_P(
    Prices, NetPrice,
    ::testing::Values(NetCase{"61", "50.00"}, NetCase{"100", "81.97"}, NetCase{"0", "0.00"}, NetCase{"1", "0.82"},
                      // The nearest neighbours of a half: 12.29508... and 37.70491...
                      NetCase{"15", "12.30"}, NetCase{"46", "37.70"}, NetCase{"122", "100.00"},
                      NetCase{"65535", "53717.21"},
                      // Taken modulo 65536; a negative number wraps like the 16-bit word it was.
                      NetCase{"65536", "0.00"}, NetCase{"65597", "50.00"}, NetCase{"-1", "53717.21"},
                      // Not a number counts as 0.
                      NetCase{"abc", "0.00"}, NetCase{"", "0.00"}, NetCase{"12 Kc", "0.00"}));

// The padding is the width less the text length, but it stops at 0 instead of going negative when
// the text is too long.
TEST(PriceListPieces, PadTodayAndMonthWords) {
    EXPECT_EQ(pad(36, "Hra"), 33);
    EXPECT_EQ(pad(4, "1234"), 0);
    EXPECT_EQ(pad(4, "12345"), 0);
    EXPECT_EQ(todayText(DateTime{2002, 3, 5}), "5.3.2002");
    EXPECT_EQ(todayText(DateTime{1999, 12, 31}), "31.12.1999");
    const std::pair<int, const char*> words[] = {{0, " mesicu"}, {1, " mesic"},  {2, " mesice"},  {3, " mesice"},
                                                 {4, " mesice"}, {5, " mesicu"}, {255, " mesicu"}};
    for (auto [n, word] : words)
        EXPECT_EQ(monthWord(n), word) << n;
}

// The fixture leaves both FIRMADIC and FIRMAMOBIL empty, so rows 3 and 7 show the two treatments
// of an empty text side by side.
TEST(PriceListPieces, FirmLinesAndTheDicRule) {
    FirmSettings s = fixtureSettings();
    std::vector<std::string> lines = firmLines(s);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[3], "DIC:                ---");
    EXPECT_EQ(lines[7], "Mobil:              ");  // another empty text: the label alone
    s.FIRMADIC = "CZ12345678";
    EXPECT_EQ(firmLines(s)[3], "DIC:                CZ12345678");
    EXPECT_EQ(firmLines(FirmSettings{}), emptyFirmLines());
}

TEST(PriceListPieces, FeeLabelsWithTheInchSign) {
    std::vector<FeeRow> rows = feeRows(FirmSettings{});
    ASSERT_EQ(rows.size(), 36u);
    EXPECT_EQ(rows[3].label, "Za poslani diskety 3.5\" nebo 5.25\"");
    EXPECT_EQ(rows[3].label.size(), 34u);
    EXPECT_EQ(rows[24].label, "Cena za firemni disketu 3.5\"");
    EXPECT_EQ(rows[24].label.size(), 28u);
}

// One number goes into all three warranty settings, so this covers only the wording. Which setting
// feeds which row shows in the fixture, where they are 4, 1 and 24.
TEST(PriceListPieces, WarrantyValueTexts) {
    const std::pair<int, const char*> cases[] = {{0, "0 mesicu"}, {1, "1 mesic"},  {2, "2 mesice"},
                                                 {4, "4 mesice"}, {5, "5 mesicu"}, {255, "255 mesicu"}};
    for (auto [n, text] : cases) {
        FirmSettings s;
        s.ZARUKASLUZBY = s.ZARUKAMEDIUM = s.ZARUKAHW = static_cast<std::uint8_t>(n);
        std::vector<FeeRow> rows = feeRows(s);
        EXPECT_EQ(rows[21].value, text);
        EXPECT_EQ(rows[22].value, text);
        EXPECT_EQ(rows[23].value, text);
    }
}

CatalogueItem product(std::string name, std::string licence, std::string cds, std::string price) {
    CatalogueItem p;
    p.itemName = std::move(name);
    p.itemKind = "PRODUKT";
    p.licence = std::move(licence);
    p.cdCount = std::move(cds);
    p.price = std::move(price);
    return p;
}

// The document's lines, split at CR LF.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Stepping by 2 skips both characters of CR LF. After the last one, start must equal the text
    // size, so a missing final line end fails the check below.
    for (std::size_t e; (e = text.find("\r\n", start)) != std::string::npos; start = e + 2)
        out.push_back(text.substr(start, e - start));
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return out;
}

// The name fills 36 columns, licence and count share 12 with the count at the right, 12 blanks
// follow, then the net price takes 8 and the gross price 5, right-aligned. The 37-character name
// gets no padding and moves the rest of its row by one. The nullopt entry yields no row.
TEST(PriceListDocumentFile, ProductRowsOfEveryWidth) {
    std::vector<CatalogueEntry> catalogue{
        product("Hra", "FREEWARE", "255", "65535"), product(std::string(37, 'N'), "KOMERCNI", "1", "5"),
        std::nullopt,  // a file that could not be opened
    };
    std::vector<std::string> l =
        lines(documentText(buildPriceList(PriceListTarget::File, FirmSettings{}, catalogue, DateTime{2002, 3, 5})));
    ASSERT_EQ(l[18], Dashes);
    EXPECT_EQ(l[19], "Hra" + sp(33) + "FREEWARE" + sp(1) + "255" + sp(12) + "53717.21" + "/" + "65535,- Kc");
    EXPECT_EQ(l[20],
              std::string(37, 'N') + "KOMERCNI" + sp(3) + "1" + sp(12) + "4.10" + sp(4) + "/" + sp(4) + "5,- Kc");
    EXPECT_EQ(l[21], "");
    EXPECT_EQ(l[22], "   Nabidka sluzeb:");
}

// Each service takes three rows, even with an empty name, so the three services start at rows 23,
// 26 and 29.
TEST(PriceListDocumentFile, ServiceLinesOfEveryShape) {
    CatalogueItem s;
    s.itemName = "Prace";
    s.itemKind = "SLUZBA";
    s.materialPolicy = "FIREMNI MATERIAL";
    s.materialKind = "ZADNY MATERIAL";
    s.priceBasis = "CENA ZA JEDNOTKU";
    // The leading blank is part of the unit text, because count and unit are joined directly.
    s.unitName = " hodin";
    s.unitCount = "2";
    s.price = "300";
    CatalogueItem own = s;
    own.itemName = "";
    own.materialKind = "VLASTNI MATERIAL";
    own.ownMaterialName = "Zlaty disk";
    own.ownMaterialPrice = "999";
    own.priceBasis = "CENA ZA CELOU SLUZBU";
    own.price = "65535";
    // A unit text so long that no blanks are left before it.
    CatalogueItem longUnit = s;
    longUnit.unitName = std::string(60, 'u');
    std::vector<std::string> l = lines(documentText(
        buildPriceList(PriceListTarget::File, FirmSettings{}, {s, own, longUnit}, DateTime{2002, 3, 5})));
    ASSERT_EQ(l[22], Dashes);
    EXPECT_EQ(l[23], "Prace");
    EXPECT_EQ(l[24], " FIREMNI MATERIAL" + sp(28) + "ZADNY MATERIAL");
    // E = "300,- Kc / 2 hodin" (18 characters): 60 - 3 - 18 blanks.
    EXPECT_EQ(l[25], "   CENA ZA JEDNOTKU:" + sp(39) + "300,- Kc / 2 hodin");
    EXPECT_EQ(l[26], "");
    EXPECT_EQ(l[27], " FIREMNI MATERIAL" + sp(28) + "Zlaty disk (999,- Kc)");
    // A whole-service price is padded to 55 characters: "65535,- Kc" has 10, which leaves 45
    // blanks.
    EXPECT_EQ(l[28], "   CENA ZA CELOU SLUZBU:" + sp(45) + "65535,- Kc");
    EXPECT_EQ(l[31], "   CENA ZA JEDNOTKU:300,- Kc / 2" + std::string(60, 'u'));
    EXPECT_EQ(l[32], "");
    EXPECT_EQ(l[33], "   Cenik ukonu, materialu a slev:");
}

TEST(PriceListDocumentFile, AllSettingsZeroAndAnEmptyCatalogue) {
    std::string text =
        documentText(buildPriceList(PriceListTarget::File, FirmSettings{}, {}, DateTime{2002, 3, 5}));
    EXPECT_EQ(lines(text), emptyCatalogueZeroSettingsLines());
}

// The sum is 3 + 12 + 2 + 2 + 5 + 4 + 36 + 1 = 65, so adding a firm line or a fee row means
// changing this number too.
TEST(PriceListDocumentPrint, OnlyThePrintoutHasChecksModesAndLineFeeds) {
    using Kind = DocumentPiece::Kind;
    PriceListDocument file = buildPriceList(PriceListTarget::File, FirmSettings{}, {}, DateTime{});
    for (const DocumentPiece& p : file)
        EXPECT_TRUE(p.kind == Kind::Text || p.kind == Kind::Line || p.kind == Kind::Repeat);
    PriceListDocument print = buildPriceList(PriceListTarget::Printer, FirmSettings{}, {}, DateTime{});
    // Heading 3, firm lines 11 + 1, date 2, products 2, services 5, fees 4 + 36, end 1.
    EXPECT_EQ(std::count_if(print.begin(), print.end(),
                            [](const DocumentPiece& p) { return p.kind == Kind::Check; }),
              65);
    EXPECT_EQ(print.front().kind, Kind::Check);
    EXPECT_EQ(print.back().kind, Kind::LineFeed);
}

}  // namespace

}  // namespace fakturace
