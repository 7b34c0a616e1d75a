#pragma once
// Fixture for the journal tests: settings with a distinct value in every
// field the pricing reads, a catalogue of every item shape (both service
// shapes on every material, products with and without licence, an item of
// another kind, a per-unit item without units), a year of invoices that
// crosses every discount class, payment and delivery with lines of every
// pricing case, and a reader for the CSV.

#include <string>
#include <vector>

#include "invoices/InvoiceFile.h"
#include "invoices/PricingFixture.h"

namespace fakturace {

// Splits CSV text into records of fields: ";" between fields, CR LF after
// each record, a field in double quotes may hold ";", CR, LF and doubled
// quotes. A stray quote or a bare line end fails the test.
inline std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    bool fieldStarted = false;
    while (i < text.size()) {
        char c = text[i];
        if (c == '"' && !fieldStarted) {
            // Quoted field up to the quote that is not doubled.
            ++i;
            for (;;) {
                if (i >= text.size()) {
                    ADD_FAILURE() << "unterminated quoted field";
                    return records;
                }
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            fieldStarted = true;
            if (i < text.size() && text[i] != ';' && text[i] != '\r')
                ADD_FAILURE() << "text after a closing quote at byte " << i;
            continue;
        }
        if (c == ';') {
            record.push_back(field);
            field.clear();
            fieldStarted = false;
            ++i;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record.push_back(field);
            records.push_back(record);
            record.clear();
            field.clear();
            fieldStarted = false;
            i += 2;
        } else if (c == '\r' || c == '\n' || c == '"') {
            ADD_FAILURE() << "bare line end or quote in an unquoted field at byte " << i;
            return records;
        } else {
            field += c;
            fieldStarted = true;
            ++i;
        }
    }
    if (fieldStarted || !record.empty())
        ADD_FAILURE() << "last record without CR LF";
    return records;
}

class JournalFixture : public PricingFixture {
protected:
    // A distinct value in every field the pricing reads, so a figure taken
    // from the wrong setting shows.
    static void fixtureSettings(FirmSettings& f) {
        f.DPH1 = 21;
        f.DPH2 = 15;
        f.VYBERUCET = 25;
        f.PLATBAPREDEM = 3;
        f.POSTDISKETA = 30;
        f.CDDVD = 35;
        f.VIDEOKAZETA = 45;
        f.GRAMODESKA = 55;
        f.OSTATNI = 28;
        f.DOBIRKA = 40;
        f.ZTPSLEVA = 20;
        f.SKOLA = 10;
        f.PRIRODA = 7;
        f.K1TISIC = 2;
        f.K5TISIC = 4;
        f.K9TISIC = 6;
        f.K15TISIC = 8;
        f.K30TISIC = 12;
        f.K10KUSU = 5;
        f.K30KUSU = 9;
        f.K70KUSU = 15;
        f.MATERIALDISK = 12;
        f.MATERIALCD = 18;
        f.MATERIALVKAZETA = 60;
        f.MATERIALAKAZETA = 22;
        f.MATERIALGRAMO = 90;
        f.FIRMANAZEV = "Pocitacove sluzby s.r.o.";
    }

    static void writeFixtureCatalogue() {
        perUnitService("prepis.txt", "60", "10", "min", "ZADNY MATERIAL", "Prepis textu");
        perUnitService("kopie.txt", "5", "10", "ks", "DISKETA", "Kopie na diskety");
        wholeService("vypal.txt", "150", "CD/DVD DISK", "Vypaleni CD");
        wholeService("audio.txt", "80", "AUDIO KAZETA", "Nahravka na kazetu");
        perUnitService("video.txt", "120", "60", "min", "VIDEO KAZETA", "Kopie videa");
        wholeService("gramo.txt", "300", "GRAMOFONOVA DESKA", "Lisovani desky");
        ownMaterialService("vazba.txt", "12", "45");
        wholeService("instal.txt", "1190", "ZADNY MATERIAL", "Instalace u zakaznika");
        product("atlas.txt", "100", "KOMERCNI", "Atlas hub");
        product("free.txt", "50", "FREEWARE", "Volny program");
        product("velka.txt", "2500", "KOMERCNI", "Velka encyklopedie");
        writeItem("spatny.txt", {"Monitor", "HARDWARE", "x", "1", "900"});
        perUnitService("nula.txt", "100", "0", "h", "ZADNY MATERIAL", "Bez jednotek");
    }

