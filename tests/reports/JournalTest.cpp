// The journal module: CSV quoting and records, the issue date from the
// stamp, the figures of invoices priced by hand, the list of the year as the
// browser gives it, damaged invoices as the summary shows them, and the
// column sums against the annual statement.

#include <unistd.h>

#include <cmath>
#include <numeric>

#include "catalogue/CatalogueItem.h"
#include "invoices/InvoiceView.h"
#include "reports/AnnualStatement.h"
#include "reports/Journal.h"
#include "reports/JournalFixture.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

struct QuotingCase {
    const char* name;
    std::string text;
    std::string field;
};

// The texts hold line ends and quotes, so a case is printed by its name.
void PrintTo(const QuotingCase& c, std::ostream* os) { *os << c.name; }

class CsvFieldTest : public ::testing::TestWithParam<QuotingCase> {};

// Checks both ways: the quoted form byte for byte, and that parseCsv turns it back into the text.
// CR LF is added before reading, since the parser takes a record as complete only at that pair.
TEST_P(CsvFieldTest, QuotesOnlyWhereNeeded) {
    const QuotingCase& c = GetParam();
    EXPECT_EQ(csvField(c.text), c.field);
    // Every field reads back as its text.
    auto records = parseCsv(csvField(c.text) + "\r\n");
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].size(), 1u);
    EXPECT_EQ(records[0][0], c.text);
}

// A field is quoted for a semicolon, a quote, CR or LF, and a quote inside is doubled: a lone
// quote mark becomes four, the outer pair and the doubled one. A comma, a tab and outer blanks
// need no quotes, because the separator is the semicolon.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvFieldTest,
    ::testing::Values(QuotingCase{"Empty", "", ""}, QuotingCase{"Plain", "Jan Novak", "Jan Novak"},
                      QuotingCase{"Comma", "Novak, Jan", "Novak, Jan"},
                      QuotingCase{"Semicolon", "Novak; Jan", "\"Novak; Jan\""},
                      QuotingCase{"OnlySemicolon", ";", "\";\""},
                      QuotingCase{"Quote", "Firma \"Alfa\"", "\"Firma \"\"Alfa\"\"\""},
                      QuotingCase{"OnlyQuote", "\"", "\"\"\"\""}, QuotingCase{"CarriageReturn", "a\rb", "\"a\rb\""},
                      QuotingCase{"LineFeed", "a\nb", "\"a\nb\""},
                      QuotingCase{"AllTogether", "a;\"b\"\r\n", "\"a;\"\"b\"\"\r\n\""},
                      QuotingCase{"LeadingAndTrailingBlanks", "  x  ", "  x  "}, QuotingCase{"Tab", "a\tb", "a\tb"},
                      QuotingCase{"Minus", "-120", "-120"}, QuotingCase{"Apostrophe", "O'Neil", "O'Neil"}),
    [](const ::testing::TestParamInfo<QuotingCase>& info) { return std::string(info.param.name); });

// The separator stands between fields, so a trailing empty field still shows: four fields give
// three semicolons, and one empty field gives a bare CR LF.
TEST(CsvRecordTest, SemicolonsBetweenFieldsAndCrLfAfter) {
    EXPECT_EQ(csvRecord({"a", "", "b;c", ""}), "a;;\"b;c\";\r\n");
    EXPECT_EQ(csvRecord({""}), "\r\n");
    EXPECT_EQ(csvRecord({"1", "x\"y"}), "1;\"x\"\"y\"\r\n");
}

TEST(JournalCsvTest, BytesOfOldDataBecomeUtf8) {
    JournalRow r;
    r.number = "0";
    r.header.customerName = "Caf\x82; \x9C";
    const std::string csv = journalCsv({r}, "002");
    // The search starts at the CR LF that ends the header row and runs through the number and
    // three empty fields (receipt, issue date, due date) to the name. It shows conversion and
    // quoting together: the semicolon in the name brings the quotes, and the byte 0x9C becomes C2
    // A3.
    EXPECT_NE(csv.find("\r\n0;;;;\"Caf\xC3\xA9; \xC2\xA3\";"), std::string::npos) << csv;
}

