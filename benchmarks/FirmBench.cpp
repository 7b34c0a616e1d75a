// Measures the work an operator waits for on a big firm, each beside its
// floor measured in the same run, and prints each as a ratio to its floor.
//
//   fakturace_firm_bench --firm=DIR [--suffix=026] [--scratch=DIR] [benchmark flags]
//   fakturace_firm_bench --firm=DIR --once=WHAT   one pass of one piece of work, for
//                                            counting its system calls
//
// WHAT is entries (the year's list only), statement (the list, then the
// year's sums), browser (opening the browser) or numbering (the first free
// number). The firm directory holds NABIDKA and FAKTURY; backup and restore
// write under the scratch directory (default: DIR.scratch beside the firm):
// restore puts the backup back over the firm's own files, restore-new into
// an empty firm, restore-changed over a firm whose every file differs.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchPlatform.h"
#include "backup/Backup.h"
#include "invoices/Browser.h"
#include "invoices/InvoiceFile.h"
#include "platform/Paths.h"
#include "reports/AnnualStatement.h"

using namespace fakturace;

extern char** environ;

namespace {

std::string firm, suffix = "026", scratch;

// Opening the browser is measured up to its first full screen; the keys
// behind it are never pressed.
const BrowserOperations& idleOperations() {
    static const BrowserOperations operations([](const std::string&) {},
                                              [](const std::string&, const std::vector<std::string>&) {},
                                              [](const std::string&) {}, [](const std::string&) {});
    return operations;
}

// The floor of the statement: every file it needs opened and read once.
std::size_t readEveryFileOnce(const std::vector<std::string>& paths) {
    static char buffer[65536];
    std::size_t total = 0;
    for (const std::string& path : paths) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            total += static_cast<std::size_t>(n);
        ::close(fd);
    }
    return total;
}

// Runs a command with its output thrown away and waits for it.
void run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot run %s\n", argv[0]);
        std::exit(2);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(2);
    }
}

std::vector<std::string> filesOf(const std::string& dir) {
    std::vector<std::string> paths;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file())
            paths.push_back(e.path().string());
    return paths;
}

void statementProgram(benchmark::State& state) {
    const std::vector<std::string> entries = periodEntries(suffix);
    for (auto _ : state) {
        AnnualSums sums = sumAnnualStatement(firmSettings(), entries);
        benchmark::DoNotOptimize(sums);
    }
    state.counters["invoices"] = static_cast<double>(entries.size());
}

// The files the statement reads: the year's invoices and the catalogue.
void statementFloor(benchmark::State& state) {
    std::vector<std::string> paths;
    for (const std::string& entry : periodEntries(suffix))
        paths.push_back(joinPath(resolvePath(kInvoiceDirectory), entry));
    for (const std::string& p : filesOf(resolvePath(kCatalogueDirectory)))
        paths.push_back(p);
    for (auto _ : state)
        benchmark::DoNotOptimize(readEveryFileOnce(paths));
    state.counters["files"] = static_cast<double>(paths.size());
}

void browserProgram(benchmark::State& state) {
    for (auto _ : state)
        browseInvoices(idleOperations(), suffix);
}

void numberingProgram(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(firstFreeInvoiceNumber(suffix));
}

void listingFloor(benchmark::State& state) {
    const std::string dir = resolvePath(kInvoiceDirectory);
    for (auto _ : state)
        run({"ls", "-f", dir});
}

std::string backupTarget() { return scratch + "/backup"; }

void freshDirectory(const std::string& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
}

void backupProgram(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        freshDirectory(backupTarget());
        run({"sync"});
        state.ResumeTiming();
        backupPeriod(backupTarget() + "/", suffix);
    }
}

