// fakturace --journal YEAR [FILE]: the fixture year journaled and compared
// row by row with the printout of the same invoices, standard output and
// FILE, the usage errors (status 2), the data and file errors (status 1),
// and that the command leaves the start directory as it found it.

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/JournalCommand.h"
#include "invoices/InvoicePrintout.h"
#include "reports/Journal.h"
#include "reports/JournalFixture.h"
#include "settings/SettingsDialogs.h"
#include "settings/SettingsFile.h"
#include "support/ViewedInvoice.h"
#include "support/FileFaults.h"
#include "support/Helpers.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

namespace fs = std::filesystem;

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

class JournalCommandTest : public JournalFixture {
protected:
    JournalCommandTest() {
        FirmSettings f;
        fixtureSettings(f);
        writeFileBytes("kvducty.ini", settingsFileText(f));
        writeFixtureCatalogue();
    }

    static CommandRun run(const std::vector<std::string>& operands) {
        // The command must take its settings from kvducty.ini, not from the
        // program's record.
        firmSettings() = FirmSettings{};
        std::ostringstream out, err;
        CommandRun r;
        r.status = runJournalCommand(operands, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    // One line on standard error, naming the program.
    static void expectOneLineMessage(const CommandRun& r) {
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.rfind("fakturace: ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_EQ(r.err.find('\r'), std::string::npos) << r.err;
    }
};

// The totals of one printed invoice, read back from the printer's bytes.
struct PrintedTotals {
    std::string serviceLines, serviceGross, serviceNet;
    std::string productLines, productGross, productNet;
    std::string allLines, discountedGross, discountedNet;
    std::string materialPostage, amountDue;
};

// The whole numbers (a minus sign kept) of the printed text from the end
// of `caption` to the next `end`; nothing when the caption is not there.
std::vector<std::string> numbersAfter(const std::string& bytes, const std::string& caption,
                                      const std::string& end) {
    std::vector<std::string> numbers;
    std::size_t from = bytes.find(caption);
    if (from == std::string::npos)
        return numbers;
    from += caption.size();
    const std::size_t to = bytes.find(end, from);
    const std::string text = bytes.substr(from, to == std::string::npos ? std::string::npos : to - from);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = i;
        if (text[j] == '-' && j + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[j + 1])))
            ++j;
        std::size_t k = j;
        while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])))
            ++k;
        if (k > j) {
            numbers.push_back(text.substr(i, k - i));
            i = k;
        } else {
            ++i;
        }
    }
    return numbers;
}

PrintedTotals readPrintedTotals(const std::string& bytes) {
    PrintedTotals t;
    auto row = [&bytes](const std::string& caption) {
        std::vector<std::string> n = numbersAfter(bytes, caption, "\r\n");
        EXPECT_EQ(n.size(), 3u) << caption;
        n.resize(3);
        return n;
    };
    auto services = row("Vyfakturovane sluzby ");
    t.serviceLines = services[0], t.serviceGross = services[1], t.serviceNet = services[2];
    auto products = row("Vyfakturovane produkty ");
    t.productLines = products[0], t.productGross = products[1], t.productNet = products[2];
    auto total = row("Vyfakturovano celkem ");
    t.allLines = total[0], t.discountedGross = total[1], t.discountedNet = total[2];
    // The materials row ends with a line feed alone; the total to pay is
    // printed wide.
    auto material = numbersAfter(bytes, "Materialy a postovne ", "\n");
    auto due = numbersAfter(bytes, "Celkem k uhrade ", "\r\n");
    EXPECT_EQ(material.size(), 1u);
    EXPECT_EQ(due.size(), 1u);
    t.materialPostage = material.empty() ? "" : material[0];
    t.amountDue = due.empty() ? "" : due[0];
    return t;
}

