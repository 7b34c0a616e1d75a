#pragma once
// "LPT1" on Linux. One printout's bytes are collected from beginJob to endJob
// and handed over once, as one stream, to the first of:
//   1. an entry named LPT1 (any letter case) in the start directory that is a
//      character device or a FIFO, or a link to one (ln -s /dev/usb/lp0 LPT1),
//      or a directory: there each printout becomes one PDF named after its
//      document (faktura-17-2026.pdf; -2, -3, ... for a name already taken);
//   2. the CUPS spooler, when lp and lpstat are installed and lpstat -d names
//      a default destination: one job per printout on lp's standard input,
//      the ESC/P bytes as a raw job (lp -s -o raw) for a raw queue, the
//      rendered PDF as an ordinary job for a queue with a driver;
//   3. the plain file LPT1 in the start directory (an existing one in any
//      letter case), appended to, so nothing printed is lost without a printer.
// A PDF is rendered by the converter fakturace-pdf (PdfConverter.h); the
// spooler's programs (Spooler.h) and the converter run as child processes
// (ChildProcess.h); a device is written with a stall limit (TimedWrite.h).
// The choice is made afresh at every hand-over. A printer that is off, missing
// or refuses is ignored without a message, and nothing waits for long: devices
// are opened non-blocking and written with a stall limit, spooler programs
// that do not finish in time are killed.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace fakturace {

struct SystemPrinterOptions {
    // Where LPT1 is looked for; empty means the start directory at hand-over.
    std::string directory;
    // Directories searched, in order, for lp and lpstat. A fixed list rather
    // than PATH: the program reads no environment variables.
    std::vector<std::string> toolDirectories{"/usr/local/bin", "/usr/bin", "/bin"};
    // A device or FIFO that accepts no byte for this long is given up on.
    int deviceStallMs = 5000;
    // lp or lpstat not finished by then is killed.
    int spoolerTimeoutMs = 5000;
    // The converter that renders a printout as PDF; empty means
    // fakturace-pdf in the directory of the running program.
    std::string converter;
    // A converter not finished by then is killed and the printout lost. A
    // price list of 2,000 items (39 pages) renders in about 0.1 s, one of
    // 20,000 items in 1.3 s.
    int converterTimeoutMs = 30000;
};

struct PrinterTarget {
    enum class Kind {
        Device,     // path: the LPT1 entry (device, FIFO or link to one)
        Directory,  // path: the LPT1 directory the PDFs go into
        Spooler,    // path: the lp program; pdf: the queue has a driver
        File,       // path: the LPT1 file to append to (created when missing)
        None,       // an LPT1 entry that is neither (a broken link, a directory): nowhere to print
    };
    Kind kind = Kind::None;
    std::string path;
    bool pdf = false;
};

// Decides where a printout goes now.
PrinterTarget choosePrinterTarget(const SystemPrinterOptions& options);

// True when `path` reaches (links followed) a directory that is an LPT1
// entry of `dir`, one into which printouts become PDFs: the exports refuse
// to write there, so an export never replaces a printout.
bool isPrinterDirectory(const std::string& dir, const std::string& path);

// Hands one printout to the target; `name` names its PDF. True when every
// byte was taken (a spooler also has to finish successfully, a PDF has to be
// rendered and written whole: a converter that cannot be run, fails or does
// not answer with a PDF leaves nothing behind); the program ignores the
// answer.
bool deliverPrintout(const PrinterTarget& target, std::string_view bytes, const SystemPrinterOptions& options,
                     std::string_view name = {});

// The file name of a printout's PDF: the document name with every character
// but letters, digits, '-' and '_' made '_' ("tisk" when empty), then ".pdf",
// or "-N.pdf" for the Nth try.
std::string pdfFileName(std::string_view name, int attempt);

class SystemPrinter : public PrinterPort {
public:
    SystemPrinter() = default;
    explicit SystemPrinter(SystemPrinterOptions options) : options_(std::move(options)) {}
    SystemPrinter(const SystemPrinter&) = delete;
    SystemPrinter& operator=(const SystemPrinter&) = delete;

    // Hands over whatever an unfinished job holds, then starts collecting.
    void beginJob() override;
    void nameJob(std::string_view name) override;
    void send(std::string_view bytes) override;
    // Hands the collected bytes over (nothing happens for an empty job).
    void endJob() override;
    // A job still open at program end is handed over too.
    ~SystemPrinter() override;

private:
    void handOver();

    SystemPrinterOptions options_;
    std::string job_;
    std::string name_;
};

}  // namespace fakturace
