#pragma once
// The CUPS spooler as the printer port uses it: lp and lpstat looked for in
// a fixed list of directories (not PATH: the program reads no environment
// variables), the default destination lpstat -d names, whether its queue has
// a driver, and one job on lp's standard input. Each program runs as a child
// with a time limit.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fakturace {

struct SpoolerQueue {
    std::string lp;          // the lp program
    bool hasDriver = false;  // a queue with a driver prints documents (PDF); a raw one takes bytes as they are
};

// The default destination's queue, when lp and lpstat are installed and
// lpstat -d names one; nothing otherwise.
std::optional<SpoolerQueue> defaultSpoolerQueue(const std::vector<std::string>& toolDirectories, int timeoutMs);

// One job of ESC/P bytes for a raw queue (lp -s -o raw). True when lp took
// every byte and ended with status 0.
bool spoolRawJob(const std::string& lp, std::string_view bytes, int timeoutMs);
// One document (a PDF) for a queue with a driver, titled `title` unless it
// is empty (lp -s -t TITLE).
bool spoolDocument(const std::string& lp, std::string_view document, std::string_view title, int timeoutMs);

}  // namespace fakturace
