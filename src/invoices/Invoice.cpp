#include "invoices/Invoice.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace fakturace {

const std::array<const char*, kHeaderLineCount> kHeaderCaptions{
    "Jmeno odberatele:",     "ICO odberatele:", "DIC odberatele:", "Adresa (Ulice):",   "Adresa (C.P.):",
    "Adresa (Mesto):",       "Adresa (PSC):",   "Kontakt (tel.):", "Kontakt (e-mail):", "Datum splatnosti:",
    "K uctence (paragonu):", "Zpusob dodani:",  "Zpusob platby:",  "Poskytnuti slevy:", "Vystaveni faktury:"};

std::array<std::string, kHeaderLineCount> headerLines(const InvoiceHeader& h) {
    return {h.customerName, h.customerIco, h.customerDic, h.street,        h.houseNumber,
            h.city,         h.postCode,    h.phone,       h.email,         h.dueDate,
            h.receiptRef,   h.delivery,    h.payment,     h.discountClass, h.stamp};
}

InvoiceHeader readHeader(TextLines& lines) {
    InvoiceHeader h;
    for (std::string* field :
         {&h.customerName, &h.customerIco, &h.customerDic, &h.street, &h.houseNumber, &h.city, &h.postCode,
          &h.phone, &h.email, &h.dueDate, &h.receiptRef, &h.delivery, &h.payment, &h.discountClass, &h.stamp})
        *field = lines.next();
    return h;
}

std::string listedName(const InvoiceHeader& header) {
    auto lines = headerLines(header);
    for (std::size_t i = 0; i < 11; ++i)
        if (!lines[i].empty())
            return lines[i];
    return {};
}

InvoiceLine productLine(std::string itemFile, std::int32_t count) {
    InvoiceLine l;
    l.itemFile = std::move(itemFile);
    l.count = count;
    return l;
}

InvoiceLine serviceLine(std::string itemFile, char materialFlag, std::int32_t quantity) {
    InvoiceLine l;
    l.itemFile = std::move(itemFile);
    l.isService = true;
    l.materialFlag = materialFlag;
    l.quantity = quantity;
    return l;
}

std::string invoiceLineText(const InvoiceLine& line) {
    if (line.isService)
        return line.itemFile + "," + line.materialFlag + "," + std::to_string(line.quantity) + ",";
    return line.itemFile + "," + std::to_string(line.count);
}

std::string invoiceText(const Invoice& invoice) {
    std::string text;
    for (const std::string& l : headerLines(invoice.header))
        text += l + "\r\n";
    for (const std::string& l : invoice.itemLines)
        text += l + "\r\n";
    return text;
}

std::string invoiceEntry(std::int32_t number, const std::string& suffix) {
    return std::to_string(number) + "." + suffix;
}

std::string entrySuffix(const std::string& entry) {
    auto dot = entry.find_last_of('.');
    return dot == std::string::npos ? std::string() : entry.substr(dot + 1);
}

std::string entryNumberText(const std::string& entry) { return entry.substr(0, entry.find('.')); }

std::string makeStamp(const DateTime& when) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d %d.%d", when.hour, when.minute, when.day, when.month);
    return text;
}

Invoice invoiceFromText(std::string_view text) {
    // The split lines are moved into place rather than copied: a year's
    // statement reads every invoice of the year.
    std::vector<std::string> lines = splitLines(textBeforeEndMark(text));
    Invoice invoice;
    InvoiceHeader& h = invoice.header;
    std::string* fields[kHeaderLineCount] = {&h.customerName, &h.customerIco,   &h.customerDic, &h.street,
                                             &h.houseNumber,  &h.city,          &h.postCode,    &h.phone,
                                             &h.email,        &h.dueDate,       &h.receiptRef,  &h.delivery,
                                             &h.payment,      &h.discountClass, &h.stamp};
    const std::size_t headerLines = std::min(lines.size(), kHeaderLineCount);
    for (std::size_t i = 0; i < headerLines; ++i)
        *fields[i] = std::move(lines[i]);
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(headerLines));
    invoice.itemLines = std::move(lines);
    return invoice;
}

}  // namespace fakturace
