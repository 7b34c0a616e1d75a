#include "invoices/Browser.h"

// Not built yet: returns at once.
void browseInvoices(const std::string&) {}
