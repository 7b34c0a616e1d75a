// Writes the seed corpus of the fuzz targets into the directory given as the
// only argument, one subdirectory per target: small files made by the
// program's own writers (settings, catalogue items, invoices) and the key
// sequences the terminal description names.

#include <sys/stat.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/CatalogueItem.h"
#include "invoices/InvoiceFile.h"
#include "settings/FirmSettings.h"
#include "settings/SettingsFile.h"
#include "KeySeeds.h"

using namespace fakturace;

namespace {

// Set once by main before the first seed is written; seed builds its paths from it.
std::string root;

// mkdir makes one level only, so a parent must exist first. An existing path is accepted, which
// lets the tool run again into the same directory.
void makeDir(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

void seed(const std::string& target, const std::string& name, const std::string& bytes) {
    makeDir(root + "/" + target);
    // An older seed of the same name is replaced, and binary mode keeps line ends and control
    // bytes as given.
    std::ofstream out(root + "/" + target + "/" + name, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        std::fprintf(stderr, "cannot write seed %s/%s\n", target.c_str(), name.c_str());
        std::exit(1);
    }
}

// Shared by the settings seed and every invoice seed, so a changed value here changes all of those
// files.
FirmSettings sampleSettings() {
    FirmSettings s;
    s.DPH1 = 21;
    s.DPH2 = 15;
    s.VYBERUCET = 12;
    s.PLATBAPREDEM = 3;
    s.POSTDISKETA = 40;
    s.CDDVD = 45;
    s.VIDEOKAZETA = 60;
    s.GRAMODESKA = 70;
    s.OSTATNI = 35;
    s.DOBIRKA = 30;
    s.ZTPSLEVA = 10;
    s.SKOLA = 15;
    s.PRIRODA = 5;
    s.K1TISIC = 2;
    s.K5TISIC = 4;
    s.K9TISIC = 6;
    s.K15TISIC = 8;
    s.K30TISIC = 10;
    s.K10KUSU = 5;
    s.K30KUSU = 10;
    s.K70KUSU = 20;
    s.K1KMOK = 50;
    s.K1KMDEST = 80;
    s.K3KMOK = 100;
    s.K3KMDEST = 150;
    s.DELSI = 9;
    s.PRODLEVA = 60;
    s.PRACEMISTO = 250;
    s.ZARUKAMEDIUM = 6;
    s.ZARUKASLUZBY = 3;
    s.ZARUKAHW = 24;
    // The texts stay well under the 33 characters that SettingsFuzz.cpp allows a loaded text; the
    // longest, the address, has 17. One is left empty, so the sample holds both filled and empty
    // texts.
    s.FIRMANAZEV = "SOFTWARE A KOPIE";
    s.FIRMAODNOZ = "";
    s.FIRMAICO = "12345678";
    s.FIRMADIC = "CZ12345678";
    s.FIRMAADRESA = "NA KOPCI 12, BRNO";
    s.FIRMAPSC = "602 00";
    s.FIRMATEL = "541 000 111";
    s.FIRMAMOBIL = "603 000 222";
    s.FIRMASEKRETARKA = "541 000 112";
    s.FIRMAUCET = "123456789/0800";
    s.FIRMABANKA = "CESKA SPORITELNA";
    s.MATERIALDISK = 8;
    s.MATERIALCD = 12;
    s.MATERIALVKAZETA = 40;
    s.MATERIALAKAZETA = 25;
    s.MATERIALGRAMO = 90;
    return s;
}

CatalogueItem product(const std::string& name, const std::string& licence, const std::string& price) {
    CatalogueItem i;
    i.itemName = name;
    i.itemKind = "PRODUKT";
    i.licence = licence;
    i.cdCount = "1";
    i.price = price;
    return i;
}

CatalogueItem service(const std::string& name, const std::string& materialKind, bool perUnit,
                      const std::string& price) {
    CatalogueItem i;
    i.itemName = name;
    i.itemKind = "SLUZBA";
    i.materialPolicy = "MOZNOST ZAKAZNIKOVA MATERIALU";
    i.materialKind = materialKind;
    // The call takes no argument and can answer only from what the item holds by now, so it stays
    // after the material fields are set.
    if (i.hasOwnMaterial()) {
        i.ownMaterialName = "ZIP DISK";
        i.ownMaterialPrice = "150";
    }
    i.priceBasis = perUnit ? "CENA ZA JEDNOTKU" : "CENA ZA CELOU SLUZBU";
    // A service priced as a whole keeps the unit name and count of a new item.
    if (perUnit) {
        i.unitName = "MB";
        i.unitCount = "100";
    }
    i.price = price;
    return i;
}

// Only the three choices differ between the invoice seeds; the customer, due date and stamp are
// fixed, so repeated runs write the same bytes.
InvoiceHeader header(const char* delivery, const char* payment, const char* discountClass) {
    InvoiceHeader h;
    h.customerName = "JAN NOVAK";
    h.customerIco = "87654321";
    h.street = "DLOUHA";
    h.houseNumber = "7";
    h.city = "OLOMOUC";
    h.postCode = "779 00";
    h.phone = "585 111 222";
    h.dueDate = "31.1.2026";
    h.delivery = delivery;
    h.payment = payment;
    h.discountClass = discountClass;
    h.stamp = "09:05 3.7";
    return h;
}

void settingsSeeds() {
    seed("settings", "empty-record.ini", settingsFileText(FirmSettings{}));
    seed("settings", "sample.ini", settingsFileText(sampleSettings()));
}

// Each name serves twice: as the file name of a catalogue_item seed and as the first line of a
// section in every invoice seed. The invoice lines in invoiceSeeds repeat these names, so a rename
// has to be made there too.
const std::vector<std::pair<std::string, CatalogueItem>>& catalogue() {
    static const std::vector<std::pair<std::string, CatalogueItem>> items{
        {"hra.txt", product("HRA NA CD", "KOMERCNI", "499")},
        {"free.txt", product("VOLNY PROGRAM", "FREEWARE", "50")},
        {"disk.txt", service("KOPIE NA DISKETU", "DISKETA", false, "20")},
        {"cd.txt", service("VYPALENI CD", "CD/DVD DISK", true, "35")},
        {"zip.txt", service("ZALOHA NA ZIP", "VLASTNI MATERIAL", true, "80")},
        {"oprava.txt", service("OPRAVA U ZAKAZNIKA", "ZADNY MATERIAL", false, "300")},
    };
    return items;
}

void catalogueSeeds() {
    for (const auto& [name, item] : catalogue())
        seed("catalogue_item", name, catalogueItemText(item));
}

// Builds the input that InvoiceFuzz.cpp takes apart: settings, invoice, then one section per
// catalogue item. With six items that is seven separators and eight sections, the items at indexes
// 2 to 7, within the eight item files the target accepts.
void invoiceSeed(const std::string& name, const InvoiceHeader& h, const std::vector<InvoiceLine>& lines) {
    Invoice invoice;
    invoice.header = h;
    for (const InvoiceLine& l : lines)
        invoice.itemLines.push_back(invoiceLineText(l));
    std::string bytes = settingsFileText(sampleSettings());
    // Must be the same byte as kSeparator in InvoiceFuzz.cpp. The same byte inside a text would
    // start a new section and shift the later ones.
    bytes += '\x1E';
    bytes += invoiceText(invoice);
    for (const auto& [file, item] : catalogue()) {
        bytes += '\x1E';
        // The target cuts at the first LF: the part before it is the file name, the rest the
        // content.
        bytes += file + "\n" + catalogueItemText(item);
    }
    seed("invoice", name, bytes);
}

void invoiceSeeds() {
    invoiceSeed("no-lines", header(kDeliveryInPerson, kPaymentPostalOrder, kDiscountNone), {});
    // The last line repeats the first item's name in capitals, while the catalogue section has it
    // in small letters.
    invoiceSeed("products", header(kDeliveryByPost, kPaymentInAdvance, kDiscountStudents),
                {productLine("hra.txt", 3), productLine("free.txt", 12), productLine("HRA.TXT", 75)});
    // One line for each of the four services, with both '0' and '1' as the second argument and
    // counts from 2 to 250.
    invoiceSeed("services", header(kDeliveryByPost, kPaymentTransfer, kDiscountDisabilityCard),
                {serviceLine("disk.txt", '0', 4), serviceLine("cd.txt", '1', 250), serviceLine("zip.txt", '0', 30),
                 serviceLine("oprava.txt", '0', 2)});
    // Products and services alternate, and chybi.txt is in no catalogue section, so this seed also
    // has a line whose item file does not exist.
    invoiceSeed("mixed", header(kDeliveryInPerson, kPaymentTransferInAdvance, kDiscountConservationists),
                {productLine("hra.txt", 40), serviceLine("cd.txt", '0', 700), productLine("chybi.txt", 1),
                 serviceLine("disk.txt", '1', 9)});
}

void keySeeds() {
    // Printable text with characters of code page 437 above 127, and the
    // control keys the program reads.
    seed("keys", "typing",
         "Faktura 12 \xC3\xA9\xC2\xA3\xE2\x95\x94\r\n\x7F\x08\x1B"
         "0");
    // Also joins the sequences without a gap, so one input makes the decoder find where each key
    // ends.
    std::string all;
    for (const auto& [name, bytes] : terminalKeySequences()) {
        seed("keys", name, bytes);
        all += bytes;
    }
    // Without a terminal description there are no sequences and only the typing seed is written.
    // The added letter and Enter put plain keys after the last sequence.
    if (!all.empty())
        seed("keys", "all-keys", all + "a\r");
}

}  // namespace

// Printer streams with every mode the printouts use, and a few codes that
// captured streams may also hold.
void escpSeeds() {
    // The literals are split after \x1b because a hex escape takes in every hex digit that
    // follows; E and F would otherwise become part of the number.
    seed("escp", "modes",
         " \r\n\x0e   FAKTURA - DANOVY DOKLAD\r\n\x14| \x0f\x1bGDodavatel:\x12\x1bH Firma |\r\n"
         "\x1b"
         "ECelkem\x1b"
         "F 100,- Kc\r\n\x0c\x07");
    static const char codes[] = "\x1b@\x1b!\x3c"
                                "A\x1bW1B\x1bW0\tC\x1bK\x02\x00xy\x1b(U\x01\x00\x0a"
                                "D\x1b"
                                "D\x08\x00";
    // The length is given because the codes contain zero bytes, at which a string made from the
    // pointer alone would end. The 1 taken off is the terminator the compiler adds, so the zero
    // written last stays.
    seed("escp", "codes", std::string(codes, sizeof codes - 1));
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    // root comes before any seed call and its directory is made first, since seed adds only the
    // target's level below it. A wrong argument count ends with 2, a failed write with 1.
    root = argv[1];
    makeDir(root);
    settingsSeeds();
    catalogueSeeds();
    invoiceSeeds();
    keySeeds();
    escpSeeds();
    return 0;
}
