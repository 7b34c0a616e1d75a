#include "app/Wiring.h"

#include "backup/Backup.h"
#include "invoices/Browser.h"
#include "invoices/InvoiceView.h"
#include "reports/AnnualStatement.h"

void wireOperations() {
    BrowserActions actions;
    actions.openInvoice = runInvoiceView;
    actions.annualStatement = runAnnualStatement;
    actions.backup = backupFromBrowser;
    actions.restore = restoreFromBrowser;
    setBrowserActions(actions);
}
