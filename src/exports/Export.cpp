#include "exports/Export.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "app/CommandMessages.h"
#include "app/CommandSettings.h"
#include "app/JournalCommand.h"
#include "catalogue/CatalogueItem.h"
#include "core/Terms.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceFile.h"
#include "invoices/Period.h"
#include "platform/DirectoryListing.h"
#include "platform/Paths.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/ProgramData.h"
#include "platform/SystemPrinter.h"

namespace fakturace {

namespace {

// Above this many invoices a terminal sees the progress count.
constexpr std::size_t kFewInvoices = 10;

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The operands after the format's option.
struct Request {
    int year = 0;
    // The numbers named, as typed; empty means the whole year.
    std::vector<std::string> numbers;
    std::string outputDirectory = ".";
    bool outputNamed = false;
};

// Parses the operands; on a usage error `error` says what was wrong.
std::optional<Request> parseRequest(const std::vector<std::string>& operands, std::string& error) {
    Request request;
    std::optional<int> year;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        const std::string& arg = operands[i];
        std::optional<std::string> output;
        if (arg == "--output") {
            if (i + 1 == operands.size()) {
                error = "--output needs a directory";
                return std::nullopt;
            }
            output = operands[++i];
        } else if (arg.starts_with("--output=")) {
            output = arg.substr(std::strlen("--output="));
        } else if (arg.starts_with("-") && arg != "-") {
            error = "unknown option '" + shownOperand(arg) + "'";
            return std::nullopt;
        }
        if (output) {
            if (request.outputNamed) {
                error = "--output is given twice";
                return std::nullopt;
            }
            if (output->empty()) {
                error = "--output needs a directory";
                return std::nullopt;
            }
            request.outputDirectory = *output;
            request.outputNamed = true;
            continue;
        }
        if (!year) {
            year = parseJournalYear(arg);
            if (!year) {
                error = "the year must be a number from " + std::to_string(kFirstPeriod) + " to " +
                        std::to_string(kLastPeriod) + ", not '" + shownOperand(arg) + "'";
                return std::nullopt;
            }
            continue;
        }
        if (!isDigits(arg)) {
            error = "an invoice number is written in digits, not '" + shownOperand(arg) + "'";
            return std::nullopt;
        }
        request.numbers.push_back(arg);
    }
    if (!year) {
        error = "a year is needed";
        return std::nullopt;
    }
    request.year = *year;
    return request;
}

// The number a typed number stands for, when it can be an invoice's: up to
// the 32-bit range (leading zeros allowed).
std::optional<std::int32_t> numberValue(std::string_view digits) {
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > INT32_MAX)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// A place the export must not or cannot run in: the status, after one line
// on `err`; nothing when all is well.
std::optional<int> refusedPlace(const std::string& dir, std::ostream& err, const std::string& program) {
    if (const std::string data = programDataName(dir); !data.empty()) {
        err << program << ": '" << shownOperand(dir) << "' is the program's own " << data
            << "; name another directory for the export\n";
        return kExportUsageError;
    }
    if (isPrinterDirectory(startDirectory(), dir)) {
        err << program << ": " << shownOperand(dir)
            << " is the LPT1 directory, where printouts go; an export must not replace them\n";
        return kExportUsageError;
    }
    if (!isDirectory(dir)) {
        err << program << ": cannot write into " << shownOperand(dir) << ": "
            << errorReason(entryExists(dir) ? ENOTDIR : ENOENT) << "\n";
        return kExportSomeFailed;
    }
    if (!isDirectory(resolvePath(kInvoiceDirectory))) {
        err << program << ": no " << kInvoiceDirectory
            << " directory here; run it in the program's data directory\n";
        return kExportSomeFailed;
    }
    return std::nullopt;
}

// The invoices to export, in the year's order and each once, and the
// numbers named that are not among the `listed` invoices of the year.
struct Selection {
    std::vector<std::int32_t> numbers;
    std::vector<std::string> missing;
};

Selection selectInvoices(const Request& request, std::int32_t listed) {
    Selection selection;
    if (request.numbers.empty()) {
        for (std::int32_t n = 0; n < listed; ++n)
            selection.numbers.push_back(n);
        return selection;
    }
    for (const std::string& typed : request.numbers) {
        const std::optional<std::int32_t> n = numberValue(typed);
        if (n && *n < listed)
            selection.numbers.push_back(*n);
        else
            selection.missing.push_back(typed);
    }
    std::vector<std::int32_t>& numbers = selection.numbers;
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return selection;
}

// One invoice to export, and what became of it.
struct Job {
    std::int32_t number = 0;
    const DirectoryListing::Entry* file = nullptr;
    std::string target;   // the output file's path
    std::string message;  // empty while all is well
};

// The work shared by the threads: every job is taken by exactly one thread,
// which also puts its file in place.
class ExportRun {
public:
    ExportRun(const ExportFormat& format, const FirmSettings& settings, const Catalogue& catalogue,
              const DirectoryListing& invoices, int year, std::vector<Job>& jobs)
        : format_(format), settings_(settings), catalogue_(catalogue), invoices_(invoices), year_(year),
          jobs_(jobs) {}

