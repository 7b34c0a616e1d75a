#include "catalogue/CatalogueItem.h"

#include "platform/Files.h"
#include "support/ScriptedPlatform.h"

namespace fakturace {

namespace {

class CatalogueItemTest : public ScriptedTest {
protected:
    CatalogueItemTest() { makeDirectory("NABIDKA"); }
    void put(const std::string& name, std::string_view bytes) { writeFileBytes("NABIDKA/" + name, bytes); }
};

CatalogueItem product(std::string name, std::string licence, std::string cds, std::string price) {
    CatalogueItem i;
    i.itemName = std::move(name);
    i.itemKind = "PRODUKT";
    i.licence = std::move(licence);
    i.cdCount = std::move(cds);
    i.price = std::move(price);
    return i;
}

CatalogueItem service(std::string material, std::string basis) {
    CatalogueItem i;
    i.itemName = "Kopie";
    i.itemKind = "SLUZBA";
    i.materialPolicy = "FIREMNI MATERIAL";
    i.materialKind = std::move(material);
    if (i.hasOwnMaterial()) {
        i.ownMaterialName = "Obal";
        i.ownMaterialPrice = "15";
    }
    i.priceBasis = std::move(basis);
    if (i.isPerUnit()) {
        i.unitName = "min";
        i.unitCount = "10";
    }
    i.price = "50";
    return i;
}

TEST_F(CatalogueItemTest, FileNameGetsTxtOnlyWithoutADot) {
    EXPECT_EQ(catalogueFileName("hra"), "hra.txt");
    EXPECT_EQ(catalogueFileName("hra.dat"), "hra.dat");
    EXPECT_EQ(catalogueFileName("hra."), "hra.");
    EXPECT_EQ(catalogueFileName(""), "");
}

TEST_F(CatalogueItemTest, PathFindsAFileInAnyLetterCase) {
    put("hra.txt", crlf({"Hra", "PRODUKT", "FREEWARE", "1", "100"}));
    EXPECT_EQ(catalogueItemPath("HRA.TXT"), catalogueItemPath("hra.txt"));
    EXPECT_TRUE(canOpenForReading(catalogueItemPath("HRA.TXT")));
    auto item = readCatalogueItem("Hra.Txt");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->itemName, "Hra");
}

TEST_F(CatalogueItemTest, NamesThatAreNotPlainNeverLeaveTheDirectory) {
    writeFileBytes("x", crlf({"Venku", "PRODUKT", "FREEWARE", "1", "100"}));
    makeDirectory("NABIDKA/sub");
    put("sub/y.txt", crlf({"Pod", "PRODUKT", "FREEWARE", "1", "100"}));
    for (const char* name : {"../x", "sub/y.txt", "..", ".", "", "..\\x"}) {
        EXPECT_EQ(catalogueItemPath(name), "") << name;
        EXPECT_FALSE(readCatalogueItem(name)) << name;
    }
}

// An invoice line is the item's file name, a comma and the counts: a name
// with a comma (or a control character) could be billed never.
TEST_F(CatalogueItemTest, NamesAnInvoiceLineCannotCarryAreNoItemFiles) {
    const char* names[] = {"a,b.txt",  ",",        "hra.txt,",  ",hra.txt", "a\tb.txt",
                           "a\rb.txt", "a\nb.txt", "a\x7f.txt", "a\x01.txt"};
    for (const char* name : names) {
        put(name, crlf({"Carka", "PRODUKT", "FREEWARE", "1", "100"}));
        EXPECT_FALSE(isCatalogueFileName(name)) << name;
        EXPECT_EQ(catalogueItemPath(name), "") << name;
        EXPECT_FALSE(readCatalogueItem(name)) << name;
    }
    for (const char* name : {"hra.txt", "a b.txt", "a;b.txt", "a-b_c.dat", "HRA", "\xe1\xab.txt"})
        EXPECT_TRUE(isCatalogueFileName(name)) << name;
}

TEST_F(CatalogueItemTest, MissingFileOrDirectoryGivesNothing) {
    EXPECT_FALSE(readCatalogueItem("nic.txt"));
    makeDirectory("NABIDKA/adr.txt");
    EXPECT_FALSE(readCatalogueItem("adr.txt"));
}

struct ShapeCase {
    const char* label;
    CatalogueItem item;
    std::vector<std::string> lines;
};

class ItemShapes : public CatalogueItemTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ItemShapes, WrittenLinesAndReadBack) {
    const ShapeCase& c = GetParam();
    std::string expected;
    for (const auto& l : c.lines)
        expected += l + "\r\n";
    EXPECT_EQ(catalogueItemText(c.item), expected);
    put("a.txt", expected);
    auto back = readCatalogueItem("a.txt");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c.item);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, ItemShapes,
    ::testing::Values(
        ShapeCase{"Product", product("Hra", "KOMERCNI", "2", "499"), {"Hra", "PRODUKT", "KOMERCNI", "2", "499"}},
        ShapeCase{"ServiceSixLines",
                  service("DISKETA", "CENA ZA CELOU SLUZBU"),
                  {"Kopie", "SLUZBA", "FIREMNI MATERIAL", "DISKETA", "CENA ZA CELOU SLUZBU", "50"}},
        ShapeCase{"ServiceOwnMaterial",
                  service("VLASTNI MATERIAL", "CENA ZA CELOU SLUZBU"),
                  {"Kopie", "SLUZBA", "FIREMNI MATERIAL", "VLASTNI MATERIAL", "Obal", "15", "CENA ZA CELOU SLUZBU",
                   "50"}},
        ShapeCase{"ServicePerUnit",
                  service("ZADNY MATERIAL", "CENA ZA JEDNOTKU"),
                  {"Kopie", "SLUZBA", "FIREMNI MATERIAL", "ZADNY MATERIAL", "CENA ZA JEDNOTKU", "min", "10", "50"}},
        ShapeCase{"ServiceTenLines",
                  service("VLASTNI MATERIAL", "CENA ZA JEDNOTKU"),
                  {"Kopie", "SLUZBA", "FIREMNI MATERIAL", "VLASTNI MATERIAL", "Obal", "15", "CENA ZA JEDNOTKU",
                   "min", "10", "50"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CatalogueItemTest, KindAndOptionalPairsAreComparedExactly) {
    // Lower-case kind: only lines 1 and 2 are taken.
    put("a.txt", crlf({"Hra", "produkt", "FREEWARE", "1", "100"}));
    auto a = readCatalogueItem("a.txt");
    ASSERT_TRUE(a);
    CatalogueItem onlyTwo;
    onlyTwo.itemName = "Hra";
    onlyTwo.itemKind = "produkt";
    EXPECT_EQ(*a, onlyTwo);

    // "vlastni material" in lower case is not the own-material marker, and
    // "CENA ZA JEDNOTKU " with a blank is not the per-unit marker.
    put("b.txt", crlf({"S", "SLUZBA", "FIREMNI MATERIAL", "vlastni material", "CENA ZA JEDNOTKU ", "70"}));
    auto b = readCatalogueItem("b.txt");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->materialKind, "vlastni material");
    EXPECT_EQ(b->ownMaterialName, "");
    EXPECT_EQ(b->priceBasis, "CENA ZA JEDNOTKU ");
    EXPECT_EQ(b->unitName, "");
    EXPECT_EQ(b->price, "70");
}

TEST_F(CatalogueItemTest, ShortFileReadsAsEmptyLinesAndLfIsAccepted) {
    put("a.txt", "S\nSLUZBA\nMOZNOST ZAKAZNIKOVA MATERIALU\nVLASTNI MATERIAL\nObal");
    auto a = readCatalogueItem("a.txt");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->materialPolicy, "MOZNOST ZAKAZNIKOVA MATERIALU");
    EXPECT_EQ(a->ownMaterialName, "Obal");
    EXPECT_EQ(a->ownMaterialPrice, "");
    EXPECT_EQ(a->priceBasis, "");
    EXPECT_EQ(a->price, "");

    put("e.txt", "");
    auto e = readCatalogueItem("e.txt");
    ASSERT_TRUE(e);
    EXPECT_EQ(*e, CatalogueItem{});
}

TEST_F(CatalogueItemTest, AnythingButAProductIsWrittenAsACompleteService) {
    CatalogueItem i;
    i.itemName = "X";
    i.itemKind = "SLUZBA";
    EXPECT_EQ(catalogueItemText(i), crlf({"X", "SLUZBA", "", "", "", ""}));
}

}  // namespace

}  // namespace fakturace
