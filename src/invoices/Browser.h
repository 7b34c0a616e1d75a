#pragma once
// The invoice browser: the invoices of one year in a list of eight rows, and
// the hub of all work on them. Enter, F5, F10 and F9 lead to operations of
// other modules, which the application installs as actions.

#include <string>
#include <vector>

struct BrowserActions {
    void (*openInvoice)(const std::string& entry) = nullptr;  // Enter: the invoice view on e.g. "3.002"
    // F5: the annual statement of the year, with the list currently shown.
    void (*annualStatement)(const std::string& suffix, const std::vector<std::string>& entries) = nullptr;
    void (*backup)(const std::string& suffix) = nullptr;   // F10: asks the path and backs up
    void (*restore)(const std::string& suffix) = nullptr;  // F9: asks the path and restores
};

// Installs the actions; a key whose action is not set does nothing.
void setBrowserActions(const BrowserActions& actions);
const BrowserActions& browserActions();

// Runs the browser on a period suffix until Esc. The highlight starts on the
// newest invoice. An empty period shows an error and the browser ends.
void browseInvoices(const std::string& suffix);
// The same, with the highlight starting on the given entry (such as "3.002")
// when the list holds it, otherwise on the newest invoice.
void browseInvoicesAt(const std::string& suffix, const std::string& entry);