    // Runs the jobs on `threads` threads; `onProgress` is called on this
    // thread with the count done, now and then while they run. When one of
    // the held signals arrives, no further job is begun.
    void run(unsigned threads, const std::function<void(std::size_t)>& onProgress, HeldSignals& signals) {
        std::vector<std::thread> workers;
        workers.reserve(threads);
        for (unsigned t = 0; t < threads; ++t)
            workers.emplace_back([this] { work(); });
        {
            std::unique_lock lock(mutex_);
            while (finished_ < threads) {
                if (onProgress)
                    onProgress(done_.load());
                changed_.wait_for(lock, std::chrono::milliseconds(50));
                if (signals.arrived())
                    stop_ = true;
            }
        }
        if (onProgress)
            onProgress(done_.load());
        for (std::thread& w : workers)
            w.join();
    }

    std::size_t done() const { return done_.load(); }

private:
    void work() {
        std::string content;
        for (std::size_t i = next_++; i < jobs_.size() && !stop_; i = next_++) {
            exportOne(jobs_[i], content);
            ++done_;
        }
        std::lock_guard lock(mutex_);
        ++finished_;
        changed_.notify_all();
    }

    // Prices, renders and writes one invoice; the job's message says why
    // when it gets no file.
    void exportOne(Job& job, std::string& content) const {
        const std::string name = "invoice " + std::to_string(job.number) + "/" + std::to_string(year_);
        if (job.file == nullptr || !invoices_.readFile(*job.file, content)) {
            job.message = name + " cannot be read; no file written";
            return;
        }
        const Invoice invoice = invoiceFromText(content);
        const PricedInvoice priced = priceInvoice(settings_, invoice, catalogue_);
        const std::optional<TaxFigures> figures = taxFigures(settings_, priced, year_);
        if (!figures) {
            job.message = name +
                          (priced.clamped ? " has amounts beyond the range the program counts in"
                                          : " has no date of issue in its stamp") +
                          "; no tax figures, no file written";
            return;
        }
        const Rendered rendered = format_.render(settings_, {job.number, year_, priced, *figures});
        if (!rendered.ok()) {
            job.message = name + ": " + rendered.error + "; no file written";
            return;
        }
        // Put in place whole, but not flushed one by one: an export is made
        // again from the data at any time, and ten thousand flushes would
        // take longer than the export itself.
        const WriteOutcome written = replaceFile(job.target, rendered.bytes, Durability::NotFlushed);
        if (!written.ok())
            job.message = "cannot write " + shownOperand(job.target) + ": " + errorReason(written.error);
    }

    const ExportFormat& format_;
    const FirmSettings& settings_;
    const Catalogue& catalogue_;
    const DirectoryListing& invoices_;
    const int year_;
    std::vector<Job>& jobs_;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> done_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    unsigned finished_ = 0;
};

}  // namespace