    static constexpr const char* kClasses[] = {"DRZITELE ZPT/TP PRUKAZU", "STUDENTI A UCITELE VYSSICH SKOL",
                                               "PROKAZANI OCHRANARI PRIRODY", "NORMALNI OSOBA", "JINA TRIDA"};
    static constexpr const char* kPayments[] = {"SLOZENKA/OSOBNI PLATBA PREDEM", "PLACENO PREVODEM NA UCET",
                                                "PREVODEM NA UCET PREDEM", "PLACENO SLOZENKOU NEBO OSOBNE", ""};
    static constexpr const char* kDeliveries[] = {"OSOBNI PREVZETI", "POSTOVNI ZASILKA", "KURYR"};

    // The item lines of invoice i of the fixture year: every tenth has none;
    // the others take lines of every shape with quantities that move
    // through the piece and volume brackets, and now and then a line that
    // cannot be priced.
    static std::vector<std::string> fixtureLines(int i) {
        if (i % 10 == 9)
            return {};
        static const int kCounts[] = {9, 10, 29, 30, 69, 70};
        const std::string q = std::to_string(i % 7 + 1);
        const std::string flag = i % 2 == 0 ? "0" : "1";
        std::vector<std::string> lines = {
            "prepis.txt," + flag + "," + std::to_string(5 * (i % 9) + 5) + ",",
            "kopie.txt," + flag + "," + std::to_string(i % 20 + 1) + ",",
            "atlas.txt," + std::to_string(kCounts[i % 6]),
            "velka.txt," + std::to_string(i % 16),
        };
        switch (i % 5) {
        case 0:
            lines.push_back("vypal.txt,0," + q + ",");
            lines.push_back("free.txt,30");
            break;
        case 1:
            lines.push_back("audio.txt," + flag + "," + q + ",");
            lines.push_back("smazany.txt,3");
            break;
        case 2:
            lines.push_back("video.txt,0," + std::to_string(45 * (i % 4 + 1)) + ",");
            lines.push_back("spatny.txt,1");
            break;
        case 3:
            lines.push_back("gramo.txt,0," + q + ",");
            lines.push_back("vazba.txt,0," + q + ",");
            break;
        default:
            lines.push_back("instal.txt,0," + q + ",");
            lines.push_back("nula.txt,0,5,");
            lines.push_back("atlas.txt,-1");
            break;
        }
        return lines;
    }

    // The header of invoice i: the class, payment and delivery of i's place
    // in their product; names with ";" and quotes now and then.
    static InvoiceHeader fixtureHeader(int i) {
        InvoiceHeader h;
        h.customerName = i % 4 == 1 ? "Novak; Svoboda \"a syn\"" : "Odberatel " + std::to_string(i);
        h.customerIco = std::to_string(10000000 + i);
        h.customerDic = i % 3 == 0 ? "" : "CZ" + std::to_string(10000000 + i);
        h.street = "Dlouha";
        h.houseNumber = std::to_string(i + 1);
        h.city = "Praha";
        h.postCode = "110 00";
        h.phone = "222 333 " + std::to_string(100 + i);
        h.email = "odberatel" + std::to_string(i) + "@example.cz";
        h.dueDate = std::to_string(i % 28 + 1) + ".8.";
        h.receiptRef = "2002/" + std::to_string(1000 + i);
        h.delivery = kDeliveries[i % 3];
        h.payment = kPayments[(i / 3) % 5];
        h.discountClass = kClasses[(i / 15) % 5];
        h.stamp = "1" + std::to_string(i % 10) + ":0" + std::to_string(i % 10) + " " + std::to_string(i % 28 + 1) +
                  "." + std::to_string(i % 12 + 1);
        return h;
    }

    // 3 deliveries x 5 payments x 5 classes.
    static constexpr int kFixtureInvoices = 75;

    static void writeFixtureYear(const std::string& suffix) {
        for (int i = 0; i < kFixtureInvoices; ++i) {
            Invoice invoice;
            invoice.header = fixtureHeader(i);
            invoice.itemLines = fixtureLines(i);
            writeFileBytes("FAKTURY/" + invoiceEntry(i, suffix), invoiceText(invoice));
        }
    }
};

}  // namespace fakturace
