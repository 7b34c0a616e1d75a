#include "platform/SystemPrinter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/Paths.h"
#include "platform/Files.h"
#include "platform/PdfConverter.h"
#include "platform/Spooler.h"
#include "platform/TimedWrite.h"

namespace fakturace {

namespace {

constexpr std::string_view kPortName = "LPT1";

bool isPortName(std::string_view name) { return sameNameIgnoringCase(name, kPortName); }

// Names of the directory's LPT1 entries: the exact "LPT1" first, then the
// others in byte order (the order in which names are matched elsewhere).
std::vector<std::string> portEntries(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return names;
    while (dirent* e = ::readdir(d))
        if (isPortName(e->d_name))
            names.emplace_back(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if ((a == kPortName) != (b == kPortName))
            return a == kPortName;
        return a < b;
    });
    return names;
}

// File type behind a path, links followed; 0 when it cannot be reached.
mode_t typeBehind(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return 0;
    return st.st_mode & S_IFMT;
}

bool writeToDevice(const std::string& path, std::string_view bytes, const SystemPrinterOptions& options) {
    // Non-blocking: a FIFO without a reader fails at once (ENXIO), and a
    // printer port that is off cannot hold the open. No controlling terminal
    // is taken when LPT1 leads to a serial line.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = writeAllWithin(fd, bytes, options.deviceStallMs, Deadline::max());
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

// One PDF in the directory under the first free name; never replaces a file.
bool writePdfInto(const std::string& dir, std::string_view bytes, std::string_view name,
                  const SystemPrinterOptions& options) {
    std::optional<std::string> pdf = renderPrintoutPdf(options.converter, bytes, name, options.converterTimeoutMs);
    if (!pdf)
        return false;
    constexpr int kMaxAttempts = 10000;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const std::string path = joinPath(dir, pdfFileName(name, attempt));
        if (resolvePath(path) != path)
            continue;  // taken in another letter case
        WriteOutcome outcome = createNewFile(path, *pdf);
        if (outcome.ok())
            return true;
        if (outcome.error != EEXIST)
            return false;
    }
    return false;
}

}  // namespace

PrinterTarget choosePrinterTarget(const SystemPrinterOptions& options) {
    const std::string dir = options.directory.empty() ? startDirectory() : options.directory;
    std::vector<std::string> entries = portEntries(dir);
    for (const std::string& name : entries) {
        std::string path = joinPath(dir, name);
        mode_t type = typeBehind(path);
        if (type == S_IFCHR || type == S_IFIFO)
            return {PrinterTarget::Kind::Device, path};
        if (type == S_IFDIR)
            return {PrinterTarget::Kind::Directory, path};
    }
    if (std::optional<SpoolerQueue> queue = defaultSpoolerQueue(options.toolDirectories, options.spoolerTimeoutMs))
        return {PrinterTarget::Kind::Spooler, queue->lp, queue->hasDriver};
    if (entries.empty())
        return {PrinterTarget::Kind::File, joinPath(dir, kPortName)};
    for (const std::string& name : entries) {
        std::string path = joinPath(dir, name);
        if (typeBehind(path) == S_IFREG)
            return {PrinterTarget::Kind::File, path};
    }
    // A broken link (a printer unplugged) or something else: writing through
    // it would create files elsewhere, so the printout has nowhere to go.
    return {PrinterTarget::Kind::None, {}};
}

bool isPrinterDirectory(const std::string& dir, const std::string& path) {
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0 || !S_ISDIR(target.st_mode))
        return false;
    for (const std::string& name : portEntries(dir)) {
        struct stat port {};
        if (::stat(joinPath(dir, name).c_str(), &port) == 0 && S_ISDIR(port.st_mode) &&
            port.st_dev == target.st_dev && port.st_ino == target.st_ino)
            return true;
    }
    return false;
}

std::string pdfFileName(std::string_view name, int attempt) {
    std::string base;
    for (char c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        base.push_back(plain ? c : '_');
    }
    if (base.empty())
        base = "tisk";
    if (attempt > 1)
        base += "-" + std::to_string(attempt);
    return base + ".pdf";
}

bool deliverPrintout(const PrinterTarget& target, std::string_view bytes, const SystemPrinterOptions& options,
                     std::string_view name) {
    switch (target.kind) {
    case PrinterTarget::Kind::Device: return writeToDevice(target.path, bytes, options);
    case PrinterTarget::Kind::Directory: return writePdfInto(target.path, bytes, name, options);
    case PrinterTarget::Kind::Spooler: {
        if (!target.pdf)
            return spoolRawJob(target.path, bytes, options.spoolerTimeoutMs);
        std::optional<std::string> pdf =
            renderPrintoutPdf(options.converter, bytes, name, options.converterTimeoutMs);
        return pdf && spoolDocument(target.path, *pdf, name, options.spoolerTimeoutMs);
    }
    case PrinterTarget::Kind::File: return appendToFile(target.path, bytes).ok();
    case PrinterTarget::Kind::None: break;
    }
    return false;
}

void SystemPrinter::beginJob() { handOver(); }

void SystemPrinter::nameJob(std::string_view name) { name_ = name; }

void SystemPrinter::send(std::string_view bytes) { job_.append(bytes); }

void SystemPrinter::endJob() { handOver(); }

void SystemPrinter::handOver() {
    std::string name;
    name.swap(name_);
    if (job_.empty())
        return;
    std::string bytes;
    bytes.swap(job_);
    // Failures are ignored: a printer that is off or refuses loses the printout
    // without a message.
    deliverPrintout(choosePrinterTarget(options_), bytes, options_, name);
}

SystemPrinter::~SystemPrinter() {
    try {
        handOver();
    } catch (...) {
        // Nothing can be reported at program end.
    }
}

}  // namespace fakturace
