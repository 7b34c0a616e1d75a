#include "app/Wiring.h"

#include "backup/Backup.h"
#include "invoices/Browser.h"

void wireOperations() {
    BrowserActions actions;
    actions.backup = backupFromBrowser;
    actions.restore = restoreFromBrowser;
    setBrowserActions(actions);
}
