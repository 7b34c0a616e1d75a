#include "platform/SystemPrinter.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include "platform/Files.h"
#include "platform/Process.h"

extern char** environ;

namespace fakturace {

namespace {

using Clock = std::chrono::steady_clock;
using Deadline = Clock::time_point;

constexpr std::string_view kPortName = "LPT1";

bool isPortName(std::string_view name) {
    if (name.size() != kPortName.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != kPortName[i])
            return false;
    }
    return true;
}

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

std::optional<std::string> findTool(const std::vector<std::string>& dirs, std::string_view name) {
    for (const std::string& dir : dirs) {
        std::string path = joinPath(dir, name);
        if (typeBehind(path) == S_IFREG && ::access(path.c_str(), X_OK) == 0)
            return path;
    }
    return std::nullopt;
}

int millisecondsUntil(Deadline limit) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now()).count();
    if (left <= 0)
        return 0;
    return static_cast<int>(std::min<long long>(left, 60000));
}

void sleepBriefly() { ::poll(nullptr, 0, 5); }

// Writing to a pipe or FIFO whose reader has gone raises SIGPIPE, which would
// end the program. While a guard lives SIGPIPE is blocked for this thread; one
// raised meanwhile is taken off again, and the write fails with EPIPE instead.
class SigpipeGuard {
public:
    SigpipeGuard() {
        sigemptyset(&pipeSet_);
        sigaddset(&pipeSet_, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        alreadyPending_ = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
        ::pthread_sigmask(SIG_BLOCK, &pipeSet_, &previous_);
    }
    ~SigpipeGuard() {
        if (!alreadyPending_) {
            struct timespec zero {};
            while (::sigtimedwait(&pipeSet_, nullptr, &zero) == SIGPIPE) {
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeGuard(const SigpipeGuard&) = delete;
    SigpipeGuard& operator=(const SigpipeGuard&) = delete;

private:
    sigset_t pipeSet_;
    sigset_t previous_;
    bool alreadyPending_ = false;
};

// Writes all bytes to a non-blocking descriptor. Gives up when it takes no
// byte for stallMs, or at the deadline. Some printer drivers report "ready"
// to poll and still answer EAGAIN; those get short sleeps in between.
bool writeAllWithin(int fd, std::string_view data, int stallMs, Deadline deadline) {
    SigpipeGuard guard;
    Deadline lastProgress = Clock::now();
    while (!data.empty()) {
        Deadline limit = std::min(lastProgress + std::chrono::milliseconds(stallMs), deadline);
        int wait = millisecondsUntil(limit);
        if (wait <= 0)
            return false;
        pollfd p{fd, POLLOUT, 0};
        int ready = ::poll(&p, 1, wait);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (ready == 0)
            continue;  // the limit is checked at the top
        if (p.revents & (POLLERR | POLLNVAL))
            return false;
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n > 0) {
            data.remove_prefix(static_cast<std::size_t>(n));
            lastProgress = Clock::now();
        } else if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
            sleepBriefly();
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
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

// A child's environment: this one's, with messages in the C locale so that
// lpstat's answer can be read.
std::vector<std::string> childEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        if (entry.starts_with("LC_ALL=") || entry.starts_with("LANGUAGE="))
            continue;
        env.emplace_back(entry);
    }
    env.emplace_back("LC_ALL=C");
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> p;
    p.reserve(texts.size() + 1);
    for (std::string& t : texts)
        p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

struct ChildOutcome {
    bool exitedZero = false;
    bool inputTaken = false;  // every input byte was written
    std::string output;
};

void closeIfOpen(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Waits for the child until the deadline, then kills it. True when it ended
// by itself with status 0.
bool reapChild(pid_t pid, Deadline deadline) {
    int status = 0;
    for (;;) {
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (r < 0 && errno != EINTR)
            return false;
        if (Clock::now() >= deadline)
            break;
        sleepBriefly();
    }
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return false;
}

// The ends of a started child's pipes that stay with this side: its
// standard input, and its standard output when that is captured (else -1).
// No pid when it could not be started; then every descriptor is closed.
struct StartedChild {
    pid_t pid = -1;
    int inFd = -1;
    int outFd = -1;
};

// Starts a program (fork and exec with an argv, no shell) with a pipe to its
// standard input, its standard output into a pipe when captureOutput is set
// (else discarded) and its standard error discarded.
StartedChild startChild(const std::string& program, std::vector<char*>& argv, std::vector<char*>& envp,
                        bool captureOutput) {
    StartedChild child;
    int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1};
    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0 || ::pipe2(inPipe, O_CLOEXEC) != 0 || (captureOutput && ::pipe2(outPipe, O_CLOEXEC) != 0)) {
        for (int fd : {devNull, inPipe[0], inPipe[1], outPipe[0], outPipe[1]})
            if (fd >= 0)
                ::close(fd);
        return child;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        ::dup2(inPipe[0], STDIN_FILENO);
        ::dup2(captureOutput ? outPipe[1] : devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        ::close_range(3, ~0U, 0);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(inPipe[0]);
    ::close(devNull);
    if (captureOutput)
        ::close(outPipe[1]);
    child.inFd = inPipe[1];
    child.outFd = captureOutput ? outPipe[0] : -1;
    if (pid < 0) {
        closeIfOpen(child.inFd);
        closeIfOpen(child.outFd);
        return child;
    }
    child.pid = pid;
    return child;
}

// Writes what the child's standard input takes of the rest of the input;
// the pipe is closed when all is written (noted in the outcome) or when the
// child stopped reading.
void feedChild(int& inFd, std::string_view& rest, ChildOutcome& outcome) {
    ssize_t w = ::write(inFd, rest.data(), rest.size());
    if (w > 0)
        rest.remove_prefix(static_cast<std::size_t>(w));
    else if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        closeIfOpen(inFd);  // the child stopped reading
    if (rest.empty() && inFd >= 0) {
        outcome.inputTaken = true;
        closeIfOpen(inFd);
    }
}

// Reads what the child's standard output has ready; the pipe is closed at
// its end or on an error.
void collectFromChild(int& outFd, std::string& output) {
    char buffer[4096];
    ssize_t r = ::read(outFd, buffer, sizeof buffer);
    if (r > 0)
        output.append(buffer, static_cast<std::size_t>(r));
    else if (r == 0 || (errno != EAGAIN && errno != EINTR))
        closeIfOpen(outFd);
}

// Feeds the input and collects the output together, so that neither side
// can stall the other, until both pipes are closed or the deadline passes.
void exchangeWithChild(int& inFd, int& outFd, std::string_view input, ChildOutcome& outcome, Deadline deadline) {
    SigpipeGuard guard;
    std::string_view rest = input;
    while (inFd >= 0 || outFd >= 0) {
        int wait = millisecondsUntil(deadline);
        if (wait <= 0)
            break;
        pollfd p[2];
        nfds_t n = 0;
        if (inFd >= 0)
            p[n++] = {inFd, POLLOUT, 0};
        if (outFd >= 0)
            p[n++] = {outFd, POLLIN, 0};
        int ready = ::poll(p, n, wait);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        for (nfds_t i = 0; i < n; ++i) {
            if (p[i].fd == inFd && p[i].revents)
                feedChild(inFd, rest, outcome);
            else if (p[i].fd == outFd && p[i].revents)
                collectFromChild(outFd, outcome.output);
        }
    }
}

// Runs a program (fork and exec with an argv, no shell) with `input` on its
// standard input, standard output captured when asked for (else discarded)
// and standard error discarded. A child not done by the deadline is killed.
ChildOutcome runChild(const std::string& program, std::vector<std::string> args, std::string_view input,
                      bool captureOutput, int timeoutMs) {
    ChildOutcome outcome;
    Deadline deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<std::string> env = childEnvironment();
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);

    StartedChild child = startChild(program, argv, envp, captureOutput);
    if (child.pid < 0)
        return outcome;
    ::fcntl(child.inFd, F_SETFL, O_NONBLOCK);
    if (input.empty())
        closeIfOpen(child.inFd);
    exchangeWithChild(child.inFd, child.outFd, input, outcome, deadline);
    if (input.empty())
        outcome.inputTaken = true;
    closeIfOpen(child.inFd);
    closeIfOpen(child.outFd);
    outcome.exitedZero = reapChild(child.pid, deadline);
    return outcome;
}

std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The default destination lpstat -d names ("system default destination:
// NAME" in the C locale), or nothing.
std::optional<std::string> defaultDestination(const std::string& lpstat, const SystemPrinterOptions& options) {
    ChildOutcome answer = runChild(lpstat, {"lpstat", "-d"}, {}, true, options.spoolerTimeoutMs);
    if (!answer.exitedZero)
        return std::nullopt;
    constexpr std::string_view kPrefix = "system default destination:";
    for (const std::string& line : splitLines(answer.output)) {
        std::string_view l(line);
        if (!l.starts_with(kPrefix))
            continue;
        l = trimmed(l.substr(kPrefix.size()));
        if (!l.empty())
            return std::string(l);
    }
    return std::nullopt;
}

// The value of one option in lpoptions' answer (name=value pairs separated
// by blanks; a value may be in single or double quotes or have its blanks
// escaped with a backslash).
std::optional<std::string> optionValue(std::string_view text, std::string_view option) {
    std::size_t at = 0;
    while ((at = text.find(option, at)) != std::string_view::npos) {
        const bool startsWord = at == 0 || text[at - 1] == ' ' || text[at - 1] == '\n';
        const std::size_t eq = at + option.size();
        if (!startsWord || eq >= text.size() || text[eq] != '=') {
            at = eq;
            continue;
        }
        std::string value;
        char quote = 0;
        for (std::size_t i = eq + 1; i < text.size(); ++i) {
            const char ch = text[i];
            if (quote) {
                if (ch == quote)
                    quote = 0;
                else
                    value.push_back(ch);
            } else if (ch == '\'' || ch == '"') {
                quote = ch;
            } else if (ch == '\\' && i + 1 < text.size()) {
                value.push_back(text[++i]);
            } else if (ch == ' ' || ch == '\n' || ch == '\r') {
                break;
            } else {
                value.push_back(ch);
            }
        }
        return value;
    }
    return std::nullopt;
}

// Whether the destination is a queue with a driver, which prints documents
// such as PDF, rather than a raw queue, which passes bytes to the printer as
// they are. CUPS names a raw queue's model "Local Raw Printer"; any other
// model means a driver. Without a model in lpoptions' answer, a queue with a
// PPD file (an "Interface: ....ppd" line of lpstat -l -p) has a driver. When
// neither can be told the queue is taken as raw, as printouts always went.
bool queueHasDriver(const std::string& destination, const std::string& lpstat,
                    const SystemPrinterOptions& options) {
    if (std::optional<std::string> lpoptions = findTool(options.toolDirectories, "lpoptions")) {
        ChildOutcome answer =
            runChild(*lpoptions, {"lpoptions", "-p", destination}, {}, true, options.spoolerTimeoutMs);
        if (answer.exitedZero)
            if (std::optional<std::string> model = optionValue(answer.output, "printer-make-and-model"))
                return !model->empty() && *model != "Local Raw Printer";
    }
    ChildOutcome answer = runChild(lpstat, {"lpstat", "-l", "-p", destination}, {}, true, options.spoolerTimeoutMs);
    if (!answer.exitedZero)
        return false;
    for (const std::string& line : splitLines(answer.output)) {
        std::string_view l = trimmed(line);
        if (l.starts_with("Interface:") && l.ends_with(".ppd"))
            return true;
    }
    return false;
}

// The converter named in the options, else fakturace-pdf beside the
// running program; empty when the program's own path cannot be read.
std::string converterPath(const SystemPrinterOptions& options) {
    if (!options.converter.empty())
        return options.converter;
    return companionPath("fakturace-pdf");
}

// The printout as PDF, rendered by the converter in a child process: the
// bytes on its standard input, the PDF from its standard output, the
// document's name as the title. Nothing when the converter cannot be run,
// fails, is killed at the time limit or answers with anything but a PDF.
std::optional<std::string> renderPrintout(std::string_view bytes, std::string_view name,
                                          const SystemPrinterOptions& options) {
    const std::string converter = converterPath(options);
    if (converter.empty())
        return std::nullopt;
    const std::string title = name.empty() ? "tisk" : std::string(name);
    ChildOutcome run =
        runChild(converter, {"fakturace-pdf", "--title=" + title}, bytes, true, options.converterTimeoutMs);
    if (!run.exitedZero || !run.inputTaken || !run.output.starts_with("%PDF-"))
        return std::nullopt;
    return std::move(run.output);
}

// One PDF in the directory under the first free name; never replaces a file.
bool writePdfInto(const std::string& dir, std::string_view bytes, std::string_view name,
                  const SystemPrinterOptions& options) {
    std::optional<std::string> pdf = renderPrintout(bytes, name, options);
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
    std::optional<std::string> lp = findTool(options.toolDirectories, "lp");
    std::optional<std::string> lpstat = findTool(options.toolDirectories, "lpstat");
    if (lp && lpstat)
        if (std::optional<std::string> destination = defaultDestination(*lpstat, options))
            return {PrinterTarget::Kind::Spooler, *lp, queueHasDriver(*destination, *lpstat, options)};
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
        if (!target.pdf) {
            ChildOutcome job =
                runChild(target.path, {"lp", "-s", "-o", "raw"}, bytes, false, options.spoolerTimeoutMs);
            return job.inputTaken && job.exitedZero;
        }
        std::optional<std::string> pdf = renderPrintout(bytes, name, options);
        if (!pdf)
            return false;
        std::vector<std::string> args{"lp", "-s"};
        if (!name.empty())
            args.insert(args.end(), {"-t", std::string(name)});
        ChildOutcome job = runChild(target.path, std::move(args), *pdf, false, options.spoolerTimeoutMs);
        return job.inputTaken && job.exitedZero;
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
