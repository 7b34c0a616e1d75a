#include "tools/genfirm/FirmGenerator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/Terms.h"
#include "settings/SettingsFile.h"

namespace fakturace {

namespace {

// splitmix64: the same numbers on every platform and library, which the
// standard distributions do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number from lo to hi, both included.
    int between(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }
    template <typename T, std::size_t N> const T& pick(const T (&list)[N]) { return list[next() % N]; }
    bool chance(int percent) { return between(1, 100) <= percent; }

private:
    std::uint64_t state_;
};

const char* const kFirstNames[] = {"Jan",   "Petr", "Jana", "Eva",   "Karel",  "Marie",  "Tomas", "Lucie",
                                   "Pavel", "Hana", "Jiri", "Alena", "Martin", "Tereza", "Josef", "Vera"};
const char* const kSurnames[] = {"Novak",  "Svoboda", "Novotny", "Dvorak",  "Cerny", "Prochazka", "Kucera",
                                 "Vesely", "Horak",   "Nemec",   "Pokorny", "Marek", "Pospisil",  "Hajek"};
const char* const kFirms[] = {"Zakladni skola",    "Knihovna mesta", "Kulturni dum",
                              "Stavebni druzstvo", "Obecni urad",    "Gymnazium",
                              "Fotoatelier",       "Hudebni skola",  "Autoservis"};
const char* const kStreets[] = {"Husova",    "Nadrazni",   "Palackeho", "Masarykova", "Skolni",      "Zahradni",
                                "Jiraskova", "Komenskeho", "Polni",     "Lesni",      "Namesti Miru"};
const char* const kCities[] = {"Praha",   "Brno",  "Ostrava", "Plzen", "Olomouc", "Liberec",
                               "Jihlava", "Tabor", "Pisek",   "Kolin", "Zlin",    "Opava"};
const char* const kProducts[] = {
    "Hra na hrad",    "Antivirovy program", "Kancelarsky balik",  "Atlas sveta",         "Slovnik anglicko-cesky",
    "Ucetni program", "Sbirka fontu",       "Vyukovy kurz psani", "Encyklopedie zvirat", "Prohlizec obrazku",
    "Sachy",          "Kreslici program"};
const char* const kServices[] = {"Kopirovani", "Zaloha dat",   "Prepis",    "Nahravani", "Archivace",
                                 "Obnova",     "Digitalizace", "Instalace", "Oprava",    "Konzultace"};
const char* const kUnits[] = {"min", "kB", "MB", "kus", "hod", "str"};
const char* const kOwnMaterials[] = {"ZIP disketa 100 MB", "Magneticka paska", "Pametova karta", "USB disk"};

const char* const kMaterials[] = {
    kMaterialDiskette, kMaterialCd, kMaterialAudioCassette, kMaterialVideoCassette, kMaterialRecord,
    kMaterialNone,     kMaterialOwn};
// The material kinds above as words for item names.
const char* const kMaterialWords[] = {"diskety",    "CD/DVD",        "audio kazety",  "video kazety",
                                      "gramodesky", "bez materialu", "vlastni medium"};
const char* const kDeliveries[] = {kDeliveryInPerson, kDeliveryByPost};
const char* const kPayments[] = {kPaymentInAdvance, kPaymentTransfer, kPaymentTransferInAdvance,
                                 kPaymentPostalOrder};
const char* const kDiscounts[] = {kDiscountNone,
                                  kDiscountNone,
                                  kDiscountNone,
                                  kDiscountNone,
                                  kDiscountDisabilityCard,
                                  kDiscountStudents,
                                  kDiscountConservationists};

std::string number(int n) { return std::to_string(n); }

// A text of exactly `length` characters made of words, for long values.
std::string longText(Random& r, const std::string& start, std::size_t length) {
    std::string s = start;
    while (s.size() < length) {
        s += ' ';
        s += r.pick(kStreets);
    }
    s.resize(length);
    if (s.back() == ' ')
        s.back() = 'x';
    return s;
}

CatalogueItem makeItem(Random& r, int shape, int index, bool longNames) {
    CatalogueItem item;
    std::string suffix = index >= kItemShapes ? " " + number(index / kItemShapes + 1) : "";
    if (shape < 2) {
        item.itemName = std::string(r.pick(kProducts)) + suffix;
        item.itemKind = kKindProduct;
        item.licence = shape == 0 ? kLicenceFreeware : kLicenceCommercial;
        item.cdCount = number(r.between(1, 4));
        item.price = number(shape == 0 ? r.between(1, 9) * 10 : r.between(2, 120) * 10 - 1);
    } else {
        int s = shape - 2;
        bool customerAllowed = s % 2 == 1;
        const char* material = kMaterials[(s / 2) % 7];
        bool perUnit = s / 14 == 1;
        item.itemName = std::string(r.pick(kServices)) + " - " + kMaterialWords[(s / 2) % 7] + suffix;
        item.itemKind = kKindService;
        item.materialPolicy = customerAllowed ? kMaterialCustomerAllowed : kMaterialFirmOnly;
        item.materialKind = material;
        if (item.hasOwnMaterial()) {
            item.ownMaterialName = r.pick(kOwnMaterials);
            item.ownMaterialPrice = number(r.between(2, 40) * 5);
        }
        item.priceBasis = perUnit ? kPricePerUnit : kPriceWholeService;
        if (perUnit) {
            item.unitName = r.pick(kUnits);
            item.unitCount = number(r.pick({1, 5, 10, 30, 60, 100}));
        }
        item.price = number(r.between(1, 60) * 5);
    }
    if (longNames && index % 7 == 0)
        item.itemName = longText(r, item.itemName, 126);
    return item;
}

std::string itemFileName(int index, int total) {
    // 8.3 names, as the old DOS program kept them; a few with another
    // extension, which the price list leaves out but invoices may use.
    std::string digits = number(index + 1);
    std::size_t width = total > 9999 ? 7 : 4;
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    std::string ext = index % 50 == 49 ? ".dat" : ".txt";
    return "pol" + digits + ext;
}

// Invoices are issued from 7:00 to 18:59 and due two weeks later.
constexpr int kFirstWorkingHour = 7;
constexpr int kWorkingMinutes = 12 * 60;
constexpr int kDaysToPay = 14;

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

// How many days of the year invoices may carry: all of them, or up to today.
int issueDaysOf(int year, const Day& today) {
    const int wholeYear = leapYear(year) ? 366 : 365;
    if (today.year != year)
        return wholeYear;
    int days = today.day;
    for (int m = 1; m < today.month; ++m)
        days += daysInMonth(year, m);
    return days;
}

// The year, "/" and the number counted from 1, with at least four digits.
std::string receiptNumber(int year, int number, int count) {
    std::string digits = std::to_string(number + 1);
    const std::size_t width = std::max<std::size_t>(4, std::to_string(count).size());
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return std::to_string(year) + "/" + digits;
}

InvoiceHeader makeHeader(Random& r, int year, int issueDays, int number, int count, bool longValues) {
    InvoiceHeader h;
    bool firm = r.chance(40);
    std::string person = std::string(r.pick(kFirstNames)) + " " + r.pick(kSurnames);
    h.customerName = firm ? std::string(r.pick(kFirms)) + " " + r.pick(kCities) : person;
    if (firm) {
        h.customerIco = number % 3 == 0 ? "" : std::to_string(10000000 + r.between(0, 89999999));
        h.customerDic = h.customerIco.empty() ? "" : "CZ" + h.customerIco;
    }
    h.street = r.pick(kStreets);
    h.houseNumber = std::to_string(r.between(1, 2500));
    h.city = r.pick(kCities);
    h.postCode = std::to_string(r.between(100, 799)) + " " + std::to_string(r.between(10, 99));
    h.phone = r.chance(70) ? std::to_string(r.between(600, 799)) + " " + std::to_string(r.between(100, 999)) + " " +
                                 std::to_string(r.between(100, 999))
                           : "";
    h.email = r.chance(50) ? person.substr(0, person.find(' ')) + "@example.cz" : "";
    for (char& c : h.email)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    h.receiptRef = receiptNumber(year, number, count);
    h.delivery = r.pick(kDeliveries);
    h.payment = r.pick(kPayments);
    h.discountClass = r.pick(kDiscounts);
    // The year's working minutes up to its last day are shared out in
    // order: invoice n is issued at a moment of the n-th share, so the
    // moments rise with the numbers.
    const long long minutes = static_cast<long long>(issueDays) * kWorkingMinutes;
    const long long shares = count > 0 ? count : 1;
    const long long from = number * minutes / shares, to = (number + 1) * minutes / shares;
    const long long at =
        to > from ? from + static_cast<long long>(r.next() % static_cast<std::uint64_t>(to - from)) : from;
    const Day issued = dayAfter(Day{year, 1, 1}, static_cast<int>(at / kWorkingMinutes));
    DateTime when;
    when.year = issued.year, when.month = issued.month, when.day = issued.day;
    when.hour = kFirstWorkingHour + static_cast<int>(at % kWorkingMinutes) / 60;
    when.minute = static_cast<int>(at % kWorkingMinutes) % 60;
    h.stamp = makeStamp(when);
    const Day due = dayAfter(issued, kDaysToPay);
    h.dueDate = std::to_string(due.day) + "." + std::to_string(due.month) + "." + std::to_string(due.year);
    if (longValues) {
        h.customerName = longText(r, h.customerName, static_cast<std::size_t>(r.between(60, 120)));
        h.street = longText(r, h.street, static_cast<std::size_t>(r.between(60, 120)));
        h.city = longText(r, h.city, static_cast<std::size_t>(r.between(60, 120)));
        h.email = longText(r, "fakturace.oddeleni.zakaznika", static_cast<std::size_t>(r.between(60, 120)));
    }
    return h;
}

std::string makeLine(Random& r, const std::pair<std::string, CatalogueItem>& entry) {
    const CatalogueItem& item = entry.second;
    if (item.isProduct())
        return invoiceLineText(productLine(entry.first, r.chance(80) ? r.between(1, 3) : r.between(4, 80)));
    bool canBring = item.materialPolicy == kMaterialCustomerAllowed && item.materialKind != kMaterialNone;
    char flag = canBring && r.chance(40) ? '1' : '0';
    int quantity = item.isPerUnit() ? r.between(1, 120) : r.between(1, 10);
    return invoiceLineText(serviceLine(entry.first, flag, quantity));
}

}  // namespace

