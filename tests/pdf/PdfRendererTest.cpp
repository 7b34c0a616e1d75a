// The PDF renderer, read back with poppler: the text of every printed line in
// order, columns at the same x, the embedded font, pages, metadata; and the
// three real printouts of a fixture firm.

#include "pdf/PdfRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "escp/Escp.h"
#include "invoices/InvoiceFile.h"
#include "invoices/InvoicePrintout.h"
#include "platform/DirectoryListing.h"
#include "platform/Paths.h"
#include "platform/Files.h"
#include "printer/Printer.h"
#include "reports/AnnualStatement.h"
#include "reports/PriceList.h"
#include "reports/PriceListFixture.h"
#include "settings/FirmSettings.h"
#include "support/Helpers.h"
#include "support/ViewedInvoice.h"
#include "support/ScriptedPlatform.h"

namespace fakturace {

namespace {

std::string withoutBlanks(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\f' && c != '\r' && c != '\n')
            out.push_back(c);
    return out;
}

// The printed characters of every line, blanks left out, in page and line
// order, as the interpreter places them (the printouts are plain ASCII, so
// the bytes compare directly with pdftotext's UTF-8).
std::vector<std::string> printedLines(std::string_view escp) {
    EscpDocument doc = interpretEscp(escp);
    std::vector<std::string> lines;
    for (const EscpSheet& page : paginate(doc, pdfLayout(doc.width).linesPerPage)) {
        std::map<long long, std::map<long long, std::string>> byLine;
        for (const EscpRun& r : page.runs)
            byLine[r.line][r.x] += r.text;
        for (const auto& [line, runs] : byLine) {
            std::string text;
            for (const auto& [x, t] : runs)
                text += t;
            if (!withoutBlanks(text).empty())
                lines.push_back(withoutBlanks(text));
        }
    }
    return lines;
}

class PdfTest : public ScriptedTest {
protected:
    std::string render(std::string_view escp,
                       const PdfInfo& info = {"Zkouska", "fakturace", "2026-12-23T16:30:00"}) {
        std::optional<std::string> pdf = renderPdf(escp, info);
        EXPECT_TRUE(pdf.has_value());
        std::string path = joinPath(dir.path(), "out" + std::to_string(++count_) + ".pdf");
        writeFileBytes(path, pdf.value_or(""));
        return path;
    }
    static std::vector<std::string> textLines(const std::string& pdf) {
        std::vector<std::string> lines;
        std::istringstream in(commandOutput("pdftotext -layout '" + pdf + "' -"));
        for (std::string line; std::getline(in, line);)
            if (!withoutBlanks(line).empty())
                lines.push_back(withoutBlanks(line));
        return lines;
    }
    // The value of a field of pdfinfo's answer ("Pages:     3" gives "3").
    static std::string infoField(const std::string& pdf, const std::string& field) {
        std::istringstream in(commandOutput("pdfinfo '" + pdf + "'"));
        for (std::string line; std::getline(in, line);)
            if (line.starts_with(field + ":")) {
                std::size_t value = line.find_first_not_of(' ', field.size() + 1);
                return value == std::string::npos ? "" : line.substr(value);
            }
        return {};
    }
    static int pageCount(const std::string& pdf) {
        std::string pages = infoField(pdf, "Pages");
        return pages.empty() ? -1 : std::stoi(pages);
    }
    // xMin of every word of the first page that matches `word`.
    static std::vector<double> wordX(const std::string& pdf, const std::string& word) {
        std::vector<double> xs;
        std::string html = commandOutput("pdftotext -bbox '" + pdf + "' -");
        const std::string start = "<word xMin=\"", end = ">" + word + "</word>";
        for (std::size_t at = html.find(start); at != std::string::npos; at = html.find(start, at + 1)) {
            std::size_t close = html.find('>', at);
            if (close != std::string::npos && html.compare(close, end.size(), end) == 0)
                xs.push_back(std::stod(html.substr(at + start.size())));
        }
        return xs;
    }

    void checkReadsBack(const std::string& escp) {
        std::string pdf = render(escp);
        EXPECT_EQ(textLines(pdf), printedLines(escp));
    }

    void SetUp() override {
        ASSERT_FALSE(commandOutput("command -v pdftotext pdffonts pdfinfo").empty()) << "poppler-utils missing";
    }

