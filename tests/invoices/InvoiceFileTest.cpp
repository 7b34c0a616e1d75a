#include "invoices/InvoiceFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "invoices/Period.h"
#include "invoices/InvoiceFixture.h"
#include "support/FileFaults.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

class InvoiceFileTest : public InvoiceFixture {};

// ---- Periods ----

struct PeriodCase {
    int year;
    const char* suffix;
    const char* shownYear;
};

class PeriodSuffixes : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodSuffixes, SuffixAndFullYearRoundTrip) {
    const PeriodCase& c = GetParam();
    EXPECT_EQ(periodSuffix(c.year), c.suffix);
    EXPECT_EQ(fullYearText(periodSuffix(c.year)), c.shownYear);
}

INSTANTIATE_TEST_SUITE_P(Years, PeriodSuffixes,
                         ::testing::Values(PeriodCase{2002, "002", "2002"}, PeriodCase{2000, "000", "2000"},
                                           PeriodCase{1999, "999", "1999"}, PeriodCase{1900, "900", "1900"},
                                           PeriodCase{2899, "899", "2899"},
                                           // outside the program's years: clamped, never two or four digits
                                           PeriodCase{1234, "900", "1900"}, PeriodCase{3000, "899", "2899"}));

// ---- Stamp ----

TEST(InvoiceStamp, TwoDigitTimeAndPlainDate) {
    DateTime t;
    t.hour = 9, t.minute = 5, t.day = 3, t.month = 7;
    EXPECT_EQ(makeStamp(t), "09:05 3.7");
    t.hour = 23, t.minute = 59, t.day = 31, t.month = 12;
    EXPECT_EQ(makeStamp(t), "23:59 31.12");
    t.hour = 0, t.minute = 0, t.day = 1, t.month = 1;
    EXPECT_EQ(makeStamp(t), "00:00 1.1");
}

// ---- Names and numbering ----

TEST_F(InvoiceFileTest, FileNameIsNumberDotSuffixInFaktury) {
    EXPECT_EQ(invoiceFileName(3, "002"), "FAKTURY/3.002");
    EXPECT_EQ(invoiceFileName(0, "000"), "FAKTURY/0.000");
    EXPECT_EQ(invoiceEntry(12, "999"), "12.999");
    EXPECT_EQ(entrySuffix("12.999"), "999");
    EXPECT_EQ(entryNumberText("12.999"), "12");
}

struct NumberingCase {
    std::vector<int> present;
    int firstFree;
    std::vector<std::string> listed;
};

class Numbering : public InvoiceFixture, public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(Numbering, FirstFreeNumberAndListStopAtTheFirstGap) {
    for (int n : GetParam().present)
        writeInvoice(std::to_string(n) + ".002", header("x"));
    writeInvoice("0.003", header("another year"));
    EXPECT_EQ(firstFreeInvoiceNumber("002"), GetParam().firstFree);
    EXPECT_EQ(periodEntries("002"), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, Numbering,
    ::testing::Values(NumberingCase{{}, 0, {}},
                      NumberingCase{{0, 1, 2, 3, 4}, 5, {"0.002", "1.002", "2.002", "3.002", "4.002"}},
                      NumberingCase{{0, 1, 3}, 2, {"0.002", "1.002"}}, NumberingCase{{0, 2}, 1, {"0.002"}},
                      NumberingCase{{1, 2}, 0, {}}));

TEST_F(InvoiceFileTest, NamesMatchWithoutRegardToLetterCase) {
    std::filesystem::remove("FAKTURY");
    makeDirectory("faktury");
    writeFileBytes("faktury/0.002", joinCrlf(header("Novak")));
    EXPECT_TRUE(invoiceExists(0, "002"));
    EXPECT_EQ(firstFreeInvoiceNumber("002"), 1);
    auto invoice = readInvoice("0.002");
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->header.customerName, "Novak");
    // A new invoice goes into the directory that is there, not into a twin.
    ASSERT_TRUE(writeNewInvoice(1, "002", InvoiceHeader{}));
    EXPECT_TRUE(pathExists("faktury/1.002"));
    EXPECT_FALSE(pathExists("FAKTURY"));
}

