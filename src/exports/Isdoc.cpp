#include "exports/Isdoc.h"

#include <libxml/xmlwriter.h>
#include <uuid/uuid.h>

#include <memory>
#include <vector>

#include "core/Cp437.h"
#include "exports/CzechBanks.h"
#include "invoices/Payment.h"

namespace fakturace {

namespace {

constexpr const char* kNamespace = "http://isdoc.cz/namespace/2013";
constexpr const char* kVersion = "6.0.2";
// The URL namespace of RFC 4122.
constexpr const char* kUrlNamespace = "6ba7b811-9dad-11d1-80b4-00c04fd430c8";
// ISDOC's codes: a tax document; payment by bank transfer, in cash; the VAT
// counted from the price with VAT.
constexpr const char* kTaxDocument = "1";
constexpr const char* kBankTransfer = "42";
constexpr const char* kCash = "10";
constexpr const char* kFromPriceWithVat = "1";

std::string amount(std::int64_t hellers) { return hellerText(hellers, '.'); }

// libxml2's text writer into memory. Every call's failure is remembered; the
// document is only handed out when none failed. Texts passed in are UTF-8;
// the writer escapes them.
class XmlWriter {
public:
    XmlWriter() : buffer_(xmlBufferCreate()) {
        if (buffer_ != nullptr)
            writer_ = xmlNewTextWriterMemory(buffer_, 0);
        ok_ = writer_ != nullptr && xmlTextWriterSetIndent(writer_, 1) == 0 &&
              xmlTextWriterSetIndentString(writer_, BAD_CAST "  ") == 0 &&
              xmlTextWriterStartDocument(writer_, nullptr, "UTF-8", nullptr) >= 0;
    }
    ~XmlWriter() {
        if (writer_ != nullptr)
            xmlFreeTextWriter(writer_);
        if (buffer_ != nullptr)
            xmlBufferFree(buffer_);
    }
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    void start(const char* name) { check(xmlTextWriterStartElement(writer_, BAD_CAST name)); }
    void end() { check(xmlTextWriterEndElement(writer_)); }
    void attribute(const char* name, const std::string& value) {
        check(xmlTextWriterWriteAttribute(writer_, BAD_CAST name, BAD_CAST value.c_str()));
    }
    void text(const std::string& value) { check(xmlTextWriterWriteString(writer_, BAD_CAST value.c_str())); }
    // <name>value</name>
    void element(const char* name, const std::string& value) {
        check(xmlTextWriterWriteElement(writer_, BAD_CAST name, BAD_CAST value.c_str()));
    }

    // The whole document, or nothing when any step failed.
    std::optional<std::string> finish() {
        if (!ok_)
            return std::nullopt;
        check(xmlTextWriterEndDocument(writer_));
        check(xmlTextWriterFlush(writer_));
        if (!ok_)
            return std::nullopt;
        return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer_)),
                           static_cast<std::size_t>(xmlBufferLength(buffer_)));
    }

private:
    void check(int result) {
        if (result < 0)
            ok_ = false;
    }

    xmlBufferPtr buffer_ = nullptr;
    xmlTextWriterPtr writer_ = nullptr;
    bool ok_ = false;
};

// <Country>: the Czech Republic.
void writeCountry(XmlWriter& xml) {
    xml.start("Country");
    xml.element("IdentificationCode", "CZ");
    xml.element("Name", "Česká republika");
    xml.end();
}

void writeTaxScheme(XmlWriter& xml, std::string_view dic) {
    if (dic.empty())
        return;
    xml.start("PartyTaxScheme");
    xml.element("CompanyID", xmlTextOf(dic));
    xml.element("TaxScheme", "VAT");
    xml.end();
}