TEST_F(JournalCommandTest, EveryRowCarriesTheFiguresOfThePrintedInvoice) {
    writeFixtureYear("002");
    const CommandRun r = run({"2002"});
    ASSERT_EQ(r.status, kJournalDone) << r.err;
    EXPECT_EQ(r.err, "");
    const auto records = parseCsv(r.out);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(kFixtureInvoices) + 1);
    EXPECT_EQ(records[0], std::vector<std::string>(kJournalColumns.begin(), kJournalColumns.end()));

    FirmSettings printed;
    fixtureSettings(printed);
    for (int i = 0; i < kFixtureInvoices; ++i) {
        SCOPED_TRACE("invoice " + std::to_string(i));
        const std::vector<std::string>& row = records[static_cast<std::size_t>(i) + 1];
        ASSERT_EQ(row.size(), kJournalColumnCount);
        const InvoiceHeader h = fixtureHeader(i);
        EXPECT_EQ(row[0], std::to_string(i));
        EXPECT_EQ(row[1], h.receiptRef);
        EXPECT_EQ(row[3], h.dueDate);
        EXPECT_EQ(row[4], h.customerName);
        EXPECT_EQ(row[13], h.delivery);
        EXPECT_EQ(row[14], h.payment);
        EXPECT_EQ(row[15], h.discountClass);

        sys.printer.bytes.clear();
        keys().type("xy");
        ASSERT_TRUE(printViewedInvoice(printed, invoiceEntry(i, "002"), h));
        const PrintedTotals p = readPrintedTotals(sys.printer.bytes);
        EXPECT_EQ(row[16], p.serviceLines);
        EXPECT_EQ(row[17], p.serviceGross);
        EXPECT_EQ(row[18], p.serviceNet);
        EXPECT_EQ(row[19], p.productLines);
        EXPECT_EQ(row[20], p.productGross);
        EXPECT_EQ(row[21], p.productNet);
        EXPECT_EQ(std::stoll(row[16]) + std::stoll(row[19]), std::stoll(p.allLines));
        EXPECT_EQ(row[22], p.discountedGross);
        EXPECT_EQ(row[23], p.discountedNet);
        EXPECT_EQ(row[24], p.materialPostage);
        EXPECT_EQ(row[25], p.amountDue);
    }
}

// The program changes DPH1 in "Zmena DPH" and goes on running; the journal
// run beside it prices at the new rate at once.
TEST_F(JournalCommandTest, JournalBesideTheProgramUsesTheSettingsJustChanged) {
    writeFixtureYear("002");
    loadSettings();
    FirmSettings changed = firmSettings();
    changed.DPH1 = 10;
    keys().press(key::Space);
    keys().line("10");
    keys().enter();
    ASSERT_TRUE(runUntilDry(editVatRates));

    const CommandRun r = run({"2002"});
    ASSERT_EQ(r.status, kJournalDone) << r.err;
    EXPECT_EQ(r.err, "");
    FirmSettings old;
    fixtureSettings(old);
    EXPECT_EQ(r.out, journalCsv(journalOfPeriod(changed, "002").rows, "002"));
    EXPECT_NE(r.out, journalCsv(journalOfPeriod(old, "002").rows, "002"));
}

TEST_F(JournalCommandTest, MissingSettingsFileIsToldAndTheJournalStillWritten) {
    writeFixtureYear("002");
    fs::remove("kvducty.ini");
    const CommandRun r = run({"2002", "denik.csv"});
    EXPECT_EQ(r.status, kJournalDone);
    expectOneLineMessage(r);
    EXPECT_NE(r.err.find("kvducty.ini"), std::string::npos) << r.err;
    EXPECT_EQ(readFileBytes("denik.csv"), journalCsv(journalOfPeriod(FirmSettings{}, "002").rows, "002"));
    EXPECT_FALSE(pathExists("kvducty.ini"));

    // Something named kvducty.ini that cannot be read is no missing file:
    // no journal at rates of 0.
    fs::remove("denik.csv");
    ASSERT_TRUE(makeDirectory("kvducty.ini"));
    const CommandRun unreadable = run({"2002", "denik.csv"});
    EXPECT_EQ(unreadable.status, kJournalDataError);
    expectOneLineMessage(unreadable);
    EXPECT_NE(unreadable.err.find("kvducty.ini"), std::string::npos) << unreadable.err;
    EXPECT_FALSE(pathExists("denik.csv"));
}

