#include "invoices/InvoiceFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Platform.h"

namespace {

std::string writeFaultPath;

}  // namespace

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

NewInvoiceWriter::NewInvoiceWriter(int fd, std::int32_t number, std::string entry, std::string path)
    : fd_(fd), number_(number), entry_(std::move(entry)), path_(std::move(path)) {}

NewInvoiceWriter::NewInvoiceWriter(NewInvoiceWriter&& other) noexcept
    : fd_(other.fd_), number_(other.number_), entry_(std::move(other.entry_)), path_(std::move(other.path_)) {
    other.fd_ = -1;
}

NewInvoiceWriter& NewInvoiceWriter::operator=(NewInvoiceWriter&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        number_ = other.number_;
        entry_ = std::move(other.entry_);
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

NewInvoiceWriter::~NewInvoiceWriter() { close(); }

void NewInvoiceWriter::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

std::optional<NewInvoiceWriter> NewInvoiceWriter::create(std::int32_t number, const std::string& suffix, int* error) {
    std::string entry = invoiceEntry(number, suffix);
    std::string path = invoiceEntryPath(entry);
    // O_EXCL: the creation itself claims the number, and an existing file of
    // that name (in any letter case, as resolved above) is never replaced.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
    return NewInvoiceWriter(fd, number, std::move(entry), std::move(path));
}

std::optional<NewInvoiceWriter> NewInvoiceWriter::createFirstFree(const std::string& suffix, int* error) {
    std::int32_t tried = -1;
    for (;;) {
        std::int32_t n = firstFreeInvoiceNumber(suffix);
        int e = 0;
        if (auto writer = create(n, suffix, &e))
            return writer;
        // Taken in between by another copy of the program: walk again. The
        // same number twice means something unreadable holds the name.
        if (e != EEXIST || n == tried) {
            if (error)
                *error = e;
            return std::nullopt;
        }
        tried = n;
    }
}

bool NewInvoiceWriter::writeLine(std::string_view line) {
    if (fd_ < 0)
        return false;
    std::string data(line);
    data += "\r\n";
    int error = 0;
    bool ok;
    if (!writeFaultPath.empty()) {
        int fault = ::open(writeFaultPath.c_str(), O_WRONLY | O_CLOEXEC);
        ok = fault >= 0 && writeAll(fault, data, error);
        if (fault >= 0)
            ::close(fault);
    } else {
        ok = writeAll(fd_, data, error);
    }
    if (!ok)
        discard();
    return ok;
}

bool NewInvoiceWriter::finish() {
    if (fd_ < 0)
        return false;
    // fsync is not supported everywhere (EINVAL); only real failures count.
    bool ok = ::fsync(fd_) == 0 || errno == EINVAL || errno == EROFS;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        ok = false;
    if (!ok)
        ::unlink(path_.c_str());
    return ok;
}

void NewInvoiceWriter::discard() {
    if (fd_ < 0)
        return;
    close();
    ::unlink(path_.c_str());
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
    return appendToFile(path, std::string(lineText) + "\r\n", {.createMissing = false, .startOnNewLine = true});
}

WriteOutcome appendInvoiceLine(const std::string& entry, const InvoiceLine& line) {
    return appendInvoiceLineText(entry, invoiceLineText(line));
}

WriteOutcome rewriteInvoice(const std::string& entry, const Invoice& invoice) {
    return replaceFile(invoiceEntryPath(entry), invoiceText(invoice));
}

void setInvoiceWriteFaultPathForTesting(std::string path) { writeFaultPath = std::move(path); }
