#pragma once
// Asks for the accounting year (1900..2899).
int askPeriod();
void newInvoice();
