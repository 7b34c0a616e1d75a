#pragma once
// The invoice browser: the invoices of one year in a list of eight rows, and
// the hub of all work on them. Enter, F5, F10 and F9 lead to operations of
// upper modules, which the caller hands in.

#include <functional>
#include <string>
#include <vector>

namespace fakturace {

// The operations behind the browser's keys. All four must be given: a set
// with a missing one cannot be built (std::invalid_argument), so no key of
// the browser is ever silently dead.
class BrowserOperations {
public:
    // Enter: the invoice view on an entry such as "3.002".
    using OpenInvoice = std::function<void(const std::string& entry)>;
    // F5: the annual statement of the year, with the list currently shown.
    using AnnualStatement = std::function<void(const std::string& suffix, const std::vector<std::string>& entries)>;
    // F10 backs the year up, F9 restores it (each asks its path).
    using YearOperation = std::function<void(const std::string& suffix)>;

    BrowserOperations(OpenInvoice openInvoice, AnnualStatement annualStatement, YearOperation backup,
                      YearOperation restore);

    void openInvoice(const std::string& entry) const { openInvoice_(entry); }
    void annualStatement(const std::string& suffix, const std::vector<std::string>& entries) const {
        annualStatement_(suffix, entries);
    }
    void backup(const std::string& suffix) const { backup_(suffix); }
    void restore(const std::string& suffix) const { restore_(suffix); }

private:
    OpenInvoice openInvoice_;
    AnnualStatement annualStatement_;
    YearOperation backup_;
    YearOperation restore_;
};

// Runs the browser on a period suffix until Esc. The highlight starts on the
// newest invoice. An empty period shows an error and the browser ends.
void browseInvoices(const BrowserOperations& operations, const std::string& suffix);
// The same, with the highlight starting on the given entry (such as "3.002")
// when the list holds it, otherwise on the newest invoice.
void browseInvoicesAt(const BrowserOperations& operations, const std::string& suffix, const std::string& entry);

}  // namespace fakturace
