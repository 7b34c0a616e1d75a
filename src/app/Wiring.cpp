#include "app/Wiring.h"

#include "backup/Backup.h"
#include "invoices/Browser.h"
#include "invoices/InvoiceView.h"
#include "reports/AnnualStatement.h"
#include "settings/FirmSettings.h"

void wireOperations() {
    BrowserActions actions;
    actions.openInvoice = [](const std::string& entry) { runInvoiceView(firmSettings(), entry); };
    actions.annualStatement = [](const std::string& suffix, const std::vector<std::string>& entries) {
        runAnnualStatement(firmSettings(), suffix, entries);
    };
    actions.backup = backupFromBrowser;
    actions.restore = restoreFromBrowser;
    setBrowserActions(actions);
}
