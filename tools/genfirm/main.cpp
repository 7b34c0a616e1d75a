// genfirm: writes a generated firm into a directory, for the demo, the
// README pictures and benchmarks. Not installed.
//
//   genfirm [--size demo|large] [--year YYYY] [--seed N]
//           [--items N] [--invoices N] [--lines N] [--long-headers] [--] DIR

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "tools/genfirm/FirmGenerator.h"

using namespace fakturace;

namespace {

int usage(const char* message) {
    if (message != nullptr)
        std::fprintf(stderr, "genfirm: %s\n", message);
    std::fprintf(stderr,
                 "usage: genfirm [--size demo|large] [--year YYYY] [--seed N] [--items N]\n"
                 "               [--invoices N] [--lines N] [--long-headers] DIR\n"
                 "  demo:  %d catalogue items (every shape), two years ending with YYYY\n"
                 "         of 40 invoices with 3 lines on average (the default)\n"
                 "  large: 2000 items, 50000 invoices of YYYY with 10 lines on average,\n"
                 "         long header values\n"
                 "  --items, --invoices (per year) and --lines change the chosen size.\n"
                 "  Invoices are dated in the order of their numbers and never after today.\n",
                 2 * kItemShapes);
    return 2;
}

bool toNumber(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < min || v > max)
        return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string sizeName = "demo", dir;
    long year = 2025, seed = 1, items = -1, invoices = -1, lines = -1;
    bool longHeaders = false, optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (optionsEnd || a == "--") {
            if (optionsEnd && !dir.empty())
                return usage("one directory only");
            if (optionsEnd)
                dir = a;
            optionsEnd = true;
            continue;
        }
        auto value = [&](long min, long max, long& out) {
            if (i + 1 >= argc || !toNumber(argv[i + 1], min, max, out))
                return false;
            ++i;
            return true;
        };
        if (a == "--size" && i + 1 < argc) {
            sizeName = argv[++i];
            if (sizeName != "demo" && sizeName != "large")
                return usage("--size is demo or large");
        } else if (a == "--year") {
            if (!value(1901, 2899, year))
                return usage("--year needs a year 1901..2899");
        } else if (a == "--seed") {
            if (!value(0, 2147483647, seed))
                return usage("--seed needs a whole number");
        } else if (a == "--items") {
            if (!value(0, 1000000, items))
                return usage("--items needs a whole number");
        } else if (a == "--invoices") {
            if (!value(0, 1000000, invoices))
                return usage("--invoices needs a whole number");
        } else if (a == "--lines") {
            if (!value(0, 1000, lines))
                return usage("--lines needs a whole number");
        } else if (a == "--long-headers") {
            longHeaders = true;
        } else if (a == "--help" || a == "-h") {
            usage(nullptr);
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            return usage(("unknown option " + a).c_str());
        } else if (dir.empty()) {
            dir = a;
        } else {
            return usage("one directory only");
        }
    }
    if (dir.empty())
        return usage("no directory given");
    FirmSize size = sizeName == "large" ? largeFirm(static_cast<int>(year)) : demoFirm(static_cast<int>(year));
    if (items >= 0)
        size.items = static_cast<int>(items);
    if (invoices >= 0)
        size.invoicesPerYear = static_cast<int>(invoices);
    if (lines >= 0)
        size.averageLines = static_cast<int>(lines);
    size.longHeaders = size.longHeaders || longHeaders;
    // No invoice is dated after today.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr)
        size.today = Day{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    std::string error;
    if (!writeFirm(generateFirm(size, static_cast<std::uint64_t>(seed)), dir, error)) {
        std::fprintf(stderr, "genfirm: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