Day dayAfter(const Day& from, int days) {
    Day d = from;
    for (int left = days; left > 0; --left) {
        if (d.day < daysInMonth(d.year, d.month)) {
            ++d.day;
        } else if (d.month < 12) {
            d.day = 1, ++d.month;
        } else {
            d.day = 1, d.month = 1, ++d.year;
        }
    }
    return d;
}

FirmSize demoFirm(int lastYear) {
    FirmSize s;
    s.items = 2 * kItemShapes;
    s.years = {lastYear - 1, lastYear};
    s.invoicesPerYear = 40;
    s.averageLines = 3;
    return s;
}

FirmSize largeFirm(int year) {
    FirmSize s;
    s.items = 2000;
    s.years = {year};
    s.invoicesPerYear = 50000;
    s.averageLines = 10;
    s.longHeaders = true;
    return s;
}

GeneratedFirm generateFirm(const FirmSize& size, std::uint64_t seed) {
    Random r(seed);
    GeneratedFirm firm;
    FirmSettings& f = firm.settings;
    f.DPH1 = 21, f.DPH2 = 12, f.VYBERUCET = 15, f.PLATBAPREDEM = 3;
    f.POSTDISKETA = 45, f.CDDVD = 55, f.VIDEOKAZETA = 65, f.GRAMODESKA = 75, f.OSTATNI = 60, f.DOBIRKA = 35;
    f.ZTPSLEVA = 10, f.SKOLA = 8, f.PRIRODA = 5;
    f.K1TISIC = 2, f.K5TISIC = 4, f.K9TISIC = 6, f.K15TISIC = 8, f.K30TISIC = 10;
    f.K10KUSU = 3, f.K30KUSU = 5, f.K70KUSU = 7;
    f.K1KMOK = 30, f.K1KMDEST = 40, f.K3KMOK = 60, f.K3KMDEST = 80, f.DELSI = 9, f.PRODLEVA = 50,
    f.PRACEMISTO = 250;
    f.ZARUKAMEDIUM = 6, f.ZARUKASLUZBY = 3, f.ZARUKAHW = 24;
    f.FIRMANAZEV = "Softservis Novak";
    f.FIRMAODNOZ = "Kopirovaci studio";
    f.FIRMAICO = "12345678";
    f.FIRMADIC = "CZ12345678";
    f.FIRMAADRESA = "Husova 12, Jihlava";
    f.FIRMAPSC = "586 01";
    f.FIRMATEL = "567 123 456";
    f.FIRMAMOBIL = "602 123 456";
    f.FIRMASEKRETARKA = "567 123 457";
    f.FIRMAUCET = "1234567899/0800";
    f.FIRMABANKA = "Ceska sporitelna";
    f.MATERIALDISK = 12, f.MATERIALCD = 18, f.MATERIALVKAZETA = 90, f.MATERIALAKAZETA = 35, f.MATERIALGRAMO = 150;
    if (size.longHeaders) {
        for (std::string* t : {&f.FIRMANAZEV, &f.FIRMAODNOZ, &f.FIRMAADRESA, &f.FIRMABANKA})
            *t = longText(r, *t, kMaxSettingText);
    }

    int items = size.items < kItemShapes ? kItemShapes : size.items;
    for (int i = 0; i < items; ++i)
        firm.items.emplace_back(itemFileName(i, items), makeItem(r, i % kItemShapes, i, size.longHeaders));

    for (int year : size.years) {
        std::string suffix = std::to_string(year).substr(1);
        for (int n = 0; n < size.invoicesPerYear; ++n) {
            Invoice invoice;
            invoice.header =
                makeHeader(r, year, issueDaysOf(year, size.today), n, size.invoicesPerYear, size.longHeaders);
            // 0 to 2 x average lines, so the mean is the average.
            int lines = size.averageLines > 0 ? r.between(0, 2 * size.averageLines) : 0;
            for (int l = 0; l < lines; ++l)
                invoice.itemLines.push_back(makeLine(r, firm.items[r.next() % firm.items.size()]));
            firm.invoices.emplace_back(invoiceEntry(n, suffix), std::move(invoice));
        }
    }
    return firm;
}

namespace {

bool writeText(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

bool writeFirm(const GeneratedFirm& firm, const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    fs::path root(dir);
    std::error_code ec;
    for (const char* name : {kCatalogueDirectory, kInvoiceDirectory, kSettingsFileName}) {
        if (fs::exists(root / name, ec)) {
            error = (root / name).string() + " exists already; give an empty or new directory";
            return false;
        }
    }
    fs::create_directories(root / kCatalogueDirectory, ec);
    if (!ec)
        fs::create_directories(root / kInvoiceDirectory, ec);
    if (ec) {
        error = "cannot make the data directories in " + dir + ": " + ec.message();
        return false;
    }
    if (!writeText(root / kSettingsFileName, settingsFileText(firm.settings), error))
        return false;
    for (const auto& [name, item] : firm.items)
        if (!writeText(root / kCatalogueDirectory / name, catalogueItemText(item), error))
            return false;
    for (const auto& [entry, invoice] : firm.invoices)
        if (!writeText(root / kInvoiceDirectory / entry, invoiceText(invoice), error))
            return false;
    return true;
}

}  // namespace fakturace
