#pragma once
// One invoice as its file holds it: fifteen header lines, then one line per
// invoiced catalogue item, CR LF after each. The records and their text
// grammar only; reading and writing the files is InvoiceFile's.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "core/TextLines.h"

namespace fakturace {

constexpr std::size_t kHeaderLineCount = 15;

// The fifteen header lines, in file order.
struct InvoiceHeader {
    std::string customerName;   // 1
    std::string customerIco;    // 2
    std::string customerDic;    // 3
    std::string street;         // 4
    std::string houseNumber;    // 5
    std::string city;           // 6
    std::string postCode;       // 7
    std::string phone;          // 8
    std::string email;          // 9
    std::string dueDate;        // 10
    std::string receiptRef;     // 11
    std::string delivery;       // 12
    std::string payment;        // 13
    std::string discountClass;  // 14
    std::string stamp;          // 15

    bool operator==(const InvoiceHeader&) const = default;
};

// The captions with which the header values are shown, lines 1 to 15; the
// first eleven are also the questions of a new invoice.
extern const std::array<const char*, kHeaderLineCount> kHeaderCaptions;

// The header as its fifteen lines, in file order.
std::array<std::string, kHeaderLineCount> headerLines(const InvoiceHeader& header);
// The next fifteen lines as a header; past the end the fields read empty.
InvoiceHeader readHeader(TextLines& lines);

// The text shown for an invoice in lists: the first of lines 1 to 11 that is
// not empty, or empty when all eleven are.
std::string listedName(const InvoiceHeader& header);

// One item line. Whether it is a product or a service line is not stored:
// it is the kind of the catalogue item that itemFile names.
struct InvoiceLine {
    std::string itemFile;  // file name of the catalogue item in NABIDKA
    bool isService = false;
    std::int32_t count = 0;     // product: number of copies
    char materialFlag = '0';    // service: '0' the firm's material, '1' the customer's
    std::int32_t quantity = 0;  // service: repetitions or quantity in the item's unit

    bool operator==(const InvoiceLine&) const = default;
};

InvoiceLine productLine(std::string itemFile, std::int32_t count);
InvoiceLine serviceLine(std::string itemFile, char materialFlag, std::int32_t quantity);

// The line as it stands in the file, without its CR LF:
// "itemFile,count" or "itemFile,materialFlag,quantity,".
std::string invoiceLineText(const InvoiceLine& line);

// A whole invoice file: its header and its item lines as they stand.
struct Invoice {
    InvoiceHeader header;
    std::vector<std::string> itemLines;

    // The item lines for the pricing walk.
    TextLines items() const { return TextLines(itemLines); }
    bool operator==(const Invoice&) const = default;
};

// The file content: fifteen header lines, then the item lines, CR LF after each.
std::string invoiceText(const Invoice& invoice);

// Entries are invoice file names inside FAKTURY, such as "3.002".
std::string invoiceEntry(std::int32_t number, const std::string& suffix);
// The suffix of an entry: the text after its last full stop.
std::string entrySuffix(const std::string& entry);
// The number of an entry as text: the text before its first full stop.
std::string entryNumberText(const std::string& entry);

// "HH:MM D.M": hour and minute with two digits, day and month without
// leading zeros. 9:05 on 3 July gives "09:05 3.7".
std::string makeStamp(const DateTime& when);

// An invoice from its file content.
Invoice invoiceFromText(std::string_view text);

}  // namespace fakturace
