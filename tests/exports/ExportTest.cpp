// The plumbing of the exports, run in process with a small format of the
// test's own (its file is the invoice's number, year and amount due) and with
// ISDOC: the year or the numbers named, the output directory, the exit
// statuses and their messages in the year's order, the refused directories,
// files replaced whole, the progress count, and the data left as they were.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>

#include "exports/Export.h"
#include "exports/Isdoc.h"
#include "invoices/Invoice.h"
#include "invoices/Period.h"
#include "reports/JournalFixture.h"
#include "settings/SettingsFile.h"
#include "support/FileFaults.h"
#include "support/Helpers.h"
#include "platform/Files.h"
#include "platform/Temporaries.h"

namespace fakturace {

namespace {

namespace fs = std::filesystem;

struct ExportRunResult {
    int status = -1;
    std::string err;
    // The lines of standard error, the progress count left out.
    std::vector<std::string> lines;
};

// A format whose file tells which invoice it was rendered from.
const ExportFormat& testFormat() {
    static const ExportFormat format = [] {
        ExportFormat f;
        f.option = "--test";
        f.fileNamePattern = "doklad-{N}-{YYYY}.txt";
        f.render = [](const FirmSettings& settings, const ExportedInvoice& invoice) -> Rendered {
            if (invoice.priced.header.customerName == "NELZE")
                return {{}, "the renderer refused it"};
            return {std::to_string(invoice.number) + "/" + std::to_string(invoice.year) + " " +
                        hellerText(invoice.figures.gross, '.') + " " + settings.FIRMANAZEV + "\n",
                    {}};
        };
        f.warnings = [](const FirmSettings&) { return std::vector<std::string>{"a warning of the format"}; };
        return f;
    }();
    return format;
}

class ExportTest : public JournalFixture {
protected:
    ExportTest() {
        FirmSettings f;
        fixtureSettings(f);
        writeFileBytes("kvducty.ini", settingsFileText(f));
        writeFixtureCatalogue();
        writeFixtureYear("002");
    }

    static ExportRunResult run(const std::vector<std::string>& operands, const ExportFormat& format = testFormat(),
                               ExportOptions options = {}) {
        // The settings come from kvducty.ini, not from the program's record.
        firmSettings() = FirmSettings{};
        std::ostringstream err;
        ExportRunResult r;
        r.status = runExport(format, operands, err, options);
        r.err = err.str();
        std::istringstream lines(r.err);
        for (std::string line; std::getline(lines, line);) {
            // A progress count is overwritten in place and cleared at the end.
            if (const std::size_t cr = line.rfind('\r'); cr != std::string::npos)
                line.erase(0, cr + 1);
            if (!line.empty())
                r.lines.push_back(line);
        }
        return r;
    }

