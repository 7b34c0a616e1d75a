// The printed annual statement as a document: the year in its heading, the
// figures with the material minus, and the settings it is given.

#include <gtest/gtest.h>

#include <string>

#include "reports/AnnualStatementDocument.h"
#include "settings/FirmSettings.h"
#include "support/DocumentBytes.h"

namespace fakturace {

namespace {

struct YearCase {
    const char* suffix;
    const char* heading;
};

class StatementYear : public ::testing::TestWithParam<YearCase> {};

TEST_P(StatementYear, HeadingNamesTheFullYear) {
    const std::string bytes = documentBytes(annualStatementDocument(FirmSettings{}, GetParam().suffix, {}));
    EXPECT_NE(bytes.find(std::string("Rocni vyuctovani fakturovani firmy za rok ") + GetParam().heading + ":\r\n"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Suffixes, StatementYear,
                         ::testing::Values(YearCase{"002", "2002"}, YearCase{"987", "1987"},
                                           YearCase{"900", "1900"}, YearCase{"899", "2899"},
                                           YearCase{"100", "2100"}));

TEST(StatementDocument, FiguresAndFirmLinesComeFromWhatItIsGiven) {
    FirmSettings s;
    s.FIRMANAZEV = "Softservis";
    s.FIRMADIC = "";
    InvoiceTotals t;
    t.serviceLines = 70000;
    t.productLines = 3;
    t.materialPostage = 125;
    t.discountedTotal = -40;  // only damaged catalogue files give this
    const Document doc = annualStatementDocument(s, "002", t);
    const std::string bytes = documentBytes(doc);
    for (const char* line :
         {"Nazev firmy:        Softservis\r\n", "DIC:                ---\r\n",
          "Vyfakturovano sluzeb:          70000\r\n", "Vyfakturovano produktu:        3\r\n",
          "Cena za material:              -125,- Kc\r\n", "Fakturovano celkem:            85,- Kc\r\n",
          "Cisty zisk:                    -40,- Kc\r\n"})
        EXPECT_NE(bytes.find(line), std::string::npos) << line;
    // One check before each of the 22 groups; the document ends on its line feed.
    EXPECT_EQ(partsBetweenChecks(doc).size(), 23u);
    EXPECT_EQ(doc.back().kind, DocumentPiece::Kind::LineFeed);
}

}  // namespace

}  // namespace fakturace
