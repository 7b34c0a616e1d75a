#include "app/Wiring.h"

#include "backup/Backup.h"
#include "invoices/Browser.h"
#include "reports/AnnualStatement.h"

void wireOperations() {
    BrowserActions actions;
    actions.annualStatement = runAnnualStatement;
    actions.backup = backupFromBrowser;
    actions.restore = restoreFromBrowser;
    setBrowserActions(actions);
}