TEST_F(JournalCommandTest, StandardOutputAndFileGetTheSameCsv) {
    writeFixtureYear("002");
    const CommandRun toStdout = run({"2002"});
    const CommandRun toDash = run({"2002", "-"});
    ASSERT_EQ(toStdout.status, kJournalDone);
    ASSERT_EQ(toDash.status, kJournalDone);
    EXPECT_EQ(toDash.out, toStdout.out);

    writeFileBytes("denik.csv", "an older journal\r\n");
    const CommandRun toFile = run({"2002", "denik.csv"});
    ASSERT_EQ(toFile.status, kJournalDone) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(toFile.err, "");
    EXPECT_EQ(readFileBytes("denik.csv"), toStdout.out);
    // Ends with a whole record.
    ASSERT_GE(toStdout.out.size(), 2u);
    EXPECT_EQ(toStdout.out.substr(toStdout.out.size() - 2), "\r\n");

    // A path to another directory works too.
    fs::create_directory("vystup");
    ASSERT_EQ(run({"2002", "vystup/denik.csv"}).status, kJournalDone);
    EXPECT_EQ(readFileBytes("vystup/denik.csv"), toStdout.out);
}

TEST_F(JournalCommandTest, ReadsOnly) {
    // No settings file and no catalogue: nothing of either is made, and the
    // year is journaled with every setting 0 and every line skipped.
    fs::remove("kvducty.ini");
    fs::remove_all("NABIDKA");
    writeFixtureYear("002");
    const auto before = directorySnapshot(".");
    const CommandRun r = run({"2002", "-"});
    ASSERT_EQ(r.status, kJournalDone) << r.err;
    EXPECT_EQ(directorySnapshot("."), before);
    EXPECT_FALSE(pathExists("kvducty.ini"));
    EXPECT_FALSE(pathExists("NABIDKA"));
    EXPECT_FALSE(pathExists("faktsez.tmp"));
    const auto records = parseCsv(r.out);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(kFixtureInvoices) + 1);
    // Invoice 1 is sent by post at every fee 0, lines all skipped.
    EXPECT_EQ(std::vector<std::string>(records[2].begin() + 16, records[2].begin() + 26),
              std::vector<std::string>(10, "0"));
}

TEST_F(JournalCommandTest, SettingsFileIsOnlyRead) {
    writeFixtureYear("002");
    // A settings file as a hand or an older copy left it: the program would
    // rewrite it at its end; the journal must not.
    std::string odd = readFileBytes("kvducty.ini") + "\r\nEXTRA=1";
    writeFileBytes("kvducty.ini", odd);
    const auto before = directorySnapshot(".");
    ASSERT_EQ(run({"2002"}).status, kJournalDone);
    EXPECT_EQ(directorySnapshot("."), before);
    EXPECT_EQ(readFileBytes("kvducty.ini"), odd);
}

TEST_F(JournalCommandTest, FirstAndLastYearsAreAccepted) {
    writeFileBytes("FAKTURY/0.900", invoiceText(Invoice{fixtureHeader(3), {"atlas.txt,1"}}));
    writeFileBytes("FAKTURY/0.899", invoiceText(Invoice{fixtureHeader(4), {}}));
    for (const char* year : {"1900", "2899"}) {
        const CommandRun r = run({year});
        EXPECT_EQ(r.status, kJournalDone) << year << ": " << r.err;
        EXPECT_EQ(parseCsv(r.out).size(), 2u) << year;
    }
    // The issue date takes the year of the period.
    EXPECT_EQ(parseCsv(run({"1900"}).out)[1][2], "04.04.1900");
    EXPECT_EQ(parseCsv(run({"2899"}).out)[1][2], "05.05.2899");
    // A year with no invoices is the header row alone.
    EXPECT_EQ(parseCsv(run({"2003"}).out).size(), 1u);
}