TEST_F(InvoiceFileTest, WhatCannotBeOpenedIsMissing) {
    std::filesystem::create_directory("FAKTURY/0.002");  // a directory, not an invoice
    EXPECT_FALSE(invoiceExists(0, "002"));
    EXPECT_EQ(firstFreeInvoiceNumber("002"), 0);
    std::filesystem::remove_all("FAKTURY");
    EXPECT_FALSE(invoiceExists(0, "002"));
    EXPECT_EQ(firstFreeInvoiceNumber("002"), 0);
}

// ---- Reading ----

TEST_F(InvoiceFileTest, ReadsHeaderFieldsInOrderAndItemLines) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 15; ++i)
        lines.push_back("v" + std::to_string(i));
    lines.push_back("hra.txt,3");
    lines.push_back("kopie.txt,0,25,");
    writeInvoice("0.002", lines);
    auto invoice = readInvoice("0.002");
    ASSERT_TRUE(invoice);
    const InvoiceHeader& h = invoice->header;
    EXPECT_EQ(h.customerName, "v1");
    EXPECT_EQ(h.customerIco, "v2");
    EXPECT_EQ(h.customerDic, "v3");
    EXPECT_EQ(h.street, "v4");
    EXPECT_EQ(h.houseNumber, "v5");
    EXPECT_EQ(h.city, "v6");
    EXPECT_EQ(h.postCode, "v7");
    EXPECT_EQ(h.phone, "v8");
    EXPECT_EQ(h.email, "v9");
    EXPECT_EQ(h.dueDate, "v10");
    EXPECT_EQ(h.receiptRef, "v11");
    EXPECT_EQ(h.delivery, "v12");
    EXPECT_EQ(h.payment, "v13");
    EXPECT_EQ(h.discountClass, "v14");
    EXPECT_EQ(h.stamp, "v15");
    EXPECT_EQ(invoice->itemLines, (std::vector<std::string>{"hra.txt,3", "kopie.txt,0,25,"}));
    TextLines items = invoice->items();
    EXPECT_EQ(items.next(), "hra.txt,3");
    // The header as lines gives back the file's first fifteen lines.
    auto back = headerLines(h);
    EXPECT_EQ(std::vector<std::string>(back.begin(), back.end()),
              std::vector<std::string>(lines.begin(), lines.begin() + 15));
}

TEST_F(InvoiceFileTest, ShortFileReadsAsEmptyTrailingFieldsAndNoItems) {
    writeFileBytes("FAKTURY/0.002", "Novak\r\n12345\n");  // a lone LF is a line end too
    auto invoice = readInvoice("0.002");
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->header.customerName, "Novak");
    EXPECT_EQ(invoice->header.customerIco, "12345");
    EXPECT_EQ(invoice->header.customerDic, "");
    EXPECT_EQ(invoice->header.stamp, "");
    EXPECT_TRUE(invoice->itemLines.empty());
    writeFileBytes("FAKTURY/1.002", "");
    auto empty = readInvoice("1.002");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->header, InvoiceHeader{});
    EXPECT_FALSE(readInvoice("2.002"));
}

TEST_F(InvoiceFileTest, ListedNameIsTheFirstFilledLineOfTheEleven) {
    InvoiceHeader h;
    h.delivery = "OSOBNI PREVZETI";
    h.stamp = "09:05 3.7";
    EXPECT_EQ(listedName(h), "");  // lines 12 to 15 do not count
    h.customerIco = "12345678";
    EXPECT_EQ(listedName(h), "12345678");
    h.receiptRef = "P-7";
    EXPECT_EQ(listedName(h), "12345678");
    h.customerName = "Novak";
    EXPECT_EQ(listedName(h), "Novak");
}

// ---- Writing ----

TEST_F(InvoiceFileTest, NewInvoiceHoldsExactlyFifteenCrLfLines) {
    InvoiceHeader h;
    h.customerName = "Jan Novak";
    h.city = "Brno";
    h.delivery = kDeliveryByPost;
    h.payment = kPaymentInAdvance;
    h.discountClass = kDiscountNone;
    h.stamp = "09:05 3.7";
    ASSERT_TRUE(writeNewInvoice(0, "002", h));
    EXPECT_EQ(readFileBytes("FAKTURY/0.002"),
              "Jan Novak\r\n\r\n\r\n\r\n\r\nBrno\r\n\r\n\r\n\r\n\r\n\r\n"
              "POSTOVNI ZASILKA\r\nSLOZENKA/OSOBNI PLATBA PREDEM\r\nNORMALNI OSOBA\r\n09:05 3.7\r\n");
}