void writeSupplier(XmlWriter& xml, const FirmSettings& s) {
    const StreetAndCity address = splitFirmAddress(s.FIRMAADRESA);
    xml.start("AccountingSupplierParty");
    xml.start("Party");
    xml.start("PartyIdentification");
    xml.element("ID", xmlTextOf(s.FIRMAICO));
    xml.end();
    xml.start("PartyName");
    xml.element("Name", xmlTextOf(s.FIRMANAZEV));
    xml.end();
    xml.start("PostalAddress");
    xml.element("StreetName", xmlTextOf(address.street));
    xml.element("BuildingNumber", "");
    xml.element("CityName", xmlTextOf(address.city));
    xml.element("PostalZone", xmlTextOf(s.FIRMAPSC));
    writeCountry(xml);
    xml.end();
    writeTaxScheme(xml, s.FIRMADIC);
    xml.end();
    xml.end();
}

void writeCustomer(XmlWriter& xml, const InvoiceHeader& h) {
    xml.start("AccountingCustomerParty");
    xml.start("Party");
    xml.start("PartyIdentification");
    xml.element("ID", xmlTextOf(h.customerIco));
    xml.end();
    xml.start("PartyName");
    xml.element("Name", xmlTextOf(h.customerName));
    xml.end();
    xml.start("PostalAddress");
    xml.element("StreetName", xmlTextOf(h.street));
    xml.element("BuildingNumber", xmlTextOf(h.houseNumber));
    xml.element("CityName", xmlTextOf(h.city));
    xml.element("PostalZone", xmlTextOf(h.postCode));
    writeCountry(xml);
    xml.end();
    writeTaxScheme(xml, h.customerDic);
    if (!h.phone.empty() || !h.email.empty()) {
        xml.start("Contact");
        if (!h.phone.empty())
            xml.element("Telephone", xmlTextOf(h.phone));
        if (!h.email.empty())
            xml.element("ElectronicMail", xmlTextOf(h.email));
        xml.end();
    }
    xml.end();
    xml.end();
}

void writeLine(XmlWriter& xml, std::size_t id, const DocumentLine& line) {
    xml.start("InvoiceLine");
    xml.element("ID", std::to_string(id));
    xml.start("InvoicedQuantity");
    if (!line.unit.empty())
        xml.attribute("unitCode", xmlTextOf(line.unit));
    xml.text(std::to_string(line.quantity));
    xml.end();
    xml.element("LineExtensionAmount", amount(line.base));
    xml.element("LineExtensionAmountTaxInclusive", amount(line.gross));
    xml.element("LineExtensionTaxAmount", amount(line.vat));
    xml.element("UnitPrice", amount(line.unitPrice));
    xml.element("UnitPriceTaxInclusive", amount(line.unitPriceWithVat));
    xml.start("ClassifiedTaxCategory");
    xml.element("Percent", std::to_string(line.rate));
    xml.element("VATCalculationMethod", kFromPriceWithVat);
    xml.end();
    xml.start("Item");
    xml.element("Description", xmlTextOf(line.name));
    xml.end();
    xml.end();
}

void writeLines(XmlWriter& xml, const FirmSettings& s, const TaxFigures& figures) {
    xml.start("InvoiceLines");
    if (figures.lines.empty()) {
        // The format needs at least one line.
        DocumentLine none;
        none.name = "Bez polozek";
        none.quantity = 1;
        none.rate = s.DPH1;
        writeLine(xml, 1, none);
    }
    for (std::size_t i = 0; i < figures.lines.size(); ++i)
        writeLine(xml, i + 1, figures.lines[i]);
    xml.end();
}

void writeTaxTotal(XmlWriter& xml, const TaxFigures& figures) {
    xml.start("TaxTotal");
    for (const VatRow& row : figures.recap) {
        xml.start("TaxSubTotal");
        xml.element("TaxableAmount", amount(row.base));
        xml.element("TaxAmount", amount(row.vat));
        xml.element("TaxInclusiveAmount", amount(row.gross));
        xml.element("AlreadyClaimedTaxableAmount", amount(0));
        xml.element("AlreadyClaimedTaxAmount", amount(0));
        xml.element("AlreadyClaimedTaxInclusiveAmount", amount(0));
        xml.element("DifferenceTaxableAmount", amount(row.base));
        xml.element("DifferenceTaxAmount", amount(row.vat));
        xml.element("DifferenceTaxInclusiveAmount", amount(row.gross));
        xml.start("TaxCategory");
        xml.element("Percent", std::to_string(row.rate));
        xml.end();
        xml.end();
    }
    xml.element("TaxAmount", amount(figures.vat));
    xml.end();
}