    static std::string file(int number, const std::string& dir = ".") {
        return readFileBytes(dir + "/doklad-" + std::to_string(number) + "-2002.txt");
    }
    static bool hasFile(int number, const std::string& dir = ".") {
        return pathExists(dir + "/doklad-" + std::to_string(number) + "-2002.txt");
    }
    static std::vector<std::string> outputFiles(const std::string& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static void rewriteInvoice(int number, const std::function<void(InvoiceHeader&)>& change) {
        Invoice invoice;
        invoice.header = fixtureHeader(number);
        invoice.itemLines = fixtureLines(number);
        change(invoice.header);
        writeFileBytes("FAKTURY/" + invoiceEntry(number, "002"), invoiceText(invoice));
    }
};

TEST_F(ExportTest, TheWholeYearIntoTheCurrentDirectory) {
    const ExportRunResult r = run({"2002"});
    EXPECT_EQ(r.status, kExportDone) << r.err;
    EXPECT_EQ(r.lines, std::vector<std::string>{"fakturace: warning: a warning of the format"});
    for (int i = 0; i < kFixtureInvoices; ++i) {
        const Catalogue catalogue = readCatalogue();
        Invoice invoice;
        invoice.header = fixtureHeader(i);
        invoice.itemLines = fixtureLines(i);
        FirmSettings f;
        fixtureSettings(f);
        const std::int64_t due = amountDue(priceInvoice(f, invoice, catalogue).totals);
        EXPECT_EQ(file(i), std::to_string(i) + "/2002 " + hellerText(due * 100, '.') + " " + f.FIRMANAZEV + "\n");
    }
    EXPECT_FALSE(hasFile(kFixtureInvoices));
}

TEST_F(ExportTest, TheNumbersNamedOnceEachAndTheOnesNotInTheListNamed) {
    fs::create_directory("out");
    const ExportRunResult r = run({"2002", "12", "3", "--output", "out", "0012", "75", "99999999999", "3"});
    EXPECT_EQ(r.status, kExportSomeFailed);
    EXPECT_EQ(outputFiles("out"), (std::vector<std::string>{"doklad-12-2002.txt", "doklad-3-2002.txt"}));
    EXPECT_EQ(r.lines,
              (std::vector<std::string>{"fakturace: warning: a warning of the format",
                                        "fakturace: there is no invoice 75 in the list of 2002",
                                        "fakturace: there is no invoice 99999999999 in the list of 2002"}));
}

TEST_F(ExportTest, UsageErrors) {
    const auto before = directorySnapshot(".");
    for (const std::vector<std::string>& operands : std::vector<std::vector<std::string>>{
             {},
             {"abc"},
             {"1899"},
             {"2900"},
             {"02002"},
             {"2002", "x1"},
             {"2002", "-1"},
             {"2002", "--output"},
             {"2002", "--output="},
             {"2002", "--output", "a", "--output", "b"},
             {"2002", "--force"},
             {"--output", "out"},
         }) {
        std::string shown;
        for (const std::string& o : operands)
            shown += " '" + o + "'";
        const ExportRunResult r = run(operands);
        EXPECT_EQ(r.status, kExportUsageError) << shown;
        ASSERT_EQ(r.lines.size(), 1u) << shown << ": " << r.err;
        EXPECT_EQ(r.lines[0].rfind("fakturace: ", 0), 0u) << r.lines[0];
        EXPECT_NE(r.lines[0].find("(usage: fakturace --test YEAR [NUMBER...] [--output DIR])"), std::string::npos)
            << r.lines[0];
    }
    EXPECT_EQ(directorySnapshot("."), before);
}

// Each invoice that gets no file is named in one line, in the year's order,
// and every other invoice is still written.
TEST_F(ExportTest, InvoicesWithoutFilesAreNamedInTheYearsOrder) {
    rewriteInvoice(40, [](InvoiceHeader& h) { h.stamp = ""; });
    rewriteInvoice(7, [](InvoiceHeader& h) { h.stamp = "12:00 31.2"; });
    rewriteInvoice(20, [](InvoiceHeader& h) { h.customerName = "NELZE"; });
    // A listed invoice whose file cannot be read.
    const FileFault unreadable([](FileOp op, const std::string& path) {
        return op == FileOp::OpenForReading && path.ends_with("/60.002") ? EIO : 0;
    });
    fs::create_directory("out");
    for (unsigned threads : {1U, 8U}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const ExportRunResult r = run({"2002", "--output", "out"}, testFormat(), {"fakturace", threads, false});
        EXPECT_EQ(r.status, kExportSomeFailed);
        EXPECT_EQ(r.lines, (std::vector<std::string>{
                               "fakturace: warning: a warning of the format",
                               "fakturace: invoice 7/2002 has no date of issue in its stamp; no tax figures, no "
                               "file written",
                               "fakturace: invoice 20/2002: the renderer refused it; no file written",
                               "fakturace: invoice 40/2002 has no date of issue in its stamp; no tax figures, no "
                               "file written",
                               "fakturace: invoice 60/2002 cannot be read; no file written",
                           }))
            << r.err;
        for (int i = 0; i < kFixtureInvoices; ++i)
            EXPECT_EQ(hasFile(i, "out"), i != 7 && i != 20 && i != 40 && i != 60) << i;
        fs::remove_all("out");
        fs::create_directory("out");
    }
}

TEST_F(ExportTest, AnInvoiceBeyondTheCountingRangeGetsNoFile) {
    product("riesig.txt", "2000000000", "FREEWARE", "Drahe");
    Invoice invoice;
    invoice.header = fixtureHeader(5);
    invoice.itemLines = {"riesig.txt,2"};
    writeFileBytes("FAKTURY/" + invoiceEntry(5, "002"), invoiceText(invoice));
    const ExportRunResult r = run({"2002", "5", "6"});
    EXPECT_EQ(r.status, kExportSomeFailed);
    ASSERT_EQ(r.lines.size(), 2u) << r.err;
    EXPECT_EQ(r.lines[1], "fakturace: invoice 5/2002 has amounts beyond the range the program counts in; no tax "
                          "figures, no file written");
    EXPECT_FALSE(hasFile(5));
    EXPECT_TRUE(hasFile(6));
}

TEST_F(ExportTest, AnEarlierExportIsReplacedWhole) {
    writeFileBytes("doklad-3-2002.txt", "an older export of a much longer content than the new one\n");
    const ExportRunResult r = run({"2002", "3"});
    EXPECT_EQ(r.status, kExportDone) << r.err;
    EXPECT_EQ(file(3).rfind("3/2002 ", 0), 0u) << file(3);
    // No temporary is left beside it.
    for (const std::string& name : outputFiles("."))
        EXPECT_NE(name.rfind(kTemporaryPrefix, 0), 0u) << name;
}

TEST_F(ExportTest, AWriteThatFailsNamesTheFileAndTheOthersAreWritten) {
    fs::create_directory("out");
    // Invoice 6's name is taken by a directory; invoice 4's file cannot be
    // put in place.
    fs::create_directory("out/doklad-6-2002.txt");
    const FileFault fault([](FileOp op, const std::string& path) {
        return op == FileOp::Rename && path.find("doklad-4-") != std::string::npos ? EIO : 0;
    });
    const ExportRunResult r = run({"2002", "3", "4", "5", "6", "--output", "out"});
    EXPECT_EQ(r.status, kExportSomeFailed);
    EXPECT_EQ(r.lines,
              (std::vector<std::string>{"fakturace: warning: a warning of the format",
                                        "fakturace: cannot write out/doklad-4-2002.txt: Input/output error",
                                        "fakturace: cannot write out/doklad-6-2002.txt: Is a directory"}));
    EXPECT_EQ(outputFiles("out"),
              (std::vector<std::string>{"doklad-3-2002.txt", "doklad-5-2002.txt", "doklad-6-2002.txt"}));
    EXPECT_TRUE(fs::is_directory("out/doklad-6-2002.txt"));
}

TEST_F(ExportTest, AnOutputDirectoryThatCannotBeWrittenInto) {
    writeFileBytes("soubor", "a file, not a directory\n");
    const auto before = directorySnapshot(".");
    struct Case {
        const char* dir;
        const char* message;
    };
    for (const Case& c :
         {Case{"soubor", "fakturace: cannot write into soubor: Not a directory"},
          Case{"chybi", "fakturace: cannot write into chybi: No such file or directory"},
          Case{"chybi/hlubsi", "fakturace: cannot write into chybi/hlubsi: No such file or directory"}}) {
        const ExportRunResult r = run({"2002", "--output", c.dir});
        EXPECT_EQ(r.status, kExportSomeFailed) << c.dir;
        EXPECT_EQ(r.lines, std::vector<std::string>{c.message});
    }
    EXPECT_EQ(directorySnapshot("."), before);
}

// Printouts become PDFs in an LPT1 directory; an export never writes there.
TEST_F(ExportTest, TheLpt1DirectoryIsRefused) {
    fs::create_directory("Lpt1");
    fs::create_directory_symlink("Lpt1", "tiskarna");
    fs::create_directory("jinde");
    const auto before = directorySnapshot(".");
    for (const char* dir : {"Lpt1", "./Lpt1", "Lpt1/", "tiskarna", "jinde/../Lpt1"}) {
        const ExportRunResult r = run({"2002", "--output", dir});
        EXPECT_EQ(r.status, kExportUsageError) << dir;
        EXPECT_EQ(r.lines,
                  std::vector<std::string>{std::string("fakturace: ") + dir +
                                           " is the LPT1 directory, where printouts go; an export must not "
                                           "replace them"});
    }
    EXPECT_EQ(directorySnapshot("."), before);
    // A directory of another name is no printer.
    EXPECT_EQ(run({"2002", "1", "--output", "jinde"}).status, kExportDone);
    EXPECT_TRUE(hasFile(1, "jinde"));
}

// Nor into the program's own data.
TEST_F(ExportTest, TheProgramsOwnDataAreRefused) {
    fs::create_directory("NABIDKA/podadresar");
    fs::create_directory_symlink("FAKTURY", "odkaz");
    const auto before = directorySnapshot(".");
    struct Case {
        const char* dir;
        const char* data;
    };
    for (const Case& c :
         {Case{"FAKTURY", "FAKTURY"}, Case{"faktury/", "FAKTURY"}, Case{"./NABIDKA", "NABIDKA"},
          Case{"NABIDKA/podadresar", "NABIDKA"}, Case{"odkaz", "FAKTURY"}, Case{"kvducty.ini", "kvducty.ini"}}) {
        const ExportRunResult r = run({"2002", "--output", c.dir});
        EXPECT_EQ(r.status, kExportUsageError) << c.dir;
        ASSERT_EQ(r.lines.size(), 1u) << r.err;
        EXPECT_EQ(r.lines[0].rfind(std::string("fakturace: '") + c.dir + "' is the program's own ", 0), 0u)
            << r.lines[0];
        EXPECT_NE(r.lines[0].find(c.data), std::string::npos) << r.lines[0];
    }
    EXPECT_EQ(directorySnapshot("."), before);
}

// It only reads the data: the catalogue, the invoices and the settings stay
// as they were, nothing is made beside them but the files asked for.
TEST_F(ExportTest, TheDataStayAsTheyWere) {
    const auto before = directorySnapshot(".");
    const ExportRunResult r = run({"2002"}, isdocFormat());
    EXPECT_EQ(r.status, kExportDone) << r.err;
    auto after = directorySnapshot(".");
    for (int i = 0; i < kFixtureInvoices; ++i)
        EXPECT_EQ(after.erase("doklad-" + std::to_string(i) + "-2002.isdoc"), 1u) << i;
    EXPECT_EQ(after, before);
}

TEST_F(ExportTest, WithoutSettingsEveryValueCountsAsZero) {
    fs::remove("kvducty.ini");
    const ExportRunResult r = run({"2002", "0"});
    EXPECT_EQ(r.status, kExportDone);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"fakturace: no kvducty.ini here; every rate and fee is 0",
                                                 "fakturace: warning: a warning of the format"}));
    EXPECT_EQ(file(0).substr(file(0).size() - 2), " \n") << "the firm's name is empty";
    EXPECT_FALSE(pathExists("kvducty.ini"));
}

