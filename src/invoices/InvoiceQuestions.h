#pragma once
// The question windows of an invoice header, shared by the new invoice and
// the header edit. Each one ends with the whole screen as the window and a
// cleared work area.

#include <string>
#include <string_view>

#include "invoices/Invoice.h"

namespace fakturace {

// Asks for the accounting year (1900..2899) with the arrow keys, starting on
// the current year; Enter confirms. It cannot be cancelled.
int askPeriod();

// One line of free text (0 to 126 characters) under a label.
std::string askText(std::string_view label);
// One key: "0" collected in person, any other key sent by post.
std::string askDelivery();
// One key: "0", "1", "2" or any other key for the four payment texts.
std::string askPayment();
// One key: "0", "1", "2" or any other key for the four discount classes.
std::string askDiscountClass();

// Asks the header values in file order - the eleven texts under their
// captions, delivery, payment, discount class - and stamps the header with
// the time of the last answer.
InvoiceHeader askInvoiceHeader();

}  // namespace fakturace