    int count_ = 0;
};

TEST_F(PdfTest, TextComesBackLineByLineAcrossModes) {
    const std::string escp = std::string(" \r\n") +
                             "\x0e"
                             "   FAKTURA - DANOVY DOKLAD\r\n"
                             "\x14" +
                             "| \x0f\x1bG"
                             "Dodavatel:\x12\x1bH"
                             " Softservis  | \x0f\x1bG"
                             "Cislo:\x12\x1bH"
                             " 17 |\r\n" +
                             "\x1b"
                             "E"
                             "Celkem\x1b"
                             "F"
                             " 1 250 Kc\r\n" +
                             "\x07";
    checkReadsBack(escp);
}

TEST_F(PdfTest, CharactersInTheSameColumnStandAtTheSameX) {
    // "|" ends each box row after labels of different lengths in condensed
    // print; the rows are padded so that every "|" falls in the same column.
    const std::string escp = "| \x0f"
                             "Dodavatel:\x12"
                             "   ABC      |\r\n"
                             "| \x0f"
                             "ICO:\x12"
                             "  "
                             "\x0f"
                             "123456"
                             "\x12"
                             " XYZ      |\r\n";
    // Row 1: 2 pica + 10 condensed + 13 pica = 24 + 70 + 156 = 250.
    // Row 2: 2 pica + 4 condensed + 2 pica + 6 condensed + 11 pica = 24 + 28 + 24 + 42 + 132 = 250.
    EscpDocument doc = interpretEscp(escp);
    ASSERT_EQ(doc.sheets[0].runs.size(), 8u);
    ASSERT_EQ(doc.sheets[0].runs[2].right(), doc.sheets[0].runs[7].right());
    std::string pdf = render(escp);
    std::vector<double> bars = wordX(pdf, "|");
    ASSERT_EQ(bars.size(), 4u);  // both ends of both rows
    std::vector<double> abc = wordX(pdf, "ABC"), xyz = wordX(pdf, "XYZ");
    ASSERT_EQ(abc.size(), 1u);
    ASSERT_EQ(xyz.size(), 1u);
    EXPECT_NEAR(abc[0], xyz[0], 0.01);
    // The right bars of rows 1 and 2 share their x; the left ones too.
    std::vector<double> left, right;
    for (double x : bars)
        (x < abc[0] ? left : right).push_back(x);
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(right.size(), 2u);
    EXPECT_NEAR(left[0], left[1], 0.01);
    EXPECT_NEAR(right[0], right[1], 0.01);
}

TEST_F(PdfTest, TheFontIsDejaVuSansMonoEmbeddedRegularAndBold) {
    std::string fonts = commandOutput("pdffonts '" + render("plain \x1bGbold\x1bH\r\n") + "'");
    EXPECT_NE(fonts.find("DejaVuSansMono "), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("DejaVuSansMono-Bold"), std::string::npos) << fonts;
    std::istringstream in(fonts);
    int embedded = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("DejaVuSansMono") != std::string::npos) {
            EXPECT_NE(line.find(" yes "), std::string::npos) << line;
            ++embedded;
        }
    EXPECT_EQ(embedded, 2);
}

TEST_F(PdfTest, MetadataHoldsTitleCreatorAndDate) {
    std::string pdf = render("x", {"faktura-17-2026", "fakturace", "2026-12-23T16:30:00"});
    EXPECT_EQ(infoField(pdf, "Title"), "faktura-17-2026");
    EXPECT_EQ(infoField(pdf, "Creator"), "fakturace");
    EXPECT_NE(infoField(pdf, "CreationDate").find("2026"), std::string::npos) << infoField(pdf, "CreationDate");
}

struct PageCase {
    const char* name;
    std::string escp;
    int pages;
};

class PdfPages : public PdfTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PdfPages, FormFeedsAndFullPagesMakeThePages) {
    const std::string pdf = render(GetParam().escp);
    EXPECT_EQ(pageCount(pdf), GetParam().pages);
    EXPECT_EQ(textLines(pdf), printedLines(GetParam().escp));
}

