#pragma once
// The operations of the upper modules that the lower modules lead to: the
// invoice browser's Enter, F5, F9 and F10, bound to the firm's one settings
// record where they need it.

#include "invoices/Browser.h"

namespace fakturace {

BrowserOperations invoiceBrowserOperations();

}  // namespace fakturace
