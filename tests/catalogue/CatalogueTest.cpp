// The catalogue read once for pricing: every name finds its own item among
// many, names are found in NABIDKA without regard to letter case, and each
// item's terms are read from its texts once.

#include <filesystem>

#include "catalogue/Catalogue.h"
#include "invoices/PricingFixture.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

class CatalogueTest : public PricingFixture {};

TEST_F(CatalogueTest, EachOfManyNamesFindsItsOwnItem) {
    // Enough names to make the table grow several times.
    constexpr int kItems = 700;
    for (int i = 0; i < kItems; ++i)
        product("p" + std::to_string(i) + ".txt", std::to_string(i), "KOMERCNI", "Hra " + std::to_string(i));
    const Catalogue catalogue = readCatalogue();
    EXPECT_EQ(catalogue.size(), static_cast<std::size_t>(kItems));
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < kItems; ++k) {
            const int i = round == 0 ? k : (k * 389) % kItems;  // the second round in another order
            const std::string name = "p" + std::to_string(i) + ".txt";
            const Catalogue::Found found = catalogue.find(name);
            ASSERT_TRUE(found) << name;
            EXPECT_EQ(*found.fileName, name);
            EXPECT_EQ(found.item->itemName, "Hra " + std::to_string(i));
            EXPECT_EQ(found.terms->price, i);
        }
    EXPECT_FALSE(catalogue.find("p700.txt"));
}

// What is read is what the catalogue answers: a file changed or made later
// is seen by the next reading only.
TEST_F(CatalogueTest, AnswersFromItsOneReading) {
    product("hra.txt", "100");
    const Catalogue catalogue = readCatalogue();
    product("hra.txt", "200");
    product("late.txt", "300");
    EXPECT_EQ(catalogue.find("hra.txt").terms->price, 100);
    EXPECT_FALSE(catalogue.find("late.txt"));
    const Catalogue again = readCatalogue();
    EXPECT_EQ(again.find("hra.txt").terms->price, 200);
    EXPECT_EQ(again.find("late.txt").terms->price, 300);
}

// Filled by hand, without any file: a name added twice keeps the later item,
// and the first in byte order answers a name that matches several.
TEST(CatalogueByHand, LaterItemReplacesAndByteOrderDecides) {
    Catalogue catalogue;
    CatalogueItem a;
    a.itemName = "A";
    a.itemKind = "PRODUKT";
    a.price = "1";
    CatalogueItem b = a;
    b.itemName = "B";
    b.price = "2";
    catalogue.add("hra.txt", a);
    catalogue.add("hra.txt", b);
    EXPECT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue.find("hra.txt").item->itemName, "B");
    EXPECT_EQ(catalogue.find("hra.txt").terms->price, 2);
    catalogue.add("Zeta.txt", a);
    catalogue.add("ZETA.txt", b);  // before "Zeta.txt" in byte order, added after it
    EXPECT_EQ(catalogue.find("zeta.TXT").item->itemName, "B");
    EXPECT_EQ(catalogue.find("Zeta.txt").item->itemName, "A");  // exact match wins
}

TEST_F(CatalogueTest, NamesAreFoundWithoutRegardToLetterCase) {
    std::filesystem::remove("NABIDKA");
    makeDirectory("nabidka");
    writeFileBytes("nabidka/HRA.TXT", joinCrlf({"Velka hra", "PRODUKT", "KOMERCNI", "1", "100"}));
    writeFileBytes("nabidka/hra.txt", joinCrlf({"Mala hra", "PRODUKT", "KOMERCNI", "1", "50"}));
    writeFileBytes("nabidka/Kopie.txt",
                   joinCrlf({"Kopie", "SLUZBA", "FIREMNI MATERIAL", "DISKETA", "CENA ZA CELOU SLUZBU", "30"}));
    writeFileBytes("venku.txt", joinCrlf({"Venku", "PRODUKT", "KOMERCNI", "1", "1"}));
    const Catalogue catalogue = readCatalogue();
    EXPECT_EQ(catalogue.find("hra.txt").item->itemName, "Mala hra");   // exact match wins
    EXPECT_EQ(catalogue.find("HRA.TXT").item->itemName, "Velka hra");  // exact match wins
    EXPECT_EQ(catalogue.find("Hra.Txt").item->itemName, "Velka hra");  // else the first in byte order
    EXPECT_EQ(catalogue.find("KOPIE.TXT").item->itemName, "Kopie");
    EXPECT_EQ(*catalogue.find("kopie.txt").item, readCatalogueItem("kopie.txt"));
    // Names stay inside NABIDKA.
    EXPECT_FALSE(catalogue.find("../venku.txt"));
    EXPECT_FALSE(catalogue.find("nabidka/../venku.txt"));
    EXPECT_FALSE(catalogue.find(".."));
}