TEST_F(InvoiceFileTest, CreationNeverReplacesAnExistingFile) {
    writeFileBytes("FAKTURY/0.002", "old\r\n");
    int error = 0;
    EXPECT_FALSE(NewInvoiceWriter::create(0, "002", &error));
    EXPECT_EQ(error, EEXIST);
    EXPECT_FALSE(writeNewInvoice(0, "002", InvoiceHeader{}));
    EXPECT_EQ(readFileBytes("FAKTURY/0.002"), "old\r\n");
}

TEST_F(InvoiceFileTest, CreateFirstFreeTakesTheGapAndClaimsItAtOnce) {
    writeInvoices("002", 2);
    writeInvoice("3.002", header("behind the gap"));
    auto first = NewInvoiceWriter::createFirstFree("002");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number(), 2);
    EXPECT_EQ(first->entry(), "2.002");
    // The number is held from the claim on, but no invoice exists before the
    // writer finishes, so the period still ends at the gap.
    EXPECT_FALSE(invoiceExists(2, "002"));
    EXPECT_EQ(periodEntries("002").size(), 2u);
    auto second = NewInvoiceWriter::createFirstFree("002");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->number(), 4);
    int error = 0;
    EXPECT_FALSE(NewInvoiceWriter::create(2, "002", &error));
    EXPECT_EQ(error, EWOULDBLOCK);
    // Once the first is given up, its number is free again.
    first.reset();
    auto third = NewInvoiceWriter::createFirstFree("002");
    ASSERT_TRUE(third);
    EXPECT_EQ(third->number(), 2);
}

TEST_F(InvoiceFileTest, CreateFirstFreeGivesUpWhenSomethingElseHoldsTheName) {
    std::filesystem::create_directory("FAKTURY/0.002");
    int error = 0;
    EXPECT_FALSE(NewInvoiceWriter::createFirstFree("002", &error));
    EXPECT_EQ(error, EEXIST);
}

TEST_F(InvoiceFileTest, CreationFailsWithoutADirectory) {
    std::filesystem::remove("FAKTURY");
    EXPECT_FALSE(NewInvoiceWriter::createFirstFree("002"));
    writeFileBytes("FAKTURY", "a plain file where the directory should be");
    EXPECT_FALSE(NewInvoiceWriter::createFirstFree("002"));
    EXPECT_FALSE(writeNewInvoice(0, "002", InvoiceHeader{}));
}

// Names in FAKTURY, the program's scratch and claim files included.
std::vector<std::string> invoiceDirectoryNames() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator("FAKTURY"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(InvoiceFileTest, LinesReachTheFileOnlyWholeAtTheEnd) {
    auto writer = NewInvoiceWriter::create(0, "002");
    ASSERT_TRUE(writer);
    auto lines = header("Novak");
    for (const std::string& line : lines) {
        ASSERT_TRUE(writer->writeLine(line));
        EXPECT_FALSE(pathExists("FAKTURY/0.002"));
    }
    ASSERT_TRUE(writer->finish());
    EXPECT_EQ(readFileBytes("FAKTURY/0.002"), joinCrlf(lines));
    EXPECT_EQ(invoiceDirectoryNames(), std::vector<std::string>{"0.002"});  // no claim left
    EXPECT_FALSE(writer->writeLine("after the end"));
}

TEST_F(InvoiceFileTest, FailedWriteLeavesNoFile) {
    auto writer = NewInvoiceWriter::create(0, "002");
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->writeLine("Novak"));
    failWritesLikeAFullDisk();
    EXPECT_FALSE(writer->finish());
    EXPECT_FALSE(writeNewInvoice(0, "002", InvoiceHeader{}));
    setFileFaultHook({});
    EXPECT_TRUE(invoiceDirectoryNames().empty());
}

