#pragma once
#include <string>
void browseInvoices(const std::string& suffix);
