// fakturace-pdf [--title=TEXT] [INPUT [OUTPUT]]: renders a captured printer
// stream (such as the file LPT1) as PDF. Standard input and output by default,
// or "-" for either. The whole input is read and the whole PDF made before
// anything is written; an output file is written under a temporary name and
// renamed, so a failure leaves no half-written file behind. The program runs
// it for every printout that becomes a PDF, the stream on standard input and
// the document's name as the title.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "pdf/PdfRenderer.h"
#include "platform/Files.h"

using namespace fakturace;

namespace {

constexpr const char* kProgram = "fakturace-pdf";

int fail(const std::string& what, int error) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, what.c_str(), std::strerror(error));
    return 1;
}

std::string titleOf(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string isoNow() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    if (::localtime_r(&t, &local))
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// The whole input, from a file or ("-") standard input; nothing, with the
// reason in error, when it cannot be read.
std::optional<std::string> readInput(const std::string& input, int& error) {
    if (input == "-")
        return readAll(STDIN_FILENO, error);
    if (isDirectory(input)) {
        error = EISDIR;
        return std::nullopt;
    }
    if (!canOpenForReading(input)) {
        error = isRegularFile(input) ? EACCES : ENOENT;
        return std::nullopt;
    }
    std::optional<std::string> bytes = readFile(input, &error);
    if (!bytes && error == 0)
        error = EIO;
    return bytes;
}

// Writes the PDF to a file or ("-") standard output, which must not be a
// terminal; gives the program's exit status.
int writeOutput(const std::string& output, const std::string& pdf) {
    if (output == "-") {
        if (::isatty(STDOUT_FILENO)) {
            std::fprintf(stderr, "%s: standard output is a terminal; give an OUTPUT file or redirect it\n",
                         kProgram);
            return 1;
        }
        int error = 0;
        if (!writeAll(STDOUT_FILENO, pdf, error))
            return fail("standard output", error);
        return 0;
    }
    WriteOutcome written = replaceFile(output, pdf);
    if (!written.ok())
        return fail(output, written.error ? written.error : EIO);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Options come before the file names.
    constexpr std::string_view kTitleOption = "--title=";
    std::optional<std::string> title;
    int first = 1;
    bool help = false;
    for (; first < argc; ++first) {
        const std::string_view arg(argv[first]);
        if (arg.starts_with(kTitleOption))
            title = std::string(arg.substr(kTitleOption.size()));
        else if (arg == "-h" || arg == "--help")
            help = true;
        else
            break;
    }
    const int files = argc - first;
    if (help || files > 2) {
        std::fprintf(help ? stdout : stderr,
                     "usage: %s [--title=TEXT] [INPUT [OUTPUT]]\n"
                     "Renders a captured ESC/P printer stream (such as the file LPT1) as PDF.\n"
                     "INPUT and OUTPUT default to standard input and output (also \"-\").\n"
                     "  --title=TEXT  the PDF's title (default: the name of INPUT, or \"tisk\")\n"
                     "The manual page: man fakturace-pdf\n",
                     kProgram);
        return help ? 0 : 2;
    }
    const std::string input = files > 0 ? argv[first] : "-";
    const std::string output = files > 1 ? argv[first + 1] : "-";

    int error = 0;
    std::optional<std::string> bytes = readInput(input, error);
    if (!bytes)
        return fail(input == "-" ? "standard input" : input, error);

    if (!title)
        title = input == "-" ? "tisk" : titleOf(input);
    std::optional<std::string> pdf = renderPdf(*bytes, {*title, "fakturace", isoNow()});
    if (!pdf) {
        std::fprintf(stderr, "%s: %s: the PDF could not be made\n", kProgram, input.c_str());
        return 1;
    }

    return writeOutput(output, *pdf);
}