struct UsageCase {
    const char* name;
    std::vector<std::string> operands;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class JournalUsageTest : public JournalCommandTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(JournalUsageTest, StatusTwoOneLineAndNothingWritten) {
    writeFixtureYear("002");
    const auto before = directorySnapshot(".");
    const CommandRun r = run(GetParam().operands);
    EXPECT_EQ(r.status, kJournalUsageError);
    expectOneLineMessage(r);
    EXPECT_NE(r.err.find("fakturace --journal YEAR [FILE]"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(directorySnapshot("."), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalUsageTest,
    ::testing::Values(
        UsageCase{"NoYear", {}}, UsageCase{"EmptyYear", {""}}, UsageCase{"Word", {"rok"}},
        UsageCase{"BeforeFirstYear", {"1899"}}, UsageCase{"AfterLastYear", {"2900"}}, UsageCase{"ShortYear", {"2"}},
        UsageCase{"Suffix", {"002"}}, UsageCase{"LeadingZero", {"02002"}}, UsageCase{"Plus", {"+2002"}},
        UsageCase{"Minus", {"-2002"}}, UsageCase{"LeadingBlank", {" 2002"}}, UsageCase{"TrailingBlank", {"2002 "}},
        UsageCase{"Fraction", {"2002.0"}}, UsageCase{"Hexadecimal", {"0x7d2"}},
        UsageCase{"Huge", {"99999999999999999999"}}, UsageCase{"DigitsThenLetters", {"2002abc"}},
        UsageCase{"LineEndInYear", {"20\n02"}}, UsageCase{"TooManyOperands", {"2002", "a.csv", "b.csv"}},
        UsageCase{"BadYearWithFile", {"abc", "denik.csv"}},
        // The program's own data are never a journal's FILE.
        UsageCase{"SettingsFile", {"2002", "kvducty.ini"}},
        UsageCase{"SettingsFileInCapitals", {"2002", "./KVDUCTY.INI"}},
        UsageCase{"PriceList", {"2002", "cenik.txt"}}, UsageCase{"PrinterFile", {"2002", "lpt1"}},
        UsageCase{"Invoice", {"2002", "FAKTURY/1.002"}}, UsageCase{"NewInvoice", {"2002", "faktury/99.002"}},
        UsageCase{"CatalogueItem", {"2002", "NABIDKA/../nabidka/atlas.txt"}},
        UsageCase{"CatalogueDirectory", {"2002", "NABIDKA"}}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST_F(JournalCommandTest, ProgramDataBehindLinksAndInAnyCaseAreRefused) {
    writeFixtureYear("002");
    writeFileBytes("cenik.txt", "CENIK\r\n");
    writeFileBytes("LPT1", "\x1b@printed\r\n");
    fs::create_symlink("kvducty.ini", "settings.csv");
    fs::create_symlink("FAKTURY", "invoices");
    const std::string start = fs::current_path().string();
    const auto before = directorySnapshot(".");
    for (const std::string& file :
         {std::string("settings.csv"), std::string("invoices/2.002"), std::string("Cenik.TXT"), std::string("LPT1"),
          start + "/kvducty.ini", start + "/FAKTURY/../Kvducty.ini"}) {
        const CommandRun r = run({"2002", file});
        EXPECT_EQ(r.status, kJournalUsageError) << file;
        expectOneLineMessage(r);
        EXPECT_NE(r.err.find("program's own"), std::string::npos) << r.err;
        EXPECT_EQ(directorySnapshot("."), before) << file;
    }
    // A file beside the data is written as ever.
    EXPECT_EQ(run({"2002", "kvducty.csv"}).status, kJournalDone);
}

TEST_F(JournalCommandTest, WithoutFakturyStatusOneAndNothingMade) {
    fs::remove_all("FAKTURY");
    fs::remove_all("NABIDKA");
    const auto before = directorySnapshot(".");
    const CommandRun r = run({"2002", "denik.csv"});
    EXPECT_EQ(r.status, kJournalDataError);
    expectOneLineMessage(r);
    EXPECT_NE(r.err.find("FAKTURY"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(directorySnapshot("."), before);
    EXPECT_FALSE(pathExists("FAKTURY"));
    EXPECT_FALSE(pathExists("NABIDKA"));
    EXPECT_FALSE(pathExists("denik.csv"));
}

TEST_F(JournalCommandTest, PlainFileNamedFakturyIsNoDataDirectory) {
    fs::remove_all("FAKTURY");
    writeFileBytes("FAKTURY", "");
    const CommandRun r = run({"2002"});
    EXPECT_EQ(r.status, kJournalDataError);
    expectOneLineMessage(r);
    EXPECT_EQ(r.out, "");
}

struct UnwritableCase {
    const char* name;
    std::string file;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class JournalUnwritableTest : public JournalCommandTest, public ::testing::WithParamInterface<UnwritableCase> {
protected:
    JournalUnwritableTest() {
        fs::create_directory("adresar");
        writeFileBytes("soubor", "plain file");
        writeFixtureYear("002");
    }
};

TEST_P(JournalUnwritableTest, StatusOneOneLineAndNoFileLeft) {
    const auto before = directorySnapshot(".");
    const CommandRun r = run({"2002", GetParam().file});
    EXPECT_EQ(r.status, kJournalDataError);
    expectOneLineMessage(r);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // Nothing half-written, no temporary file left, nothing replaced.
    EXPECT_EQ(directorySnapshot("."), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, JournalUnwritableTest,
                         ::testing::Values(UnwritableCase{"ExistingDirectory", "adresar"},
                                           UnwritableCase{"MissingDirectory", "chybi/denik.csv"},
                                           UnwritableCase{"PlainFileAsDirectory", "soubor/denik.csv"},
                                           UnwritableCase{"NameTooLong", std::string(300, 'd') + ".csv"},
                                           UnwritableCase{"EmptyName", ""}),
                         [](const ::testing::TestParamInfo<UnwritableCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(JournalCommandTest, FullDeviceIsReportedAndStaysADevice) {
    struct stat st {};
    if (::stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode))
        GTEST_SKIP() << "no /dev/full on this machine; failing writes are covered by the fault hook tests";
    writeFixtureYear("002");
    const CommandRun r = run({"2002", "/dev/full"});
    EXPECT_EQ(r.status, kJournalDataError);
    expectOneLineMessage(r);
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/full was replaced";
}

TEST_F(JournalCommandTest, FailingWriteKeepsTheOldFileWhole) {
    writeFixtureYear("002");
    writeFileBytes("denik.csv", "the journal of last week\r\n");
    // Every write now fails as on a full medium.
    FileFault full;
    const auto before = directorySnapshot(".");
    const CommandRun r = run({"2002", "denik.csv"});
    EXPECT_EQ(r.status, kJournalDataError);
    expectOneLineMessage(r);
    EXPECT_EQ(readFileBytes("denik.csv"), "the journal of last week\r\n");
    EXPECT_EQ(directorySnapshot("."), before);
}

TEST_F(JournalCommandTest, CharacterDeviceIsWrittenInPlace) {
    struct stat st {};
    if (::stat("/dev/null", &st) != 0 || !S_ISCHR(st.st_mode))
        GTEST_SKIP() << "no /dev/null on this machine";
    writeFixtureYear("002");
    const CommandRun r = run({"2002", "/dev/null"});
    EXPECT_EQ(r.status, kJournalDone) << r.err;
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(JournalCommandTest, FailingWriteToADeviceIsReported) {
    struct stat st {};
    if (::stat("/dev/null", &st) != 0 || !S_ISCHR(st.st_mode))
        GTEST_SKIP() << "no /dev/null on this machine";
    writeFixtureYear("002");
    FileFault full;
    const CommandRun r = run({"2002", "/dev/null"});
    EXPECT_EQ(r.status, kJournalDataError);
    expectOneLineMessage(r);
}

TEST_F(JournalCommandTest, StandardOutputThatFailsIsStatusOne) {
    writeFixtureYear("002");
    std::ostringstream out, err;
    out.setstate(std::ios::badbit);
    EXPECT_EQ(runJournalCommand({"2002"}, out, err), kJournalDataError);
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
}

TEST(JournalYearTest, DigitsOnlyWithinTheYearsOfAPeriod) {
    EXPECT_EQ(parseJournalYear("1900"), 1900);
    EXPECT_EQ(parseJournalYear("2002"), 2002);
    EXPECT_EQ(parseJournalYear("2899"), 2899);
    for (const char* bad : {"", "1899", "2900", "0", "9999", "02002", "20 02", "2002x", "x2002", "+2002", "-2002",
                            "2e3", "99999999999999999999"})
        EXPECT_FALSE(parseJournalYear(bad)) << bad;
}

}  // namespace

}  // namespace fakturace