std::string numberedLines(int count) {
    std::string s;
    for (int i = 1; i <= count; ++i)
        s += "radek " + std::to_string(i) + "\r\n";
    return s;
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfPages,
                         ::testing::Values(PageCase{"Empty", "", 1}, PageCase{"OneLine", "A\r\n", 1},
                                           PageCase{"FormFeeds", "A\r\n\fB\r\n\fC\r\n\f", 3},
                                           PageCase{"FullPage", numberedLines(64), 1},
                                           PageCase{"OneLineOver", numberedLines(65), 2},
                                           PageCase{"ThreeFullPages", numberedLines(64 * 3), 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LayoutCase {
    const char* name;
    long long width;  // 1/120 inch
    double scale;
    long long lines;
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, AWideDocumentIsScaledDownAsAWhole) {
    PdfLayout l = pdfLayout(GetParam().width);
    EXPECT_NEAR(l.scale, GetParam().scale, 0.001);
    EXPECT_EQ(l.linesPerPage, GetParam().lines);
}

// Between 36 pt margins an A4 page is 523.3 pt wide and 769.9 pt high: 64 lines of 12 pt.
INSTANTIATE_TEST_SUITE_P(Cases, Layout,
                         ::testing::Values(LayoutCase{"Empty", 0, 1.0, 64},
                                           LayoutCase{"SeventyPicaColumns", 70 * 12, 1.0, 64},
                                           LayoutCase{"JustFits", 872, 1.0, 64},
                                           LayoutCase{"EightyPicaColumns", 80 * 12, 523.276 / 576.0, 70},
                                           LayoutCase{"EightySevenColumns", 87 * 12, 523.276 / 626.4, 76}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PdfTest, AWideDocumentKeepsItsColumnsWhenScaledDown) {
    // 120 columns of pica do not fit: the whole page is scaled, the second
    // line's columns stay under the first's.
    const std::string escp = std::string(109, '-') + " END\r\n" + std::string(110, ' ') + "END\r\n";
    std::string pdf = render(escp);
    std::vector<double> ends = wordX(pdf, "END");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0], ends[1], 0.01);
    EXPECT_LT(ends[0], kA4Width - kPageMargin);
    EXPECT_EQ(textLines(pdf), printedLines(escp));
}

TEST_F(PdfTest, DamagedStreamsStillRender) {
    std::string bytes = "ok\r\n\x1bK\xff\xff"
                        "lost image data";
    bytes += std::string(1 << 16, '\0');
    bytes += "\x1b(";
    EXPECT_TRUE(renderPdf(bytes, {}).has_value());
    EXPECT_TRUE(renderPdf(std::string(1 << 20, 'x'), {}).has_value());
}

// --- the three printouts of a fixture firm ---

class PrintoutPdfTest : public PdfTest {
protected:
    PrintoutPdfTest() : saved_(firmSettings()) {
        firmSettings() = pricelist_fixture::fixtureSettings();
        makeDirectory("NABIDKA");
        makeDirectory("FAKTURY");
        pricelist_fixture::writeFixtureCatalogue();
        sys.clock.set(2026, 12, 23, 9, 15);
    }
    ~PrintoutPdfTest() override { firmSettings() = saved_; }

    void writeInvoiceFile(const std::string& entry) {
        std::vector<std::string> lines = {"Mestska knihovna",
                                          "12345678",
                                          "",
                                          "Dlouha",
                                          "5",
                                          "Hradec Kralove",
                                          "500 02",
                                          "495 000 000",
                                          "knihovna@example.cz",
                                          "do 14 dnu",
                                          "2026/0017",
                                          "POSTOVNI ZASILKA",
                                          "PLACENO PREVODEM NA UCET",
                                          "NORMALNI OSOBA",
                                          "10:00 1.12"};
        std::string text;
        for (const std::string& l : lines)
            text += l + "\r\n";
        for (const DirEntry& item : listFiles("NABIDKA", "*.TXT"))
            text += item.name + ",1,2,\r\n";
        writeFileBytes("FAKTURY/" + entry, text);
    }

    void checkPrintout(const std::string& escp, int minimumLines) {
        ASSERT_FALSE(escp.empty());
        std::string pdf = render(escp);
        std::vector<std::string> lines = textLines(pdf);
        EXPECT_EQ(lines, printedLines(escp));
        EXPECT_GE(static_cast<int>(lines.size()), minimumLines);
        EXPECT_NE(commandOutput("pdffonts '" + pdf + "'").find("DejaVuSansMono-Bold"), std::string::npos);
        EXPECT_GE(pageCount(pdf), 1);
    }

    FirmSettings saved_;
};

TEST_F(PrintoutPdfTest, TheInvoiceReadsBack) {
    writeInvoiceFile("17.026");
    std::optional<Invoice> invoice = readInvoice("17.026");
    ASSERT_TRUE(invoice);
    keys().type("xy");
    ASSERT_TRUE(printViewedInvoice(firmSettings(), "17.026", invoice->header));
    EXPECT_EQ(sys.printer.jobName, "faktura-17-2026");
    checkPrintout(sys.printer.bytes, 20);
}

TEST_F(PrintoutPdfTest, ThePriceListReadsBack) {
    keys().type("2xy");  // the choice, then the preparation prompt
    priceListActions(firmSettings());
    EXPECT_EQ(sys.printer.jobName, "cenik-2026-12-23");
    checkPrintout(sys.printer.bytes, 30);
}

TEST_F(PrintoutPdfTest, TheAnnualStatementReadsBack) {
    writeInvoiceFile("0.026");
    writeInvoiceFile("1.026");
    keys().type("ab de");
    runAnnualStatement(firmSettings(), "026", {"0.026", "1.026"});
    EXPECT_EQ(sys.printer.jobName, "vypis-2026");
    checkPrintout(sys.printer.bytes, 10);
}

}  // namespace

}  // namespace fakturace