void backupFloor(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        freshDirectory(backupTarget() + "/ZAL" + suffix);
        run({"sync"});
        state.ResumeTiming();
        // The same files: the catalogue and the year's invoices.
        run({"sh", "-c",
             "cp -r NABIDKA \"$1\" && mkdir \"$1/FAKTURY\" && cp FAKTURY/*.\"$2\" \"$1/FAKTURY\" && sync", "sh",
             backupTarget() + "/ZAL" + suffix, suffix});
    }
}

// Restore reads a backup made once beforehand and writes the same bytes back
// over the firm's files.
void makeRestoreSource() {
    freshDirectory(scratch + "/source");
    backupPeriod(scratch + "/source/", suffix);
}

void restoreProgram(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        run({"sync"});
        state.ResumeTiming();
        restorePeriod(scratch + "/source/", suffix);
    }
}

void restoreFloor(benchmark::State& state) {
    const std::string from = scratch + "/source/ZAL" + suffix;
    for (auto _ : state) {
        state.PauseTiming();
        run({"sync"});
        state.ResumeTiming();
        run({"sh", "-c", "cp -r \"$1/NABIDKA\" \"$1/FAKTURY\" . && sync", "sh", from});
    }
}

// The same backup restored where the firm's files are not what it holds:
// into an empty firm (a fresh machine), and over a firm whose every file
// differs from the backup's (each made anew, untimed, before each run).
std::string otherFirm() { return scratch + "/other"; }

void prepareOtherFirm(bool withDifferentFiles) {
    freshDirectory(otherFirm());
    if (withDifferentFiles) {
        run({"cp", "-r", firm + "/" + kCatalogueDirectory, firm + "/" + kInvoiceDirectory, otherFirm()});
        // One byte more in each file: no file holds the backup's bytes.
        run({"sh", "-c", "for f in \"$1\"/*/*; do printf x >> \"$f\"; done", "sh", otherFirm()});
    } else {
        std::filesystem::create_directories(otherFirm() + "/" + kCatalogueDirectory);
        std::filesystem::create_directories(otherFirm() + "/" + kInvoiceDirectory);
    }
    run({"sync"});
}

void restoreElsewhere(benchmark::State& state, bool withDifferentFiles) {
    for (auto _ : state) {
        state.PauseTiming();
        prepareOtherFirm(withDifferentFiles);
        changeDirectory(otherFirm());
        setStartDirectory(otherFirm());
        state.ResumeTiming();
        restorePeriod(scratch + "/source/", suffix);
        state.PauseTiming();
        changeDirectory(firm);
        setStartDirectory(firm);
        state.ResumeTiming();
    }
}

void restoreElsewhereFloor(benchmark::State& state, bool withDifferentFiles) {
    const std::string from = scratch + "/source/ZAL" + suffix;
    for (auto _ : state) {
        state.PauseTiming();
        prepareOtherFirm(withDifferentFiles);
        state.ResumeTiming();
        run({"sh", "-c", "cp -r \"$1/NABIDKA\" \"$1/FAKTURY\" \"$2\" && sync", "sh", from, otherFirm()});
    }
}

void restoreNewProgram(benchmark::State& state) { restoreElsewhere(state, false); }
void restoreNewFloor(benchmark::State& state) { restoreElsewhereFloor(state, false); }
void restoreChangedProgram(benchmark::State& state) { restoreElsewhere(state, true); }
void restoreChangedFloor(benchmark::State& state) { restoreElsewhereFloor(state, true); }

// Keeps each result so that every program figure can be set beside its floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With repetitions the fastest one stands for the work: the machine's
    // other load only ever adds time.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            const bool fastest = r.run_type == Run::RT_Aggregate && r.aggregate_name == "min";
            if (single || fastest)
                ms_[r.run_name.function_name] = r.GetAdjustedRealTime() *
                                                benchmark::GetTimeUnitMultiplier(r.time_unit) /
                                                benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond);
        }
    }

    void printRatios() const {
        std::printf("\n%-16s %12s %12s %8s\n", "work", "program ms", "floor ms", "ratio");
        for (const auto& [name, ms] : ms_) {
            auto slash = name.find("/program");
            if (slash == std::string::npos)
                continue;
            std::string work = name.substr(0, slash);
            std::string rest = name.substr(slash + 8);
            auto floor = ms_.find(work + "/floor" + rest);
            if (floor == ms_.end())
                continue;
            std::printf("%-16s %12.2f %12.2f %7.2fx\n", work.c_str(), ms, floor->second, ms / floor->second);
        }
    }

