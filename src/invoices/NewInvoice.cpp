#include "invoices/NewInvoice.h"

#include "platform/Platform.h"

// Not built yet: the current year, and no invoice.
int askPeriod() { return systemClock().now().year; }
void newInvoice() {}