void writeMonetaryTotal(XmlWriter& xml, const TaxFigures& figures) {
    xml.start("LegalMonetaryTotal");
    xml.element("TaxExclusiveAmount", amount(figures.base));
    xml.element("TaxInclusiveAmount", amount(figures.gross));
    xml.element("AlreadyClaimedTaxExclusiveAmount", amount(0));
    xml.element("AlreadyClaimedTaxInclusiveAmount", amount(0));
    xml.element("DifferenceTaxExclusiveAmount", amount(figures.base));
    xml.element("DifferenceTaxInclusiveAmount", amount(figures.gross));
    xml.element("PaidDepositsAmount", amount(0));
    xml.element("PayableAmount", amount(figures.gross));
    xml.end();
}

// The firm's account as the payment details give it; nothing when one of
// its parts is not known.
struct BankDetails {
    std::string id;
    std::string bankCode;
    std::string iban;
    std::string bic;
};

std::optional<BankDetails> bankDetails(const FirmSettings& s) {
    const std::optional<CzechAccount> account = czechAccount(s.FIRMAUCET);
    if (!account)
        return std::nullopt;
    const std::optional<std::string_view> bic = bicOfBankCode(account->bankCode);
    if (!bic)
        return std::nullopt;
    BankDetails details;
    details.id = account->prefix.empty() ? account->number : account->prefix + "-" + account->number;
    details.bankCode = account->bankCode;
    details.iban = czechIban(*account);
    details.bic = std::string(*bic);
    return details;
}

void writePayment(XmlWriter& xml, const FirmSettings& s, const ExportedInvoice& invoice) {
    const InvoiceHeader& h = invoice.priced.header;
    const bool transfer = isBankTransfer(h.payment);
    xml.start("PaymentMeans");
    xml.start("Payment");
    xml.element("PaidAmount", amount(invoice.figures.gross));
    xml.element("PaymentMeansCode", transfer ? kBankTransfer : kCash);
    const std::optional<CalendarDate> due = transfer ? dueDateOf(h.dueDate) : std::nullopt;
    const std::optional<BankDetails> bank = due ? bankDetails(s) : std::nullopt;
    if (due && bank && !s.FIRMABANKA.empty()) {
        xml.start("Details");
        xml.element("PaymentDueDate", isoDateText(*due));
        xml.element("ID", bank->id);
        xml.element("BankCode", bank->bankCode);
        xml.element("Name", xmlTextOf(s.FIRMABANKA));
        xml.element("IBAN", bank->iban);
        xml.element("BIC", bank->bic);
        if (const std::optional<std::string> symbol = variableSymbol(h.receiptRef, invoice.year, invoice.number))
            xml.element("VariableSymbol", *symbol);
        xml.end();
    }
    xml.end();
    xml.end();
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// A run of `min` to `max` digits at the front of `text`, consumed.
std::optional<int> takeDigits(std::string_view& text, std::size_t min, std::size_t max) {
    std::size_t n = 0;
    int value = 0;
    while (n < text.size() && n < max && text[n] >= '0' && text[n] <= '9')
        value = value * 10 + (text[n++] - '0');
    if (n < min)
        return std::nullopt;
    text.remove_prefix(n);
    return value;
}

bool takeDot(std::string_view& text) {
    if (text.empty() || text.front() != '.')
        return false;
    text.remove_prefix(1);
    return true;
}

std::string_view trimmedBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::string xmlTextOf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F)
            out += c;
        else
            appendUtf8(out, cp437ToUnicode(byte));
    }
    return out;
}