private:
    std::map<std::string, double> ms_;
};

int once(const std::string& what) {
    if (what == "entries") {
        benchmark::DoNotOptimize(periodEntries(suffix));
    } else if (what == "statement") {
        AnnualSums sums = sumAnnualStatement(firmSettings(), periodEntries(suffix));
        std::printf("%d\n", sums.totals.discountedTotal);
    } else if (what == "browser") {
        browseInvoices(idleOperations(), suffix);
    } else if (what == "numbering") {
        std::printf("%d\n", firstFreeInvoiceNumber(suffix));
    } else {
        std::fprintf(stderr, "unknown --once=%s\n", what.c_str());
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string onceWhat;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--firm=", 0) == 0)
            firm = a.substr(7);
        else if (a.rfind("--suffix=", 0) == 0)
            suffix = a.substr(9);
        else if (a.rfind("--scratch=", 0) == 0)
            scratch = a.substr(10);
        else if (a.rfind("--once=", 0) == 0)
            onceWhat = a.substr(7);
        else
            rest.push_back(argv[i]);
    }
    if (firm.empty()) {
        std::fprintf(stderr, "usage: %s --firm=DIR [--suffix=026] [--scratch=DIR] [--once=WHAT]\n", argv[0]);
        return 2;
    }
    firm = std::filesystem::absolute(firm).lexically_normal().string();
    if (scratch.empty())
        scratch = firm + ".scratch";
    if (!changeDirectory(firm)) {
        std::perror(firm.c_str());
        return 2;
    }
    setStartDirectory(firm);
    BenchPlatform platform;
    platform.install();
    if (!onceWhat.empty())
        return once(onceWhat);

    // Restore needs a backup to read; made only when a restore is measured
    // (read before Initialize takes the flags out).
    bool wantsRestore = true;
    for (char* a : rest)
        if (std::strncmp(a, "--benchmark_filter=", 19) == 0 && !std::strstr(a, "restore") && !std::strstr(a, "."))
            wantsRestore = false;
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    auto add = [](const char* name, void (*work)(benchmark::State&), int repetitions, int iterations) {
        auto* b = benchmark::RegisterBenchmark(name, work)->Unit(benchmark::kMillisecond)->UseRealTime();
        b->Repetitions(repetitions)->ComputeStatistics("min", [](const std::vector<double>& v) {
            return *std::min_element(v.begin(), v.end());
        });
        if (iterations > 0)
            b->Iterations(iterations);
    };
    add("statement/program", statementProgram, 5, 0);
    add("statement/floor", statementFloor, 5, 0);
    add("browser/program", browserProgram, 5, 0);
    add("browser/floor", listingFloor, 5, 0);
    add("numbering/program", numberingProgram, 5, 0);
    add("numbering/floor", listingFloor, 5, 0);
    add("backup/program", backupProgram, 3, 1);
    add("backup/floor", backupFloor, 3, 1);
    add("restore/program", restoreProgram, 3, 1);
    add("restore/floor", restoreFloor, 3, 1);
    add("restore-new/program", restoreNewProgram, 3, 1);
    add("restore-new/floor", restoreNewFloor, 3, 1);
    add("restore-changed/program", restoreChangedProgram, 3, 1);
    add("restore-changed/floor", restoreChangedFloor, 3, 1);
    if (benchmark::ReportUnrecognizedArguments(count, rest.data()))
        return 2;
    if (wantsRestore)
        makeRestoreSource();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    std::filesystem::remove_all(scratch);
    benchmark::Shutdown();
    return 0;
}