struct DateCase {
    const char* stamp;
    const char* suffix;
    const char* date;
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << "'" << c.stamp << "' of " << c.suffix; }

class IssueDateTest : public ::testing::TestWithParam<DateCase> {};

// An empty result means that stamp and suffix give no date; nothing is corrected to a near one.
TEST_P(IssueDateTest, FromStampAndYear) {
    const DateCase& c = GetParam();
    EXPECT_EQ(journalIssueDate(c.stamp, c.suffix), c.date) << "stamp '" << c.stamp << "' suffix " << c.suffix;
}

// The suffix is the last three digits of the year: 900 to 999 are added to 1000, lower ones to
// 2000, so 999 is 1999 and 899 is 2899. Hence the leap day cases: 2000 and 2004 have a 29
// February, 1900 (a century not divisible by 400) and 2002 do not. The form is strict: two digits
// each for hour and minute, one blank, one or two digits for day and month, nothing after.
INSTANTIATE_TEST_SUITE_P(
    Cases, IssueDateTest,
    ::testing::Values(
        // Stamps as the program writes them.
        DateCase{"09:05 3.7", "002", "03.07.2002"}, DateCase{"23:59 31.12", "999", "31.12.1999"},
        DateCase{"00:00 1.1", "000", "01.01.2000"}, DateCase{"12:30 15.10", "899", "15.10.2899"},
        DateCase{"08:00 1.1", "900", "01.01.1900"},
        // Day and month written with a leading zero still are a date.
        DateCase{"09:05 03.07", "002", "03.07.2002"},
        // Leap days by the year of the period.
        DateCase{"10:00 29.2", "000", "29.02.2000"}, DateCase{"10:00 29.2", "004", "29.02.2004"},
        DateCase{"10:00 29.2", "900", ""}, DateCase{"10:00 29.2", "002", ""},
        DateCase{"10:00 28.2", "002", "28.02.2002"},
        // Days a month does not have.
        DateCase{"10:00 31.4", "002", ""}, DateCase{"10:00 30.4", "002", "30.04.2002"},
        DateCase{"10:00 0.7", "002", ""}, DateCase{"10:00 3.0", "002", ""}, DateCase{"10:00 3.13", "002", ""},
        DateCase{"10:00 32.1", "002", ""},
        // Empty or not a stamp.
        DateCase{"", "002", ""}, DateCase{"09:05", "002", ""}, DateCase{"3.7", "002", ""},
        DateCase{"09:05 3.7.", "002", ""}, DateCase{"09:05 3.7.2002", "002", ""}, DateCase{"09:05 3.7 ", "002", ""},
        DateCase{" 09:05 3.7", "002", ""}, DateCase{"09:05  3.7", "002", ""}, DateCase{"9:05 3.7", "002", ""},
        DateCase{"09:5 3.7", "002", ""}, DateCase{"24:00 3.7", "002", ""}, DateCase{"09:60 3.7", "002", ""},
        DateCase{"09:05 3,7", "002", ""}, DateCase{"09:05 123.7", "002", ""}, DateCase{"ab:cd 3.7", "002", ""},
        DateCase{"09:05 x.y", "002", ""}));

// Invoices priced by hand with the fixture settings.
class JournalFiguresTest : public JournalFixture {
protected:
    JournalFiguresTest() {
        fixtureSettings(settings());
        writeFixtureCatalogue();
    }

    JournalRow rowOf(const InvoiceHeader& h, const std::vector<std::string>& lines) {
        Invoice invoice;
        invoice.header = h;
        invoice.itemLines = lines;
        return journalRow(settings(), "7.002", invoice, readCatalogue());
    }

    static InvoiceHeader header(const char* delivery, const char* payment, const char* discountClass) {
        InvoiceHeader h;
        h.delivery = delivery;
        h.payment = payment;
        h.discountClass = discountClass;
        return h;
    }
};

