/*
 * Packs the invoice view, annual statement, backup and restore into the one set of callbacks the
 * menu passes on.
 */
#include "app/Wiring.h"

#include "backup/Backup.h"
#include "invoices/Browser.h"
#include "invoices/InvoiceView.h"
#include "reports/AnnualStatement.h"
#include "settings/FirmSettings.h"

namespace fakturace {

BrowserOperations invoiceBrowserOperations() {
    // firmSettings() is called inside the lambda, so the record is fetched when the operation
    // runs, not when the set is built.
    return BrowserOperations([](const std::string& entry) { runInvoiceView(firmSettings(), entry); },
                             [](const std::string& suffix, const std::vector<std::string>& entries) {
                                 runAnnualStatement(firmSettings(), suffix, entries);
                             },
                             backupFromBrowser, restoreFromBrowser);
}

}  // namespace fakturace