TEST_F(ExportTest, WithoutAnInvoiceDirectoryNothingIsMade) {
    fs::create_directory("prazdny");
    fs::current_path("prazdny");
    const ExportRunResult r = run({"2002"});
    fs::current_path("..");
    EXPECT_EQ(r.status, kExportSomeFailed);
    EXPECT_EQ(r.lines, std::vector<std::string>{
                           "fakturace: no FAKTURY directory here; run it in the program's data directory"});
    EXPECT_TRUE(fs::is_empty("prazdny"));
}

TEST_F(ExportTest, AProgressCountForMoreThanAFewInvoices) {
    const ExportRunResult many = run({"2002"}, testFormat(), {"fakturace", 2, true});
    EXPECT_EQ(many.status, kExportDone);
    const std::string last = "\rfakturace --test: 75/75";
    EXPECT_NE(many.err.find(last), std::string::npos) << many.err;
    // The count is wiped before the run ends; the line stays clean.
    EXPECT_EQ(many.err.substr(many.err.size() - last.size() - 1), "\r" + std::string(last.size() - 1, ' ') + "\r");
    const ExportRunResult few = run({"2002", "1", "2", "3"}, testFormat(), {"fakturace", 2, true});
    EXPECT_EQ(few.err.find('\r'), std::string::npos) << few.err;
    const ExportRunResult off = run({"2002"}, testFormat(), {"fakturace", 2, false});
    EXPECT_EQ(off.err.find('\r'), std::string::npos) << off.err;
}

