#include "platform/Spooler.h"

#include <unistd.h>

#include "core/TextLines.h"
#include "platform/ChildProcess.h"
#include "platform/Paths.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

std::optional<std::string> findTool(const std::vector<std::string>& dirs, std::string_view name) {
    for (const std::string& dir : dirs) {
        std::string path = joinPath(dir, name);
        if (isRegularFile(path) && ::access(path.c_str(), X_OK) == 0)
            return path;
    }
    return std::nullopt;
}

std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The default destination lpstat -d names ("system default destination:
// NAME" in the C locale), or nothing.
std::optional<std::string> defaultDestination(const std::string& lpstat, int timeoutMs) {
    ChildOutcome answer = runChild(lpstat, {"lpstat", "-d"}, {}, true, timeoutMs);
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
                    const std::vector<std::string>& toolDirectories, int timeoutMs) {
    if (std::optional<std::string> lpoptions = findTool(toolDirectories, "lpoptions")) {
        ChildOutcome answer = runChild(*lpoptions, {"lpoptions", "-p", destination}, {}, true, timeoutMs);
        if (answer.exitedZero)
            if (std::optional<std::string> model = optionValue(answer.output, "printer-make-and-model"))
                return !model->empty() && *model != "Local Raw Printer";
    }
    ChildOutcome answer = runChild(lpstat, {"lpstat", "-l", "-p", destination}, {}, true, timeoutMs);
    if (!answer.exitedZero)
        return false;
    for (const std::string& line : splitLines(answer.output)) {
        std::string_view l = trimmed(line);
        if (l.starts_with("Interface:") && l.ends_with(".ppd"))
            return true;
    }
    return false;
}

}  // namespace

std::optional<SpoolerQueue> defaultSpoolerQueue(const std::vector<std::string>& toolDirectories, int timeoutMs) {
    std::optional<std::string> lp = findTool(toolDirectories, "lp");
    std::optional<std::string> lpstat = findTool(toolDirectories, "lpstat");
    if (!lp || !lpstat)
        return std::nullopt;
    std::optional<std::string> destination = defaultDestination(*lpstat, timeoutMs);
    if (!destination)
        return std::nullopt;
    return SpoolerQueue{*lp, queueHasDriver(*destination, *lpstat, toolDirectories, timeoutMs)};
}

bool spoolRawJob(const std::string& lp, std::string_view bytes, int timeoutMs) {
    ChildOutcome job = runChild(lp, {"lp", "-s", "-o", "raw"}, bytes, false, timeoutMs);
    return job.inputTaken && job.exitedZero;
}

bool spoolDocument(const std::string& lp, std::string_view document, std::string_view title, int timeoutMs) {
    std::vector<std::string> args{"lp", "-s"};
    if (!title.empty())
        args.insert(args.end(), {"-t", std::string(title)});
    ChildOutcome job = runChild(lp, std::move(args), document, false, timeoutMs);
    return job.inputTaken && job.exitedZero;
}

}  // namespace fakturace
