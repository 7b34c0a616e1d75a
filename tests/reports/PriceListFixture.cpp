/*
 * Supplies the price list tests with input and with the exact output expected for it.
 * fixtureSettings and writeFixtureCatalogue provide the input; fileLines, expectedFile and
 * expectedPrint spell out the matching document for the file and for the printer, and a second set
 * covers zero settings with an empty catalogue. The expected texts are written by hand, not
 * computed from the settings, so a changed input value must be changed in the expected lines as
 * well. Firm, service and fee lines are shared between file and printout, while headings and
 * product rows are written separately for each.
 */
#include "PriceListFixture.h"

#include <filesystem>

#include "support/ScriptedPlatform.h"

namespace fakturace {

namespace pricelist_fixture {

// The twelve discounts all differ, so two swapped discount rows would show up in the expected
// lines. The warranties 1, 4 and 24 bring out the three month words "mesic", "mesice" and
// "mesicu". FIRMADIC and FIRMAMOBIL stay empty on purpose: one prints as dashes, the other as a
// bare label.
FirmSettings fixtureSettings() {
    FirmSettings s;
    s.DPH1 = 22;
    s.DPH2 = 5;
    s.VYBERUCET = 15;
    s.PLATBAPREDEM = 3;
    s.POSTDISKETA = 25;
    s.CDDVD = 30;
    s.VIDEOKAZETA = 40;
    s.GRAMODESKA = 45;
    s.OSTATNI = 50;
    s.DOBIRKA = 35;
    s.ZTPSLEVA = 10;
    s.SKOLA = 7;
    s.PRIRODA = 4;
    s.K1TISIC = 2;
    s.K5TISIC = 5;
    s.K9TISIC = 8;
    s.K15TISIC = 12;
    s.K30TISIC = 15;
    s.K10KUSU = 1;
    s.K30KUSU = 6;
    s.K70KUSU = 9;
    s.K1KMOK = 6;
    s.K1KMDEST = 8;
    s.K3KMOK = 16;
    s.K3KMDEST = 20;
    s.DELSI = 5;
    s.PRODLEVA = 60;
    s.PRACEMISTO = 255;
    s.ZARUKAMEDIUM = 1;
    s.ZARUKASLUZBY = 4;
    s.ZARUKAHW = 24;
    s.FIRMANAZEV = "Dravonelisterbakovna s.r.o.";
    s.FIRMAODNOZ = "Software";
    s.FIRMAICO = "12345678";
    s.FIRMADIC = "";
    s.FIRMAADRESA = "Dlouha 5, Praha";
    s.FIRMAPSC = "11000";
    s.FIRMATEL = "02/1234567";
    s.FIRMAMOBIL = "";
    s.FIRMASEKRETARKA = "Jana";
    s.FIRMAUCET = "123456789/0100";
    s.FIRMABANKA = "KB";
    s.MATERIALDISK = 12;
    s.MATERIALCD = 18;
    s.MATERIALVKAZETA = 90;
    s.MATERIALAKAZETA = 35;
    s.MATERIALGRAMO = 120;
    return s;
}

// The paths are relative, so the files land in the current directory of the test process. Each
// file holds one item, one field per line, and the number of lines depends on the kind: five for a
// product, six for a service with firm material and one price, ten for one with its own material
// and a unit price.
void writeFixtureCatalogue() {
    std::filesystem::create_directory("NABIDKA");
    // Byte-wise order: KANCL.TXT, hra.txt, kopie.txt, mala.txt, nahravka.Txt, spatna.txt.
    writeFileBytes("NABIDKA/hra.txt", crlf({"Hra Tetris", "PRODUKT", "FREEWARE", "1", "61"}));
    writeFileBytes("NABIDKA/KANCL.TXT",
                   crlf({"Kancelarsky balik pro male firmy a skoly", "PRODUKT", "KOMERCNI", "12", "100"}));
    writeFileBytes("NABIDKA/spatna.txt", crlf({"Spatna cena", "PRODUKT", "KOMERCNI", "3", "abc"}));
    writeFileBytes("NABIDKA/kopie.txt", crlf({"Kopirovani diskety", "SLUZBA", "FIREMNI MATERIAL", "DISKETA",
                                              "CENA ZA CELOU SLUZBU", "20"}));
    // The fields after the material kind are the own material's name and price, the price basis,
    // unit name, unit count and price. The mixed-case extension must still be accepted, since this
    // service appears in serviceLines.
    writeFileBytes("NABIDKA/nahravka.Txt",
                   crlf({"Nahravani na kazetu", "SLUZBA", "MOZNOST ZAKAZNIKOVA MATERIALU", "VLASTNI MATERIAL",
                         "Specialni kazeta", "35", "CENA ZA JEDNOTKU", "min", "10", "50"}));
    // The kind is in lower case and matches neither section, so no expected line mentions this
    // item. A.DAT is likewise absent from the output, because of its extension.
    writeFileBytes("NABIDKA/mala.txt", crlf({"Mala pismena", "produkt", "FREEWARE", "1", "10"}));
    writeFileBytes("NABIDKA/A.DAT", crlf({"Tajny produkt", "PRODUKT", "FREEWARE", "1", "99"}));
    // A directory whose name looks like a catalogue file; it must add no row.
    std::filesystem::create_directory("NABIDKA/SLOZKA.TXT");
}

namespace {

// The item starts at column 50 and the value at column 70. Labels must stay within 50 characters
// and items within 20, or the blank count turns negative. The casts keep the subtraction signed;
// with the unsigned size it would wrap to a huge number instead.
std::string feeRow(const std::string& label, const std::string& item, const std::string& value) {
    return label + sp(50 - static_cast<int>(label.size())) + item + sp(20 - static_cast<int>(item.size())) + value;
}

// Entry i of v is the value of fee row i. The vector needs at least 36 entries, because the
// indexes up to 35 are not checked.
std::vector<std::string> feeLines(const std::vector<std::string>& v) {
    return {
        feeRow("Vyse DPH kategorie 1", "DPH", v[0]),
        feeRow("Vyse DPH kategorie 2", "DPH", v[1]),
        feeRow("Kontrola pri bezhotovostni platbe", "Navyseni", v[2]),
        feeRow("Za poslani diskety 3.5\" nebo 5.25\"", "Postovne", v[3]),
        feeRow("Za poslani CD/DVD postou", "Postovne", v[4]),
        feeRow("Za zaslani video kazety", "Postovne", v[5]),
        feeRow("Za zaslani gramofonove desky", "Postovne", v[6]),
        feeRow("Postovne za ostatni veci", "Postovne", v[7]),
        feeRow("Poplatek za zasilani na dobirku (standard)", "Postovne", v[8]),
        feeRow("Drzitele prukazu ZTP a podobnych", "Sleva", v[9]),
        feeRow("Studenti a ucitele strednich a vyssich skol", "Sleva", v[10]),
        feeRow("Ochranari prirody znami nebo s prukazem", "Sleva", v[11]),
        feeRow("Pri dosazeni ceny 1000,- Kc a vice", "Sleva", v[12]),
        feeRow("Pri dosazeni ceny 5000,- Kc a vice", "Sleva", v[13]),
        feeRow("Pri dosazeni ceny 9000,- Kc a vice", "Sleva", v[14]),
        feeRow("Pri dosazeni ceny 15 000,- Kc a vice", "Sleva", v[15]),
        feeRow("Pri dosazeni ceny 30 000,- Kc a vice", "Sleva", v[16]),
        feeRow("Platba predem", "Sleva", v[17]),
        feeRow("Pri dosazeni 10 a vice kusu", "Sleva", v[18]),
        feeRow("Pri dosazeni 30 a vice kusu", "Sleva", v[19]),
        feeRow("Pri dosazeni 70 a vice kusu", "Sleva", v[20]),
        feeRow("Na vsechny sluzby", "Zaruka", v[21]),
        feeRow("Na vsechna media", "Zaruka", v[22]),
        feeRow("Na vsechen hardware (i opravovany)", "Zaruka", v[23]),
        feeRow("Cena za firemni disketu 3.5\"", "Material", v[24]),
        feeRow("Cena za firemni CD nebo DVD", "Material", v[25]),
        feeRow("Cena za firemni video kazetu", "Material", v[26]),
        feeRow("Cena za firemni audio kazetu", "Material", v[27]),
        feeRow("Cena za firemni gramofonovou desku", "Material", v[28]),
        feeRow("Cesta za 1 km (nasobit 2x)", "Vyjezdy", v[29]),
        feeRow("Cena za 1 km ve spatnem pocasi", "Vyjezdy", v[30]),
        feeRow("Cena za 3 km v dobrem pocasi", "Vyjezdy", v[31]),
        feeRow("Cena za 3 km v desti, snehu, atp.", "Vyjezdy", v[32]),
        feeRow("Delsi trasy, cena na 1 km (x2)", "Vyjezdy", v[33]),
        feeRow("Kazda pulhodinova prodleva na ceste", "Vyjezdy", v[34]),
        feeRow("Prace u zakaznika (cena za 1 hodinu)", "Vyjezdy", v[35]),
    };
}

// The values follow the row order, not the order of assignment in fixtureSettings: the services
// warranty (4) comes before the media one (1), and the "-3%" of PLATBAPREDEM stands after the
// price discounts, at index 17.
std::vector<std::string> fixtureFeeLines() {
    return feeLines({"22%",     "5%",      "15,- Kc", "25,- Kc", "30,- Kc",  "40,- Kc",  "45,- Kc", "50,- Kc",
                     "35,- Kc", "-10%",    "-7%",     "-4%",     "-2%",      "-5%",      "-8%",     "-12%",
                     "-15%",    "-3%",     "-1%",     "-6%",     "-9%",      "4 mesice", "1 mesic", "24 mesicu",
                     "12,- Kc", "18,- Kc", "90,- Kc", "35,- Kc", "120,- Kc", "6,- Kc",   "8,- Kc",  "16,- Kc",
                     "20,- Kc", "5,- Kc",  "60,- Kc", "255,- Kc"});
}

std::vector<std::string> fixtureFirmLines() {
    return {
        "Nazev firmy:        Dravonelisterbakovna s.r.o.",
        "Divize spolecnosti: Software",
        "ICO:                12345678",
        "DIC:                ---",
        "Adresa:             Dlouha 5, Praha",
        "PSC:                11000",
        "Telefon:            02/1234567",
        "Mobil:              ",
        "Sekretariat:        Jana",
        "Ucet firmy:         123456789/0100",
        "Banka:              KB",
    };
}

// The firm name here is fixed text. It does not come from FIRMANAZEV, and the heading stays the
// same when the settings are empty.
const std::string kHeading = "Cenik firmy Dravonelisterbakovna:";

// Service lines: the same in the file and on paper.
std::vector<std::string> serviceLines() {
    return {
        "Kopirovani diskety",
        " FIREMNI MATERIAL" + sp(28) + "DISKETA",
        "   CENA ZA CELOU SLUZBU:" + sp(48) + "20,- Kc",
        "Nahravani na kazetu",
        " MOZNOST ZAKAZNIKOVA MATERIALU" + sp(15) + "Specialni kazeta (35,- Kc)",
        "   CENA ZA JEDNOTKU:" + sp(43) + "50,- Kc / 10min",
    };
}

// The last line gets its CR LF too, so the expected file ends with a line end.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + CRLF;
    return out;
}

}  // namespace

// The product rows follow the byte order of the file names, not of the item names: KANCL.TXT comes
// first because upper-case letters sort before lower-case ones.
std::vector<std::string> fileLines() {
    std::vector<std::string> l;
    l.push_back(sp(23) + kHeading);
    l.push_back(Stars);
    for (const std::string& f : fixtureFirmLines())
        l.push_back(f);
    l.push_back(Stars);
    l.push_back("       Cenik je platny od: 5.3.2002");
    l.push_back(Stars);
    l.push_back("   Nabidka produktu:");
    l.push_back(" Nazev" + sp(30) + "Typ" + sp(8) + "Pocet CD" + sp(8) + "Cena / s DPH 22%");
    l.push_back(Dashes);
    // This name has 40 characters, four more than its column, so no blank separates it from the
    // licence and the rest of the row sits four columns further right.
    l.push_back("Kancelarsky balik pro male firmy a skolyKOMERCNI" + sp(2) + "12" + sp(12) + "81.97" + sp(3) + "/" +
                sp(2) + "100,- Kc");
    l.push_back("Hra Tetris" + sp(26) + "FREEWARE" + sp(3) + "1" + sp(12) + "50.00" + sp(3) + "/" + sp(3) +
                "61,- Kc");
    // A price that is not a number counts as 0 in the net column, yet the gross column repeats the
    // text as it was entered.
    l.push_back("Spatna cena" + sp(25) + "KOMERCNI" + sp(3) + "3" + sp(12) + "0.00" + sp(4) + "/" + sp(2) +
                "abc,- Kc");
    l.push_back("");
    l.push_back("   Nabidka sluzeb:");
    l.push_back(" Nazev + Informace" + sp(27) + "Material" + sp(19) + "Cena");
    l.push_back(Dashes);
    for (const std::string& s : serviceLines())
        l.push_back(s);
    l.push_back("");
    l.push_back("   Cenik ukonu, materialu a slev:");
    l.push_back(" Nazev" + sp(44) + "Polozka" + sp(13) + "Mnozstvi");
    l.push_back(Dashes);
    for (const std::string& f : fixtureFeeLines())
        l.push_back(f);
    return l;
}

std::string expectedFile() { return joined(fileLines()); }

// The printout differs from the file in its line ends and control codes. Rows of stars and dashes
// end in a bare LF, text lines in CR LF, and each print mode is switched off only after the line
// end of its heading. The closing LF comes on top of the last fee line's own CR LF.
std::string expectedPrint() {
    std::string p;
    p += sp(23) + DoubleStrikeOn + kHeading + CRLF + DoubleStrikeOff + Stars + LF;
    p += joined(fixtureFirmLines());
    p += Stars + LF + CondensedOn + "       Cenik je platny od: 5.3.2002" + CRLF + CondensedOff;
    p += Stars + LF + CondensedOn + "   Nabidka produktu:" + CRLF + CondensedOff;
    p += " Nazev" + sp(30) + "Typ" + sp(8) + "Pocet CD" + sp(17) + "Cena" + CRLF;
    p += Dashes + LF;
    // Paper shows no net price, but the gross price keeps its column: 11 blanks and the 3 digits
    // of "100" make 14, the same as 8 for the net price, 1 for the slash and 5 for the gross price
    // in the file.
    p += "Kancelarsky balik pro male firmy a skolyKOMERCNI" + sp(2) + "12" + sp(12) + sp(11) + "100,- Kc" + CRLF;
    p += "Hra Tetris" + sp(26) + "FREEWARE" + sp(3) + "1" + sp(12) + sp(12) + "61,- Kc" + CRLF;
    p += "Spatna cena" + sp(25) + "KOMERCNI" + sp(3) + "3" + sp(12) + sp(11) + "abc,- Kc" + CRLF;
    p += LF + CondensedOn + "   Nabidka sluzeb:" + CRLF + CondensedOff;
    p += " Nazev + Informace" + sp(27) + "Material" + sp(19) + "Cena" + CRLF;
    p += Dashes + LF;
    p += joined(serviceLines());
    p += LF + CondensedOn + "   Cenik ukonu, materialu a slev:" + CRLF + CondensedOff;
    p += " Nazev" + sp(44) + "Polozka" + sp(13) + "Mnozstvi" + CRLF;
    p += Dashes + LF;
    p += joined(fixtureFeeLines());
    p += LF;
    return p;
}

// Rows 0 and 1 are tax rates, 9 to 20 discounts, 21 to 23 warranties, and the remainder amounts in
// crowns. A zero discount keeps its minus sign.
std::vector<std::string> zeroFeeLines() {
    std::vector<std::string> v;
    for (int i = 0; i < 36; ++i) {
        if (i < 2)
            v.push_back("0%");
        else if (i >= 9 && i <= 20)
            v.push_back("-0%");
        else if (i >= 21 && i <= 23)
            v.push_back("0 mesicu");
        else
            v.push_back("0,- Kc");
    }
    return feeLines(v);
}

std::vector<std::string> emptyFirmLines() {
    return {
        "Nazev firmy:        ", "Divize spolecnosti: ", "ICO:                ", "DIC:                ---",
        "Adresa:             ", "PSC:                ", "Telefon:            ", "Mobil:              ",
        "Sekretariat:        ", "Ucet firmy:         ", "Banka:              ",
    };
}

// Even with nothing to list, both catalogue sections keep their headings, dashes and the blank
// line after them. The product header still says 22% although DPH1 is 0, and the date is fixed, so
// the caller must build the document for 5.3.2002.
std::vector<std::string> emptyCatalogueZeroSettingsLines() {
    std::vector<std::string> l{sp(23) + "Cenik firmy Dravonelisterbakovna:", Stars};
    for (const std::string& f : emptyFirmLines())
        l.push_back(f);
    // The literals are wrapped in std::string because the loop deduces one element type from the
    // braced list, and mixing in plain literals would not compile.
    for (const std::string& line :
         {Stars, std::string("       Cenik je platny od: 5.3.2002"), Stars, std::string("   Nabidka produktu:"),
          " Nazev" + sp(30) + "Typ" + sp(8) + "Pocet CD" + sp(8) + "Cena / s DPH 22%", Dashes, std::string(),
          std::string("   Nabidka sluzeb:"), " Nazev + Informace" + sp(27) + "Material" + sp(19) + "Cena", Dashes,
          std::string(), std::string("   Cenik ukonu, materialu a slev:"),
          " Nazev" + sp(44) + "Polozka" + sp(13) + "Mnozstvi", Dashes})
        l.push_back(line);
    for (const std::string& f : zeroFeeLines())
        l.push_back(f);
    return l;
}

}  // namespace pricelist_fixture

}  // namespace fakturace