TEST_F(JournalFiguresTest, PostalAdvanceTransferForStudents) {
    // Services: 4 CDs burnt, 150 each = 600 (material 4 x 18, postage 35);
    // 25 min at 60 per 10 min = 150. Products: 10 atlases at 100 = 1000, less
    // 5 % = 950 (material and postage 10 x (18 + 35) = 530).
    // t = 1700; students 10 %: 1530; 2 % above 1000: 1530 - 31 = 1499;
    // advance 3 %: 1499 - 45 = 1454. Fees: cash on delivery 40, transfer 25.
    JournalRow row = rowOf(header("POSTOVNI ZASILKA", "PREVODEM NA UCET PREDEM", "STUDENTI A UCITELE VYSSICH SKOL"),
                           {"vypal.txt,0,4,", "atlas.txt,10", "prepis.txt,0,25,"});
    JournalFigures want;
    want.serviceLines = 2;
    want.serviceGross = 750;
    // Net values divide the gross by one plus the tax rate: 21 % for services and for the
    // discounted total, 15 % for products. Each is rounded from its own gross to the nearest whole
    // number.
    want.serviceNet = 620;  // 750 / 1.21 = 619.83
    want.productLines = 1;
    want.productGross = 950;
    want.productNet = 826;  // 950 / 1.15 = 826.09
    want.discountedGross = 1454;
    want.discountedNet = 1202;  // 1454 / 1.21 = 1201.65
    // The terms are the material of four CDs, their postage once for the line, the ten atlases and
    // the two fees, together 702.
    want.materialPostage = 72 + 35 + 530 + 40 + 25;
    want.amountDue = 1454 + 702;
    EXPECT_EQ(row.figures, want);
    EXPECT_EQ(row.number, "7");
}

TEST_F(JournalFiguresTest, InPersonTransferForCardHoldersWithSkippedLine) {
    // 5 units at 5 per 10 units: 2.5 goes to 2; the customer's diskettes and
    // collected in person, so no material and no postage. 30 free programs
    // at 50 = 1500 with no piece discount; material and postage 30 x 53.
    // The deleted item adds nothing. t = 1502; card 20 %: 1502 - 300 = 1202;
    // 2 %: 1202 - 24 = 1178. Transfer fee 25.
    JournalRow row = rowOf(header("OSOBNI PREVZETI", "PLACENO PREVODEM NA UCET", "DRZITELE ZPT/TP PRUKAZU"),
                           {"kopie.txt,1,5,", "smazany.txt,2", "free.txt,30"});
    JournalFigures want;
    want.serviceLines = 1;
    want.serviceGross = 2;
    want.serviceNet = 2;  // 2 / 1.21 = 1.65
    want.productLines = 1;
    want.productGross = 1500;
    want.productNet = 1304;  // 1500 / 1.15 = 1304.35
    want.discountedGross = 1178;
    want.discountedNet = 974;  // 1178 / 1.21 = 973.55
    want.materialPostage = 1590 + 25;
    want.amountDue = 1178 + 1615;
    EXPECT_EQ(row.figures, want);
}

// These terms carry no fee, so nothing but the defaults is left: an invoice without lines is a row
// of zeros, not a missing row.
TEST_F(JournalFiguresTest, NoLinesPaidInPersonIsAllZero) {
    JournalRow row = rowOf(header("OSOBNI PREVZETI", "PLACENO SLOZENKOU NEBO OSOBNE", "NORMALNI OSOBA"), {});
    EXPECT_EQ(row.figures, JournalFigures{});
}

// The fees hang on the header and not on the lines: 40 + 25 is due even though nothing was
// ordered.
TEST_F(JournalFiguresTest, NoLinesSentByPostAndPaidByTransferCarriesBothFees) {
    JournalRow row = rowOf(header("POSTOVNI ZASILKA", "PLACENO PREVODEM NA UCET", "NORMALNI OSOBA"), {});
    JournalFigures want;
    want.materialPostage = 40 + 25;
    want.amountDue = 65;
    EXPECT_EQ(row.figures, want);
}