std::optional<CalendarDate> dueDateOf(std::string_view text) {
    std::string_view rest = text;
    const std::optional<int> day = takeDigits(rest, 1, 2);
    if (!day || !takeDot(rest))
        return std::nullopt;
    const std::optional<int> month = takeDigits(rest, 1, 2);
    if (!month || !takeDot(rest))
        return std::nullopt;
    const std::optional<int> year = takeDigits(rest, 4, 4);
    if (!year || !rest.empty() || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysInMonth(*month, *year))
        return std::nullopt;
    return CalendarDate{*day, *month, *year};
}

StreetAndCity splitFirmAddress(std::string_view address) {
    const std::size_t comma = address.rfind(',');
    if (comma == std::string_view::npos)
        return {std::string(trimmedBlanks(address)), {}};
    return {std::string(trimmedBlanks(address.substr(0, comma))),
            std::string(trimmedBlanks(address.substr(comma + 1)))};
}

std::string isdocUuidName(const FirmSettings& settings, int year, std::int32_t number) {
    return "urn:fakturace:" + xmlTextOf(settings.FIRMAICO) + ":" + std::to_string(year) + ":" +
           std::to_string(number);
}

std::string isdocUuid(std::string_view name) {
    uuid_t ns;
    uuid_t id;
    uuid_parse(kUrlNamespace, ns);
    uuid_generate_sha1(id, ns, name.data(), name.size());
    char text[37];
    uuid_unparse_upper(id, text);
    return text;
}

Rendered isdocDocument(const FirmSettings& s, const ExportedInvoice& invoice) {
    const InvoiceHeader& h = invoice.priced.header;
    const TaxFigures& figures = invoice.figures;
    XmlWriter xml;
    xml.start("Invoice");
    xml.attribute("xmlns", kNamespace);
    xml.attribute("version", kVersion);
    xml.element("DocumentType", kTaxDocument);
    xml.element("ID", xmlTextOf(documentNumber(h.receiptRef, invoice.number, invoice.year)));
    xml.element("UUID", isdocUuid(isdocUuidName(s, invoice.year, invoice.number)));
    xml.element("IssuingSystem", std::string("fakturace ") + FAKTURACE_VERSION);
    xml.element("IssueDate", isoDateText(figures.issued));
    xml.element("TaxPointDate", isoDateText(figures.issued));
    xml.element("VATApplicable", "true");
    xml.element("ElectronicPossibilityAgreementReference", "");
    xml.element("LocalCurrencyCode", "CZK");
    xml.element("CurrRate", "1");
    xml.element("RefCurrRate", "1");
    writeSupplier(xml, s);
    writeCustomer(xml, h);
    writeLines(xml, s, figures);
    writeTaxTotal(xml, figures);
    writeMonetaryTotal(xml, figures);
    writePayment(xml, s, invoice);
    xml.end();
    std::optional<std::string> document = xml.finish();
    if (!document)
        return {{}, "the XML writer failed"};
    return {std::move(*document), {}};
}

const ExportFormat& isdocFormat() {
    static const ExportFormat format = [] {
        // The parser's global state is set up once, here, before the threads
        // of an export write documents side by side.
        xmlInitParser();
        ExportFormat f;
        f.option = "--isdoc";
        f.summary = "ISDOC 6.0.2 electronic invoices";
        f.fileNamePattern = "doklad-{N}-{YYYY}.isdoc";
        f.render = isdocDocument;
        f.warnings = [](const FirmSettings& s) {
            std::vector<std::string> lines;
            if (!czechAccount(s.FIRMAUCET))
                lines.push_back("FIRMAUCET '" + xmlTextOf(s.FIRMAUCET) +
                                "' is not a valid Czech account number; the files carry no bank details");
            return lines;
        };
        return f;
    }();
    return format;
}

}  // namespace fakturace