std::string exportFileName(const ExportFormat& format, std::int32_t number, int year) {
    std::string name = format.fileNamePattern;
    auto replace = [&name](std::string_view key, const std::string& value) {
        for (std::size_t at = name.find(key); at != std::string::npos; at = name.find(key, at + value.size()))
            name.replace(at, key.size(), value);
    };
    replace("{N}", std::to_string(number));
    replace("{YYYY}", std::to_string(year));
    return name;
}

int runExport(const ExportFormat& format, const std::vector<std::string>& operands, std::ostream& err,
              const ExportOptions& options) {
    const std::string& program = options.programName;
    std::string error;
    const std::optional<Request> request = parseRequest(operands, error);
    if (!request) {
        err << program << ": " << error << " (usage: " << program << " " << format.option
            << " YEAR [NUMBER...] [--output DIR])\n";
        return kExportUsageError;
    }

    // The data the program would use: the current directory is the start
    // directory. Nothing in it is created or changed.
    setStartDirectory(currentDirectory());
    const std::string& dir = request->outputDirectory;
    if (const std::optional<int> status = refusedPlace(dir, err, program))
        return *status;
    const std::optional<FirmSettings> settings = loadCommandSettings(err);
    if (!settings)
        return kExportSomeFailed;

    // The year's invoices as the browser lists them: 0, 1, 2, ... up to the
    // first missing number. Every name is found here, before the threads
    // start, so they only read files.
    const std::string suffix = periodSuffix(request->year);
    const DirectoryListing invoices = listInvoiceDirectory();
    const std::int32_t listed = firstFreeInvoiceNumber(invoices, suffix);
    const auto [numbers, missing] = selectInvoices(*request, listed);
    std::vector<Job> jobs(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        jobs[i].number = numbers[i];
        const DirectoryListing::Entry* file = invoices.findFile(invoiceEntry(numbers[i], suffix));
        jobs[i].file = file;
        const std::string name = exportFileName(format, numbers[i], request->year);
        jobs[i].target = request->outputNamed ? joinPath(dir, name) : name;
    }

    // The catalogue is read once; it and the settings are shared, read only,
    // by every thread.
    const Catalogue catalogue = readCatalogue();
    if (format.warnings)
        for (const std::string& warning : format.warnings(*settings))
            err << program << ": warning: " << warning << "\n";
    const unsigned cores = options.threads != 0 ? options.threads : usableCores();
    const auto threads = static_cast<unsigned>(std::clamp<std::size_t>(jobs.size(), 1, cores));
    std::function<void(std::size_t)> progress;
    std::size_t shownWidth = 0;
    if (options.progress && jobs.size() > kFewInvoices)
        progress = [&](std::size_t done) {
            const std::string line =
                program + " " + format.option + ": " + std::to_string(done) + "/" + std::to_string(jobs.size());
            shownWidth = line.size();
            err << '\r' << line << std::flush;
        };
    // An interrupt or a kill meanwhile stops the run between two files (no
    // temporary is left behind); it then ends as that signal ends it.
    HeldSignals signals;
    ExportRun run(format, *settings, catalogue, invoices, request->year, jobs);
    run.run(threads, progress, signals);
    if (shownWidth > 0)
        err << '\r' << std::string(shownWidth, ' ') << '\r' << std::flush;

    bool allWritten = missing.empty();
    for (const Job& job : jobs)
        if (!job.message.empty()) {
            err << program << ": " << job.message << "\n";
            allWritten = false;
        }
    // The numbers not in the list lie behind its end.
    for (const std::string& typed : missing)
        err << program << ": there is no invoice " << shownOperand(typed) << " in the list of " << request->year
            << "\n";
    if (signals.arrived()) {
        err << program << ": stopped by a signal after " << run.done() << " of " << jobs.size()
            << " invoices; the others have no file\n";
        allWritten = false;
    }
    err.flush();
    return allWritten ? kExportDone : kExportSomeFailed;
}

}  // namespace fakturace