TEST_F(JournalFiguresTest, FieldsFollowTheColumns) {
    InvoiceHeader h = header("POSTOVNI ZASILKA", "PREVODEM NA UCET PREDEM", "STUDENTI A UCITELE VYSSICH SKOL");
    h.customerName = "Jan Novak";
    h.customerIco = "12345678";
    h.customerDic = "CZ12345678";
    h.street = "Dlouha";
    h.houseNumber = "12a";
    h.city = "Praha";
    h.postCode = "110 00";
    h.phone = "222 333 444";
    h.email = "jan@example.cz";
    h.dueDate = "do 14 dnu";
    h.receiptRef = "2002/0017";
    h.stamp = "09:05 3.7";
    JournalRow row = rowOf(h, {"vypal.txt,0,4,", "atlas.txt,10", "prepis.txt,0,25,"});
    std::vector<std::string> want = {"7", "2002/0017", "03.07.2002", "do 14 dnu", "Jan Novak", "Dlouha", "12a",
                                     "Praha", "110 00", "12345678", "CZ12345678", "222 333 444", "jan@example.cz",
                                     "POSTOVNI ZASILKA", "PREVODEM NA UCET PREDEM",
                                     "STUDENTI A UCITELE VYSSICH SKOL", "2", "750", "620", "1", "950", "826",
                                     "1454", "1202", "702", "2156",
                                     // 777 Kc at 21 %: the services 750, their share of the discount to 1454
                                     // (641 of it), their material and postage 107 and their share of the
                                     // fees 65 (29 of it); the rest, 1379 Kc, at 15 %.
                                     "03.07.2002", "21", "642,15", "134,85", "15", "1199,13", "179,87"};
    EXPECT_EQ(journalFields(row, "002"), want);
    ASSERT_EQ(want.size(), kJournalColumns.size());
}

TEST_F(JournalFiguresTest, NegativeAmountsKeepTheirSign) {
    // A count typed as -2 (from a changed file): 2 x -100 = -200, which
    // falls in the top piece bracket: -200 - (-30) = -170.
    JournalRow row =
        rowOf(header("OSOBNI PREVZETI", "PLACENO SLOZENKOU NEBO OSOBNE", "NORMALNI OSOBA"), {"atlas.txt,-2"});
    EXPECT_EQ(row.figures.productGross, -170);
    // Fields 20 and 21, counted from 0, are the gross and net sums of the products. The net value
    // goes to the nearest whole number and is not cut toward zero, which would give -147.
    std::vector<std::string> fields = journalFields(row, "002");
    EXPECT_EQ(fields[20], "-170");
    EXPECT_EQ(fields[21], "-148");  // -170 / 1.15 = -147.83
}

TEST(JournalCsvTest, HeaderRowOfShortAsciiNamesThenOneRecordPerRow) {
    JournalRow a;
    a.number = "0";
    a.header.customerName = "A; B";
    JournalRow b;
    b.number = "1";
    b.header.customerName = "C";
    std::string csv = journalCsv({a, b}, "002");
    auto records = parseCsv(csv);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], std::vector<std::string>(kJournalColumns.begin(), kJournalColumns.end()));
    for (const auto& r : records)
        EXPECT_EQ(r.size(), kJournalColumnCount);
    EXPECT_EQ(records[1][0], "0");
    EXPECT_EQ(records[1][4], "A; B");
    EXPECT_EQ(records[2][0], "1");
    EXPECT_EQ(records[2][4], "C");
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Cislo;Doklad;Vystaveno;Splatnost;Odberatel;Ulice;CP;Mesto;PSC;ICO;DIC;Telefon;Email;Dodani;Platba;"
              "Sleva;Sluzeb;SluzbySDPH;SluzbyBezDPH;Produktu;ProduktySDPH;ProduktyBezDPH;CelkemSDPH;CelkemBezDPH;"
              "Material;KUhrade;DUZP;SazbaDPH1;ZakladDPH1;DanDPH1;SazbaDPH2;ZakladDPH2;DanDPH2");
    // Column names: short, an upper-case first letter, letters and digits only.
    for (const char* name : kJournalColumns) {
        std::string n = name;
        EXPECT_LE(n.size(), 14u) << n;
        EXPECT_TRUE(n[0] >= 'A' && n[0] <= 'Z') << n;
        for (char c : n)
            EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << n;
    }
}

