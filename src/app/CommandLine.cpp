#include "app/CommandLine.h"

#include <cstddef>
#include <limits>

namespace fakturace {

namespace {

// One option: its spellings, the action it selects and how many values
// follow it. A new option is one more row here (and its text in helpText).
struct OptionSpec {
    std::string_view longName;
    std::string_view shortName;
    CommandAction action;
    std::size_t minValues;
    std::size_t maxValues;
};

constexpr OptionSpec kOptions[] = {
    {"--help", "-h", CommandAction::Help, 0, 0},
    {"--version", "-V", CommandAction::Version, 0, 0},
    // The journal, the backup and the restore check their own operands, so
    // that each of their usage errors is one line that shows the synopsis.
    {"--journal", "", CommandAction::Journal, 0, std::numeric_limits<std::size_t>::max()},
    // The exports check their operands in the exporter.
    {"--isdoc", "", CommandAction::Export, 0, std::numeric_limits<std::size_t>::max()},
    {"--pdf", "", CommandAction::Export, 0, std::numeric_limits<std::size_t>::max()},
    {"--backup", "", CommandAction::Backup, 0, std::numeric_limits<std::size_t>::max()},
    {"--restore", "", CommandAction::Restore, 0, std::numeric_limits<std::size_t>::max()},
};

const OptionSpec* findOption(std::string_view arg) {
    for (const OptionSpec& o : kOptions)
        if (arg == o.longName || (!o.shortName.empty() && arg == o.shortName))
            return &o;
    return nullptr;
}

Command usageError(std::string error) {
    Command c;
    c.action = CommandAction::UsageError;
    c.error = std::move(error);
    return c;
}

}  // namespace

Command parseCommandLine(const std::vector<std::string>& args) {
    if (args.empty())
        return {};
    const std::string& first = args.front();
    const OptionSpec* option = findOption(first);
    if (option == nullptr) {
        if (!first.empty() && first[0] == '-')
            return usageError("unknown option '" + first + "'");
        return usageError("unexpected argument '" + first + "'");
    }
    std::size_t given = args.size() - 1;
    if (given < option->minValues)
        return usageError("option '" + std::string(option->longName) + "' needs a value");
    if (given > option->maxValues)
        return usageError("unexpected argument '" + args[option->maxValues + 1] + "' after '" + first + "'");
    Command c;
    c.action = option->action;
    c.option = option->longName;
    c.values.assign(args.begin() + 1, args.end());
    return c;
}

std::string helpText() {
    return "Usage: fakturace [--help | --version | --journal YEAR [FILE]\n"
           "                 | --isdoc YEAR [NUMBER...] [--output DIR]\n"
           "                 | --pdf YEAR [NUMBER...] [--output DIR]\n"
           "                 | --backup YEAR DIR | --restore YEAR DIR]\n"
           "\n"
           "A keyboard-driven invoicing program for a small firm on an 80x25 colour text\n"
           "screen: catalogue, invoices, price list, annual statement, backup and restore.\n"
           "\n"
           "It works in the current directory, which holds all its data:\n"
           "  NABIDKA/      the catalogue, one text file per product or service\n"
           "  FAKTURY/      the invoices, one file per invoice (3.002 is invoice 3 of 2002)\n"
           "  kvducty.ini   the firm's settings, saved when a settings dialog changes\n"
           "                them and at the normal end\n"
           "  cenik.txt     the price list, when saved from the price list screen\n"
           "The data directories are made on first start.\n"
           "\n"
           "Printouts go to LPT1: a printer device linked as LPT1, a directory LPT1 (one\n"
           "PDF per printout), the system's spooler, or else the file LPT1 in the current\n"
           "directory (see the manual page).\n"
           "\n"
           "Options:\n"
           "  -h, --help     print this text and end\n"
           "  -V, --version  print the version and end\n"
           "  --journal YEAR [FILE]\n"
           "                 write the journal of the year's invoices as CSV (one row per\n"
           "                 invoice with the figures of its printout) to FILE, or to\n"
           "                 standard output when FILE is - or missing, and end; it only\n"
           "                 reads the current directory, and FILE may not be one of its\n"
           "                 data (kvducty.ini, cenik.txt, LPT1, NABIDKA/, FAKTURY/)\n"
           "  --isdoc YEAR [NUMBER...] [--output DIR]\n"
           "                 write each invoice of the year (or each NUMBER) as an ISDOC\n"
           "                 6.0.2 electronic invoice doklad-N-YEAR.isdoc into DIR\n"
           "                 (default: the current directory), replacing an earlier\n"
           "                 export, and end; it only reads the data, and exits 1 when an\n"
           "                 invoice got no file (each named on standard error)\n"
           "  --pdf YEAR [NUMBER...] [--output DIR]\n"
           "                 the same with the tax document as a PDF, doklad-N-YEAR.pdf:\n"
           "                 per-rate VAT, the bank details and a QR Platba code for the\n"
           "                 bank transfers\n"
           "  --backup YEAR DIR\n"
           "                 back up the year as F10 in the invoice browser does: the\n"
           "                 catalogue, the year's invoices and kvducty.ini into\n"
           "                 DIR/ZALsss (sss: the year without its first digit)\n"
           "  --restore YEAR DIR\n"
           "                 restore the year from DIR/ZALsss as F9 does; kvducty.ini\n"
           "                 comes back only where the current directory has none.\n"
           "                 Both take the directory's lock, write each message as one\n"
           "                 line on standard error and end with status 0 when done,\n"
           "                 1 when it failed, 2 for a usage error\n"
           "\n"
           "Keys, files, printing, backups, the journal and the exports are described in\n"
           "the manual page fakturace(1) (man fakturace); the README (in\n"
           "/usr/share/doc/fakturace when installed) has a quick start.\n";
}

std::vector<std::string> exporterArguments(const Command& command) {
    std::vector<std::string> args{"fakturace", command.option};
    args.insert(args.end(), command.values.begin(), command.values.end());
    return args;
}

std::string versionText(std::string_view version) { return "fakturace " + std::string(version) + "\n"; }

std::string usageErrorText(const Command& command) {
    return "fakturace: " + command.error + "\nTry 'fakturace --help' for more information.\n";
}

}  // namespace fakturace
