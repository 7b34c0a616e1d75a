// The numbering and the reading of a period from one listing of FAKTURY:
// only names that stand for an invoice number count, and what is read
// through the listing is what readInvoice reads.

#include "invoices/InvoiceFile.h"

#include <unistd.h>

#include <filesystem>

#include "invoices/InvoiceFixture.h"
#include "platform/DirectoryListing.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

class InvoiceListingTest : public InvoiceFixture {};

struct NamesCase {
    const char* title;
    std::vector<std::string> files;        // invoice-like files in FAKTURY
    std::vector<std::string> directories;  // directories in FAKTURY
    int firstFree;
};

void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.title; }

class ListedNumbering : public InvoiceFixture, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(ListedNumbering, OnlyTheNamesOfInvoiceNumbersCount) {
    for (const std::string& f : GetParam().files)
        writeInvoice(f, header("x"));
    for (const std::string& d : GetParam().directories)
        std::filesystem::create_directory("FAKTURY/" + d);
    EXPECT_EQ(firstFreeInvoiceNumber("002"), GetParam().firstFree);
    EXPECT_EQ(firstFreeInvoiceNumber(listInvoiceDirectory(), "002"), GetParam().firstFree);
    std::vector<std::string> expected;
    for (int n = 0; n < GetParam().firstFree; ++n)
        expected.push_back(std::to_string(n) + ".002");
    EXPECT_EQ(periodEntries("002"), expected);
    // Each listed entry is the file a probe by number finds.
    for (int n = 0; n < GetParam().firstFree; ++n)
        EXPECT_TRUE(invoiceExists(n, "002")) << n;
    EXPECT_FALSE(invoiceExists(GetParam().firstFree, "002"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, ListedNumbering,
    ::testing::Values(NamesCase{"LeadingZeroIsAnotherName", {"0.002", "01.002", "2.002"}, {}, 1},
                      NamesCase{"SignIsAnotherName", {"0.002", "+1.002", "-1.002"}, {}, 1},
                      NamesCase{"LongerSuffixIsAnotherYear", {"0.002", "1.0020", "1.02"}, {}, 1},
                      NamesCase{"DoubleZeroIsNotZero", {"00.002", "1.002"}, {}, 0},
                      NamesCase{"NoNumber", {".002", "x.002", "1x.002", "0.002"}, {}, 1},
                      NamesCase{"ADirectoryIsAGap", {"0.002", "2.002"}, {"1.002"}, 1},
                      NamesCase{"NumbersFarAboveTheCountIgnored", {"0.002", "1.002", "99999.002"}, {}, 2},
                      NamesCase{"BeyondTheLargestNumber", {"0.002", "99999999999.002", "2147483648.002"}, {}, 1},
                      NamesCase{"UnsortedCreation", {"3.002", "1.002", "2.002", "0.002", "5.002"}, {}, 4},
                      NamesCase{"OtherYearsBetween", {"0.002", "1.003", "1.002", "2.001"}, {}, 2}));

TEST_F(InvoiceListingTest, LinksCountAsTheirTargetsDo) {
    writeInvoice("0.002", header("Novak"));
    ::symlink("0.002", "FAKTURY/1.002");
    ::symlink("nowhere", "FAKTURY/2.002");
    EXPECT_EQ(firstFreeInvoiceNumber("002"), 2);
}

TEST_F(InvoiceListingTest, ADirectoryInLowerCaseIsListed) {
    std::filesystem::remove("FAKTURY");
    makeDirectory("faktury");
    writeFileBytes("faktury/0.002", joinCrlf(header("Novak")));
    writeFileBytes("faktury/1.002", joinCrlf(header("Svoboda")));
    EXPECT_EQ(firstFreeInvoiceNumber("002"), 2);
    const DirectoryListing invoices = listInvoiceDirectory();
    auto invoice = readListedInvoice(invoices, "1.002");
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->header.customerName, "Svoboda");
    EXPECT_EQ(invoice, readInvoice("1.002"));
}

TEST_F(InvoiceListingTest, WithoutFakturyNothingIsListedOrRead) {
    std::filesystem::remove("FAKTURY");
    EXPECT_EQ(firstFreeInvoiceNumber("002"), 0);
    EXPECT_FALSE(readListedInvoice(listInvoiceDirectory(), "0.002"));
}

TEST_F(InvoiceListingTest, WhatTheListingDoesNotHoldAsAFileIsNotRead) {
    writeInvoice("0.002", header("Novak"));
    std::filesystem::create_directory("FAKTURY/1.002");
    const DirectoryListing invoices = listInvoiceDirectory();
    EXPECT_FALSE(readListedInvoice(invoices, "1.002"));
    EXPECT_FALSE(readListedInvoice(invoices, "2.002"));
    std::string content = "x";
    EXPECT_FALSE(readListedInvoiceText(invoices, "2.002", content));
    EXPECT_EQ(content, "");
    ASSERT_TRUE(readListedInvoiceText(invoices, "0.002", content));
    EXPECT_EQ(content, joinCrlf(header("Novak")));
}

// invoiceFromText gives what reading the lines one by one gives.
class InvoiceText : public ::testing::TestWithParam<const char*> {};

TEST_P(InvoiceText, ReadsAsTheLinesDo) {
    const std::string text = GetParam();
    TextLines lines(splitLines(text));
    Invoice expected;
    expected.header = readHeader(lines);
    while (!lines.atEnd())
        expected.itemLines.push_back(lines.next());
    EXPECT_EQ(invoiceFromText(text), expected) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, InvoiceText,
    ::testing::Values("", "Novak\r\n",
                      "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n",
                      "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\nhra.txt,3\nkopie.txt,0,25,",
                      "1\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nPOSTOVNI ZASILKA\r\n\r\n\r\n\r\n\r\n"
                      "a,1\r\n\r\nb,2\r\n"));

}  // namespace

}  // namespace fakturace