struct TermsCase {
    const char* title;
    std::vector<std::string> lines;
    ItemTerms::Kind kind;
    ItemTerms::Material material;
    bool perUnit, freeware;
    int price, unitCount, ownMaterialPrice;
};

void PrintTo(const TermsCase& c, std::ostream* os) { *os << c.title; }

class Terms : public ::testing::TestWithParam<TermsCase> {};

TEST_P(Terms, ReadFromTheItemsTexts) {
    const TermsCase& c = GetParam();
    std::string text;
    for (const std::string& l : c.lines)
        text += l + "\r\n";
    const ItemTerms t = itemTerms(catalogueItemFromText(text));
    EXPECT_EQ(t.kind, c.kind);
    EXPECT_EQ(t.material, c.material);
    EXPECT_EQ(t.perUnit, c.perUnit);
    EXPECT_EQ(t.freeware, c.freeware);
    EXPECT_EQ(t.price, c.price);
    EXPECT_EQ(t.unitCount, c.unitCount);
    EXPECT_EQ(t.ownMaterialPrice, c.ownMaterialPrice);
}

using K = ItemTerms::Kind;
using M = ItemTerms::Material;
const std::string kFirm = "FIREMNI MATERIAL", kWhole = "CENA ZA CELOU SLUZBU", kPerUnit = "CENA ZA JEDNOTKU";

INSTANTIATE_TEST_SUITE_P(
    Items, Terms,
    ::testing::Values(TermsCase{"CommercialProduct",
                                {"Hra", "PRODUKT", "KOMERCNI", "2", "399"},
                                K::product,
                                M::other,
                                false,
                                false,
                                399,
                                0,
                                0},
                      TermsCase{"FreewareProduct",
                                {"Hra", "PRODUKT", "FREEWARE", "1", "10"},
                                K::product,
                                M::other,
                                false,
                                true,
                                10,
                                0,
                                0},
                      TermsCase{"LowerCaseKindIsNeither",
                                {"Hra", "produkt", "FREEWARE", "1", "10"},
                                K::other,
                                M::other,
                                false,
                                false,
                                0,
                                0,
                                0},
                      TermsCase{"Diskette",
                                {"S", "SLUZBA", kFirm, "DISKETA", kWhole, "30"},
                                K::service,
                                M::diskette,
                                false,
                                false,
                                30,
                                0,
                                0},
                      TermsCase{"Cd",
                                {"S", "SLUZBA", kFirm, "CD/DVD DISK", kPerUnit, "min", "10", "60"},
                                K::service,
                                M::cd,
                                true,
                                false,
                                60,
                                10,
                                0},
                      TermsCase{"Audio",
                                {"S", "SLUZBA", kFirm, "AUDIO KAZETA", kWhole, "5"},
                                K::service,
                                M::audioCassette,
                                false,
                                false,
                                5,
                                0,
                                0},
                      TermsCase{"Video",
                                {"S", "SLUZBA", kFirm, "VIDEO KAZETA", kWhole, "6"},
                                K::service,
                                M::videoCassette,
                                false,
                                false,
                                6,
                                0,
                                0},
                      TermsCase{"Record",
                                {"S", "SLUZBA", kFirm, "GRAMOFONOVA DESKA", kWhole, "7"},
                                K::service,
                                M::record,
                                false,
                                false,
                                7,
                                0,
                                0},
                      TermsCase{"NoMaterial",
                                {"S", "SLUZBA", kFirm, "ZADNY MATERIAL", kWhole, "8"},
                                K::service,
                                M::none,
                                false,
                                false,
                                8,
                                0,
                                0},
                      TermsCase{"UnknownMaterial",
                                {"S", "SLUZBA", kFirm, "DISKETY", kWhole, "9"},
                                K::service,
                                M::other,
                                false,
                                false,
                                9,
                                0,
                                0},
                      TermsCase{"OwnMaterial",
                                {"S", "SLUZBA", kFirm, "VLASTNI MATERIAL", "Vazba", "25", kPerUnit, "ks", "3",
                                 "90"},
                                K::service,
                                M::own,
                                true,
                                false,
                                90,
                                3,
                                25},
                      TermsCase{"NumbersThatAreNotNumbers",
                                {"S", "SLUZBA", kFirm, "DISKETA", kPerUnit, "min", "deset", "60 Kc"},
                                K::service,
                                M::diskette,
                                true,
                                false,
                                0,
                                0,
                                0}));

}  // namespace

}  // namespace fakturace