TEST(JournalCsvTest, EmptyYearIsTheHeaderRowAlone) { EXPECT_EQ(parseCsv(journalCsv({}, "002")).size(), 1u); }

// The list of a year as the browser makes it.
class JournalPeriodTest : public JournalFixture {
protected:
    JournalPeriodTest() {
        fixtureSettings(settings());
        writeFixtureCatalogue();
    }

    // Delivery is in person, and payment and discount class stay empty, so such an invoice carries
    // no fee; the tests that use it look at names and order.
    static void writeNamed(const std::string& entry, const std::string& name,
                           const std::vector<std::string>& lines = {}) {
        Invoice invoice;
        invoice.header.customerName = name;
        invoice.header.delivery = "OSOBNI PREVZETI";
        invoice.itemLines = lines;
        writeFileBytes("FAKTURY/" + entry, invoiceText(invoice));
    }

    static std::vector<std::string> numbers(const Journal& j) {
        std::vector<std::string> n;
        for (const auto& r : j.rows)
            n.push_back(r.number);
        return n;
    }
};

// Twelve invoices are needed to show number order: sorted as text, "10.002" and "11.002" would
// come before "2.002". Number 12 is missing, so 13 is cut off although its file exists; "12.2002"
// does not fill the gap, since its suffix is not "002".
TEST_F(JournalPeriodTest, InNumberOrderUpToTheFirstGapAndOnlyThatYear) {
    for (int n = 0; n < 12; ++n)
        writeNamed(invoiceEntry(n, "002"), "Odberatel " + std::to_string(n));
    writeNamed("13.002", "za mezerou");
    writeNamed("0.003", "jiny rok");
    writeNamed("12.2002", "jina pripona");
    Journal j = journalOfPeriod(settings(), "002");
    EXPECT_FALSE(j.unreadableEntry);
    EXPECT_EQ(numbers(j), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(j.rows[10].header.customerName, "Odberatel 10");
}

// On a case-sensitive file system "FAKTURY" and "faktury" are two directories, so the first has to
// go for the second to stand alone. rmdir removes only an empty directory, so no invoice may be
// written before it.
TEST_F(JournalPeriodTest, DataDirectoryInAnotherLetterCaseIsFound) {
    ::rmdir("FAKTURY");
    makeDirectory("faktury");
    writeFileBytes("faktury/0.002", crlf({"Velka pismena"}));
    Journal j = journalOfPeriod(settings(), "002");
    ASSERT_EQ(j.rows.size(), 1u);
    EXPECT_EQ(j.rows[0].header.customerName, "Velka pismena");
}

// Numbering starts at 0, so invoice 1 alone lies behind a gap. The flag stays false: a missing
// file ends the list and is not an error.
TEST_F(JournalPeriodTest, EmptyYearHasNoRows) {
    writeNamed("1.002", "bez nulte");
    Journal j = journalOfPeriod(settings(), "002");
    EXPECT_TRUE(j.rows.empty());
    EXPECT_FALSE(j.unreadableEntry);
}

TEST_F(JournalPeriodTest, EachInvoiceTakesItsOwnHeaderStep) {
    // The same lines under two headers: the discounts and fees follow each
    // invoice's own header, not the last one's (as the year's statement does).
    writeInvoice("0.002", "POSTOVNI ZASILKA", "PREVODEM NA UCET PREDEM", "STUDENTI A UCITELE VYSSICH SKOL",
                 {"vypal.txt,0,4,", "atlas.txt,10", "prepis.txt,0,25,"});
    writeInvoice("1.002", "OSOBNI PREVZETI", "PLACENO SLOZENKOU NEBO OSOBNE", "NORMALNI OSOBA",
                 {"vypal.txt,0,4,", "atlas.txt,10", "prepis.txt,0,25,"});
    Journal j = journalOfPeriod(settings(), "002");
    ASSERT_EQ(j.rows.size(), 2u);
    // Both rows start from 1700 before discounts: the first loses 10 %, 2 % and 3 % in turn, the
    // second just 2 %.
    EXPECT_EQ(j.rows[0].figures.discountedGross, 1454);
    EXPECT_EQ(j.rows[0].figures.materialPostage, 702);
    // 1700 less 2 % = 1666; material 72 + 530, no postage for the CDs
    // collected in person, no fees.
    EXPECT_EQ(j.rows[1].figures.discountedGross, 1666);
    EXPECT_EQ(j.rows[1].figures.materialPostage, 602);
}

// Damaged invoices: every figure is the one the summary shows for them.
struct DamagedCase {
    const char* name;
    std::string content;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class JournalDamagedTest : public JournalFixture, public ::testing::WithParamInterface<DamagedCase> {
protected:
    JournalDamagedTest() {
        fixtureSettings(settings());
        writeFixtureCatalogue();
    }
};

TEST_P(JournalDamagedTest, FiguresAreThoseOfTheSummary) {
    writeFileBytes("FAKTURY/0.002", GetParam().content);
    Journal j = journalOfPeriod(settings(), "002");
    ASSERT_FALSE(j.unreadableEntry);
    ASSERT_EQ(j.rows.size(), 1u);
    const JournalFigures& f = j.rows[0].figures;

    keys().type("xy");  // the first is thrown away as typed ahead
    const std::optional<PricedInvoice> summary = showInvoiceSummary(settings(), "0.002");
    ASSERT_TRUE(summary);
    const InvoiceTotals& shown = summary->totals;
    EXPECT_EQ(j.rows[0].header, summary->header);
    EXPECT_EQ(f.serviceLines, shown.serviceLines);
    EXPECT_EQ(f.productLines, shown.productLines);
    EXPECT_EQ(f.amountDue, amountDue(shown));
    // The summary's figures as they stand on the screen.
    auto field = [this](int from, int to) {
        std::string text = rowText(screen(), 21, from, to);
        return text.substr(text.find_first_not_of(' ') == std::string::npos ? text.size()
                                                                            : text.find_first_not_of(' '));
    };
    EXPECT_EQ(field(20, 25), std::to_string(f.serviceLines));
    EXPECT_EQ(field(37, 42), std::to_string(f.productLines));
    EXPECT_EQ(field(54, 63), std::to_string(f.amountDue));
}

// The cases go from no content, through a header that stops early and bare LF line ends, to item
// lines without a usable number. 99999999999 does not fit in 32 bits, nor does the sum of
// 2000000000 pieces at 2500. BinaryBytes gives its length, 9, because the zero byte would
// otherwise end the text after "J"; its two lines and the thirteen empty ones fill the header, so
// the atlas line is an item.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalDamagedTest,
    ::testing::Values(
        DamagedCase{"Empty", ""}, DamagedCase{"FiveHeaderLines", crlf({"Jan", "1", "2", "Ulice", "5"})},
        DamagedCase{"HeaderWithoutLineEnds", "Jan\nNovak\n\n\n\n\n\n\n\n\n\nPOSTOVNI ZASILKA\nx\ny\n09:05 3.7"},
        DamagedCase{"OtherTextsInTheChoiceLines",
                    crlf({"Jan", "", "", "", "", "", "", "", "", "", "", "DRON", "KARTOU", "VIP", "09:05 3.7",
                          "vypal.txt,0,2,", "atlas.txt,3"})},
        DamagedCase{"GarbageItemLines", crlf({"Jan",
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
                                              "POSTOVNI ZASILKA",
                                              "PLACENO PREVODEM NA UCET",
                                              "NORMALNI OSOBA",
                                              "09:05 3.7",
                                              "",
                                              "bez carky",
                                              ",,,,",
                                              "atlas.txt",
                                              "atlas.txt,abc",
                                              "prepis.txt,0,xyz,",
                                              "prepis.txt",
                                              "../kvducty.ini,1",
                                              "spatny.txt,2",
                                              "smazany.txt,0,1,",
                                              "nula.txt,0,7,",
                                              "vypal.txt,0,99999999999,",
                                              "velka.txt,2000000000",
                                              "kopie.txt,1,3,"})},
        DamagedCase{"BinaryBytes", std::string("J\0n\r\n\x1a\xff\r\n", 9) +
                                       crlf({"", "", "", "", "", "", "", "", "", "", "", "", "", "atlas.txt,2"})}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// The columns summed over the year agree with the annual statement where it
// sums the same quantities: the line counts and the sums before discounts.
TEST_F(JournalPeriodTest, ColumnSumsAgreeWithTheAnnualStatement) {
    writeFixtureYear("002");
    Journal j = journalOfPeriod(settings(), "002");
    ASSERT_EQ(j.rows.size(), static_cast<std::size_t>(kFixtureInvoices));
    // The statement takes discounts and fees once for the year, the journal once per invoice, so
    // the discounted totals and the material with its fees can differ and are not compared. The
    // sums before discounts agree because a line is rounded on its own before it is added, in
    // both.
    AnnualSums year = sumAnnualStatement(settings(), periodEntries("002"));
    std::int64_t services = 0, products = 0, serviceGross = 0, productGross = 0;
    for (const JournalRow& r : j.rows) {
        services += r.figures.serviceLines;
        products += r.figures.productLines;
        serviceGross += r.figures.serviceGross;
        productGross += r.figures.productGross;
    }
    EXPECT_EQ(services, year.totals.serviceLines);
    EXPECT_EQ(products, year.totals.productLines);
    EXPECT_EQ(serviceGross, year.totals.serviceSum);
    EXPECT_EQ(productGross, year.totals.productSum);
    // The year crosses real work: not a year of zeros.
    EXPECT_GT(services, 100);
    EXPECT_GT(productGross, 100000);
}

// Hellers from a field such as "-1199,13".
std::int64_t hellersOf(const std::string& field) {
    const std::size_t comma = field.find(',');
    EXPECT_EQ(comma, field.size() - 3) << field;
    const bool negative = field[0] == '-';
    const std::int64_t whole = std::stoll(field.substr(negative ? 1 : 0, comma - (negative ? 1 : 0)));
    const std::int64_t value = whole * 100 + std::stoll(field.substr(comma + 1));
    return negative ? -value : value;
}

// The tax columns of every invoice of the year: the date of supply is the
// date of issue; per rate, the base is the gross (base + VAT) without VAT
// to the haler, counted here in floating point as an independent check; the
// grosses of the two rates sum to the amount due.
TEST_F(JournalPeriodTest, TaxColumnsAddUpToTheAmountDue) {
    writeFixtureYear("002");
    const std::vector<std::vector<std::string>> records =
        parseCsv(journalCsv(journalOfPeriod(settings(), "002").rows, "002"));
    ASSERT_EQ(records.size(), static_cast<std::size_t>(kFixtureInvoices) + 1);
    int withBothRates = 0;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string>& f = records[r];
        ASSERT_EQ(f.size(), kJournalColumnCount);
        EXPECT_EQ(f[26], f[2]);
        EXPECT_EQ(f[27], "21");
        EXPECT_EQ(f[30], "15");
        std::int64_t gross = 0;
        int nonZero = 0;
        for (std::size_t group : {28u, 31u}) {
            const std::int64_t base = hellersOf(f[group]);
            const std::int64_t vat = hellersOf(f[group + 1]);
            const int rate = std::stoi(f[group - 1]);
            EXPECT_EQ(base, std::llround((base + vat) * 100.0 / (100 + rate))) << "row " << r;
            gross += base + vat;
            nonZero += base + vat != 0;
        }
        EXPECT_EQ(gross, std::stoll(f[25]) * 100) << "row " << r;
        withBothRates += nonZero == 2;
    }
    EXPECT_GT(withBothRates, 10);
}

}  // namespace

}  // namespace fakturace
