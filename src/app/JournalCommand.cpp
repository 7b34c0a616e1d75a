#include "app/JournalCommand.h"

#include "app/CommandMessages.h"
#include "app/CommandSettings.h"
#include "core/Terms.h"
#include "invoices/InvoiceFile.h"
#include "invoices/Period.h"
#include "platform/Paths.h"
#include "platform/Files.h"
#include "platform/ProgramData.h"
#include "reports/Journal.h"
#include "settings/FirmSettings.h"

namespace fakturace {

namespace {

constexpr const char* kUsage = "usage: fakturace --journal YEAR [FILE]";

int usageError(std::ostream& err, const std::string& message) {
    err << "fakturace: " << message << " (" << kUsage << ")\n";
    return kJournalUsageError;
}

int dataError(std::ostream& err, const std::string& message) {
    err << "fakturace: " << message << "\n";
    return kJournalDataError;
}

}  // namespace

std::optional<int> parseJournalYear(std::string_view text) {
    // Four digits at most: a longer run is out of range whatever it holds,
    // and is never converted, so it cannot overflow.
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    int year = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        year = year * 10 + (c - '0');
    }
    if (year < kFirstPeriod || year > kLastPeriod)
        return std::nullopt;
    return year;
}

int runJournalCommand(const std::vector<std::string>& operands, std::ostream& out, std::ostream& err) {
    if (operands.empty())
        return usageError(err, "--journal needs a year");
    if (operands.size() > 2)
        return usageError(err, "--journal takes a year and at most one file");
    const std::optional<int> year = parseJournalYear(operands[0]);
    if (!year)
        return usageError(err, "the year must be a number from " + std::to_string(kFirstPeriod) + " to " +
                                   std::to_string(kLastPeriod) + ", not '" + shownOperand(operands[0]) + "'");
    const std::string file = operands.size() == 2 ? operands[1] : "-";

    // The same data the program would use: the current directory is the
    // start directory. Nothing in it is created or changed.
    setStartDirectory(currentDirectory());
    if (file != "-") {
        const std::string data = programDataName(file);
        if (!data.empty())
            return usageError(err, "'" + shownOperand(file) + "' is the program's own " + data +
                                       "; name another file for the journal");
    }
    if (!isDirectory(resolvePath(kInvoiceDirectory)))
        return dataError(err, std::string("no ") + kInvoiceDirectory +
                                  " directory here; run it in the program's data directory");

    // The settings as the program reads them at start; a missing file means
    // every value is 0, as it does for the program, and is told.
    const std::optional<FirmSettings> settings = loadCommandSettings(err);
    if (!settings)
        return kJournalDataError;

    const std::string suffix = periodSuffix(*year);
    const Journal journal = journalOfPeriod(*settings, suffix);
    if (journal.unreadableEntry)
        return dataError(err, std::string(kInvoiceDirectory) + "/" + *journal.unreadableEntry +
                                  " cannot be read; no journal written");
    const std::string csv = journalCsv(journal.rows, suffix);

    if (file == "-") {
        out << csv;
        out.flush();
        if (!out)
            return dataError(err, "the journal cannot be written to standard output");
    } else {
        const WriteOutcome written = writeOutputFile(file, csv);
        if (!written.ok())
            return dataError(err, "cannot write " + shownOperand(file) + ": " + errorReason(written.error));
    }
    // Such an invoice is still listed, with its tax columns empty.
    for (const std::string& entry : entriesWithoutTaxFigures(journal.rows, suffix))
        err << "fakturace: " << kInvoiceDirectory << "/" << entry
            << " has no tax figures (its stamp holds no date, or an amount is out of range); its tax columns"
               " are empty\n";
    return kJournalDone;
}

}  // namespace fakturace
