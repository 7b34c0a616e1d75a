// The journal of a big year against the annual statement of the same year:
// 10,000 invoices of 10 lines on 40 catalogue items, written once into a
// temporary start directory.
//
//   fakturace_journal_bench [benchmark flags]
//
// Statement: the year's sums over the browser's list, as F5 runs them (the
// list already made), and the same with the list made first. Journal: the
// whole command, from reading the settings and listing the year to the CSV
// file written, flushed to disk and renamed into place. The journal should
// take at most twice the statement's time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/JournalCommand.h"
#include "invoices/InvoiceFile.h"
#include "platform/Paths.h"
#include "reports/AnnualStatement.h"
#include "reports/Journal.h"
#include "settings/FirmSettings.h"
#include "settings/SettingsFile.h"

using namespace fakturace;

namespace {

constexpr int kItems = 40, kInvoices = 10000, kLines = 10;
const std::string kSuffix = "002";

std::string joinLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

FirmSettings benchSettings() {
    FirmSettings f;
    f.DPH1 = 21;
    f.DPH2 = 15;
    f.MATERIALCD = 5;
    f.CDDVD = 8;
    f.K10KUSU = 5;
    f.K1TISIC = 2;
    f.K5TISIC = 4;
    f.DOBIRKA = 40;
    f.VYBERUCET = 25;
    return f;
}

// A start directory with the firm's settings, catalogue and year, removed
// at the end of the run.
class BigYear {
public:
    BigYear() {
        char name[] = "/tmp/fakturace-journal-bench-XXXXXX";
        if (!::mkdtemp(name)) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        dir_ = name;
        std::filesystem::current_path(dir_);
        setStartDirectory(dir_);
        std::filesystem::create_directory("NABIDKA");
        std::filesystem::create_directory("FAKTURY");
        writeBytes("kvducty.ini", settingsFileText(benchSettings()));
        for (int i = 0; i < kItems; ++i) {
            const std::string file = "NABIDKA/item" + std::to_string(i) + ".txt";
            if (i % 2 == 0)
                writeBytes(file, joinLines({"Hra", "PRODUKT", "KOMERCNI", "1", std::to_string(100 + i)}));
            else
                writeBytes(file, joinLines({"Kopirovani", "SLUZBA", "FIREMNI MATERIAL", "CD/DVD DISK",
                                            "CENA ZA JEDNOTKU", "min", "10", std::to_string(50 + i)}));
        }
        const char* payments[] = {"PLACENO PREVODEM NA UCET", "PREVODEM NA UCET PREDEM",
                                  "PLACENO SLOZENKOU NEBO OSOBNE"};
        for (int n = 0; n < kInvoices; ++n) {
            std::vector<std::string> lines = {"Odberatel " + std::to_string(n),
                                              "12345678",
                                              "CZ12345678",
                                              "Dlouha",
                                              std::to_string(n % 200),
                                              "Praha",
                                              "110 00",
                                              "222 333 444",
                                              "odberatel@example.cz",
                                              "31.7.",
                                              "2002/" + std::to_string(n),
                                              n % 2 ? "POSTOVNI ZASILKA" : "OSOBNI PREVZETI",
                                              payments[n % 3],
                                              "NORMALNI OSOBA",
                                              "10:00 1.1"};
            for (int l = 0; l < kLines; ++l) {
                int item = (n * 7 + l * 3) % kItems;
                std::string file = "item" + std::to_string(item) + ".txt";
                lines.push_back(item % 2 == 0 ? file + "," + std::to_string(1 + l)
                                              : file + ",0," + std::to_string(5 + l) + ",");
            }
            writeBytes("FAKTURY/" + invoiceEntry(n, kSuffix), joinLines(lines));
        }
    }
    ~BigYear() {
        std::filesystem::current_path("/");
        std::filesystem::remove_all(dir_);
    }

private:
    std::string dir_;
};

void BM_AnnualStatement(benchmark::State& state) {
    const FirmSettings settings = benchSettings();
    const std::vector<std::string> entries = periodEntries(kSuffix);
    for (auto _ : state) {
        AnnualSums sums = sumAnnualStatement(settings, entries);
        benchmark::DoNotOptimize(sums);
    }
    state.counters["invoices"] = static_cast<double>(entries.size());
}

void BM_AnnualStatementWithList(benchmark::State& state) {
    const FirmSettings settings = benchSettings();
    for (auto _ : state) {
        AnnualSums sums = sumAnnualStatement(settings, periodEntries(kSuffix));
        benchmark::DoNotOptimize(sums);
    }
}

void BM_Journal(benchmark::State& state) {
    std::ostringstream out, err;
    for (auto _ : state) {
        int status = runJournalCommand({"2002", "denik.csv"}, out, err);
        if (status != kJournalDone) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BigYear year;
    // Registered after the year is written, so no run measures the writing.
    benchmark::RegisterBenchmark("AnnualStatement/10000x10", BM_AnnualStatement)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AnnualStatementWithList/10000x10", BM_AnnualStatementWithList)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Journal/10000x10", BM_Journal)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