TEST_F(InvoiceFileTest, DiscardAndDestructionLeaveNoFile) {
    {
        auto writer = NewInvoiceWriter::create(0, "002");
        ASSERT_TRUE(writer);
        writer->writeLine("Novak");
        writer->discard();
        EXPECT_FALSE(writer->finish());
    }
    EXPECT_TRUE(invoiceDirectoryNames().empty());
    {
        auto writer = NewInvoiceWriter::create(0, "002");
        ASSERT_TRUE(writer);
        writer->writeLine("Novak");
    }
    EXPECT_TRUE(invoiceDirectoryNames().empty());
}

TEST_F(InvoiceFileTest, AFileMadeMeanwhileUnderTheClaimedNameIsKeptAndTheNextNumberTaken) {
    auto writer = NewInvoiceWriter::createFirstFree("002");
    ASSERT_TRUE(writer);
    ASSERT_EQ(writer->number(), 0);
    writeFileBytes("FAKTURY/0.002", "made by hand\r\n");
    for (const std::string& line : header("Novak"))
        writer->writeLine(line);
    ASSERT_TRUE(writer->finish());
    EXPECT_EQ(readFileBytes("FAKTURY/0.002"), "made by hand\r\n");
    EXPECT_EQ(writer->entry(), "1.002");
    EXPECT_EQ(readFileBytes("FAKTURY/1.002"), joinCrlf(header("Novak")));
}

TEST_F(InvoiceFileTest, ANewInvoiceGetsTheUsualModeOfANewFile) {
    mode_t previous = ::umask(027);
    ASSERT_TRUE(writeNewInvoice(0, "002", InvoiceHeader{}));
    ::umask(previous);
    struct stat st {};
    ASSERT_EQ(::stat("FAKTURY/0.002", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// ---- Item lines and rewriting ----

TEST(InvoiceLineText, ProductAndServiceLayouts) {
    EXPECT_EQ(invoiceLineText(productLine("HRA.TXT", 3)), "HRA.TXT,3");
    EXPECT_EQ(invoiceLineText(serviceLine("kopie.txt", '0', 25)), "kopie.txt,0,25,");
    EXPECT_EQ(invoiceLineText(serviceLine("kopie.txt", '1', -2)), "kopie.txt,1,-2,");
}

TEST_F(InvoiceFileTest, AppendingAddsOneLineAtTheEnd) {
    writeInvoice("0.002", header("Novak"));
    ASSERT_TRUE(appendInvoiceLine("0.002", productLine("hra.txt", 3)).ok());
    ASSERT_TRUE(appendInvoiceLine("0.002", serviceLine("kopie.txt", '0', 25)).ok());
    auto lines = header("Novak");
    lines.push_back("hra.txt,3");
    lines.push_back("kopie.txt,0,25,");
    EXPECT_EQ(readFileBytes("FAKTURY/0.002"), joinCrlf(lines));
}

TEST_F(InvoiceFileTest, AppendingEndsAnUnfinishedLastLineFirst) {
    writeFileBytes("FAKTURY/0.002", joinCrlf(header("Novak")) + "divny.txt,");
    ASSERT_TRUE(appendInvoiceLine("0.002", productLine("hra.txt", 1)).ok());
    auto invoice = readInvoice("0.002");
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->itemLines, (std::vector<std::string>{"divny.txt,", "hra.txt,1"}));
}

TEST_F(InvoiceFileTest, AppendingToAMissingInvoiceCreatesNothing) {
    EXPECT_FALSE(appendInvoiceLine("7.002", productLine("hra.txt", 1)).ok());
    EXPECT_FALSE(pathExists("FAKTURY/7.002"));
}

TEST_F(InvoiceFileTest, LongLinesSurviveReadingAndRewritingWhole) {
    std::string longName(200, 'N');
    std::string longItem = std::string(150, 'k') + ".txt,0,3,";
    auto lines = header(longName);
    lines.push_back(longItem);
    lines.push_back("hra.txt,2");
    writeInvoice("0.002", lines);
    auto invoice = readInvoice("0.002");
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->header.customerName, longName);
    // Drop the second item line, as a deletion would.
    invoice->itemLines.pop_back();
    ASSERT_TRUE(rewriteInvoice("0.002", *invoice).ok());
    lines.pop_back();
    EXPECT_EQ(readFileBytes("FAKTURY/0.002"), joinCrlf(lines));
}

}  // namespace

}  // namespace fakturace
