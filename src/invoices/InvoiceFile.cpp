#include "invoices/InvoiceFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "platform/Platform.h"

const std::array<const char*, kHeaderLineCount> kHeaderCaptions{
    "Jmeno odberatele:", "ICO odberatele:",   "DIC odberatele:",       "Adresa (Ulice):", "Adresa (C.P.):",
    "Adresa (Mesto):",   "Adresa (PSC):",     "Kontakt (tel.):",       "Kontakt (e-mail):",
    "Datum splatnosti:", "K uctence (paragonu):", "Zpusob dodani:",    "Zpusob platby:",  "Poskytnuti slevy:",
    "Vystaveni faktury:"};

std::array<std::string, kHeaderLineCount> headerLines(const InvoiceHeader& h) {
    return {h.customerName, h.customerIco, h.customerDic, h.street,   h.houseNumber,
            h.city,         h.postCode,    h.phone,       h.email,    h.dueDate,
            h.receiptRef,   h.delivery,    h.payment,     h.discountClass, h.stamp};
}

InvoiceHeader readHeader(TextLines& lines) {
    InvoiceHeader h;
    for (std::string* field : {&h.customerName, &h.customerIco, &h.customerDic, &h.street, &h.houseNumber, &h.city,
                               &h.postCode, &h.phone, &h.email, &h.dueDate, &h.receiptRef, &h.delivery, &h.payment,
                               &h.discountClass, &h.stamp})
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

std::string invoiceEntryPath(const std::string& entry) { return dataPath(kInvoiceDirectory, entry); }

std::string invoiceFileName(std::int32_t number, const std::string& suffix) {
    return invoiceEntryPath(invoiceEntry(number, suffix));
}

bool invoiceExists(std::int32_t number, const std::string& suffix) {
    return canOpenForReading(invoiceFileName(number, suffix));
}

std::int32_t firstFreeInvoiceNumber(const std::string& suffix) {
    std::int32_t n = 0;
    // The walk stops at the largest number rather than wrapping round.
    while (n < std::numeric_limits<std::int32_t>::max() && invoiceExists(n, suffix))
        ++n;
    return n;
}

std::vector<std::string> periodEntries(const std::string& suffix) {
    std::vector<std::string> entries;
    std::int32_t end = firstFreeInvoiceNumber(suffix);
    entries.reserve(static_cast<std::size_t>(end));
    for (std::int32_t n = 0; n < end; ++n)
        entries.push_back(invoiceEntry(n, suffix));
    return entries;
}

std::string makeStamp(const DateTime& when) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d %d.%d", when.hour, when.minute, when.day, when.month);
    return text;
}

std::string makeStamp() { return makeStamp(systemClock().now()); }

std::optional<Invoice> readInvoiceFile(const std::string& path) {
    auto lines = TextLines::open(path);
    if (!lines)
        return std::nullopt;
    Invoice invoice;
    invoice.header = readHeader(*lines);
    while (!lines->atEnd())
        invoice.itemLines.push_back(lines->next());
    return invoice;
}

std::optional<Invoice> readInvoice(const std::string& entry) { return readInvoiceFile(invoiceEntryPath(entry)); }

// ---- New invoice file ----

NewInvoiceWriter::NewInvoiceWriter(FileClaim claim, std::int32_t number, std::string suffix)
    : claim_(std::move(claim)), number_(number), suffix_(std::move(suffix)), entry_(invoiceEntry(number_, suffix_)),
      path_(claim_->path()) {}

std::optional<NewInvoiceWriter> NewInvoiceWriter::create(std::int32_t number, const std::string& suffix, int* error) {
    // The claim takes the number; an existing file of that name (in any
    // letter case, as resolved) is never replaced.
    auto claim = FileClaim::take(invoiceFileName(number, suffix), error);
    if (!claim)
        return std::nullopt;
    return NewInvoiceWriter(std::move(*claim), number, suffix);
}

std::optional<NewInvoiceWriter> NewInvoiceWriter::createFirstFree(const std::string& suffix, int* error) {
    std::int32_t n = firstFreeInvoiceNumber(suffix);
    for (int attempt = 0; attempt < 64; ++attempt) {
        int e = 0;
        if (auto writer = create(n, suffix, &e))
            return writer;
        if (e == EWOULDBLOCK && n < std::numeric_limits<std::int32_t>::max()) {
            // Held by another writer that has not finished: the next one.
            ++n;
            continue;
        }
        // Taken in between by a finished invoice: walk again, past the
        // numbers other writers hold. A walk that ends on the same number
        // means something unreadable holds the name.
        std::int32_t free = e == EEXIST ? firstFreeInvoiceNumber(suffix) : n;
        if (free == n || n == std::numeric_limits<std::int32_t>::max()) {
            if (error)
                *error = e;
            return std::nullopt;
        }
        n = std::max(free, n + 1);
    }
    if (error)
        *error = EWOULDBLOCK;
    return std::nullopt;
}

bool NewInvoiceWriter::writeLine(std::string_view line) {
    if (!claim_)
        return false;
    text_.append(line);
    text_.append("\r\n");
    return true;
}

bool NewInvoiceWriter::finish() {
    for (int attempt = 0; claim_ && attempt < 16; ++attempt) {
        WriteOutcome out = claim_->commit(text_);
        claim_.reset();
        if (out.ok())
            return true;
        if (out.error != EEXIST)
            return false;
        // A file of that name appeared meanwhile: the next free number.
        auto next = createFirstFree(suffix_);
        if (!next)
            return false;
        claim_ = std::move(next->claim_);
        number_ = next->number_;
        entry_ = next->entry_;
        path_ = next->path_;
    }
    claim_.reset();
    return false;
}

void NewInvoiceWriter::discard() {
    claim_.reset();
    text_.clear();
}

bool writeNewInvoice(std::int32_t number, const std::string& suffix, const InvoiceHeader& header) {
    auto writer = NewInvoiceWriter::create(number, suffix);
    if (!writer)
        return false;
    for (const std::string& line : headerLines(header))
        if (!writer->writeLine(line))
            return false;
    return writer->finish();
}

// ---- Changing an existing invoice ----

WriteOutcome appendInvoiceLineText(const std::string& entry, std::string_view lineText) {
    std::string path = invoiceEntryPath(entry);
    if (!isRegularFile(path))
        return {WriteResult::CannotCreate, ENOENT};
    // A last line without its line end would swallow the new line.
    return appendToFile(path, std::string(lineText) + "\r\n",
                        {.createMissing = false, .startOnNewLine = true, .text = true});
}

WriteOutcome appendInvoiceLine(const std::string& entry, const InvoiceLine& line) {
    return appendInvoiceLineText(entry, invoiceLineText(line));
}

WriteOutcome rewriteInvoice(const std::string& entry, const Invoice& invoice) {
    return replaceFile(invoiceEntryPath(entry), invoiceText(invoice));
}