// The threads change nothing of what is written.
TEST_F(ExportTest, OneThreadOrManyWriteTheSameFiles) {
    fs::create_directory("one");
    fs::create_directory("many");
    EXPECT_EQ(run({"2002", "--output", "one"}, isdocFormat(), {"fakturace", 1, false}).status, kExportDone);
    EXPECT_EQ(run({"2002", "--output", "many"}, isdocFormat(), {"fakturace", 16, false}).status, kExportDone);
    EXPECT_EQ(directorySnapshot("one").size(), static_cast<std::size_t>(kFixtureInvoices));
    EXPECT_EQ(directorySnapshot("one"), directorySnapshot("many"));
}

// A kill in the middle stops the run between two files: the files written
// are whole, no temporary is left, and the run ends by the signal.
TEST_F(ExportTest, ASignalStopsTheRunBetweenTwoFiles) {
    fs::create_directory("out");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The tenth file put in place sends the process a SIGTERM, then
        // waits until the run has surely seen it.
        int renames = 0;
        setFileFaultHook([&renames](FileOp op, const std::string&) {
            if (op == FileOp::Rename && ++renames == 10) {
                ::kill(::getpid(), SIGTERM);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            return 0;
        });
        std::ostringstream err;
        runExport(testFormat(), {"2002", "--output", "out"}, err, {"fakturace", 1, false});
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    const std::vector<std::string> written = outputFiles("out");
    EXPECT_EQ(written.size(), 10u);
    for (const std::string& name : written) {
        EXPECT_NE(name.rfind(kTemporaryPrefix, 0), 0u) << name;
        EXPECT_EQ(readFileBytes("out/" + name).back(), '\n') << name;
    }
}

TEST(ExportFileName, ThePatternsPlaces) {
    ExportFormat f;
    f.fileNamePattern = "doklad-{N}-{YYYY}.isdoc";
    EXPECT_EQ(exportFileName(f, 17, 2026), "doklad-17-2026.isdoc");
    EXPECT_EQ(exportFileName(f, 0, 1999), "doklad-0-1999.isdoc");
    f.fileNamePattern = "{YYYY}/{N}-{N}";
    EXPECT_EQ(exportFileName(f, 3, 2002), "2002/3-3");
    EXPECT_EQ(exportFileName(isdocFormat(), 3, 2002), "doklad-3-2002.isdoc");
}

}  // namespace

}  // namespace fakturace
