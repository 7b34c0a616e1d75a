/*
 * Builds the price list as a sequence of pieces, either for the printer or for a text file, and
 * turns the file form into text. buildPriceList fixes the order of the sections and feeds a
 * Builder, whose target decides whether print modes, checks and line feeds are stored or dropped.
 * The row functions write through the same Builder, and column positions come from counted blanks,
 * so headings and rows have to be changed together. documentText then joins the pieces in order.
 * The firm lines are shared with the annual statement.
 */
#include "reports/PriceListDocument.h"

#include <cstdio>

#include "core/Numbers.h"

namespace fakturace {

// Gives the blanks that fill t up to w characters: pad(14, "500") is 11. Written before the text
// they align it right, written after it they fill the column. Text that is too long gives 0, so it
// pushes the rest of the line along and is not cut. The size is cast to int so that the difference
// can go below zero.
int pad(int w, std::string_view t) {
    int n = w - static_cast<int>(t.size());
    return n > 0 ? n : 0;
}

std::string todayText(const DateTime& now) {
    return numberText(now.day) + "." + numberText(now.month) + "." + numberText(now.year);
}

// Czech has three forms: one for 1, one for 2 to 4 and one for the rest, 0 included. The leading
// space is part of the word, so the caller joins it straight to the number.
std::string monthWord(int n) {
    if (n == 1)
        return " mesic";
    if (n >= 2 && n <= 4)
        return " mesice";
    return " mesicu";
}

std::string netPriceText(std::string_view price) {
    // The price is brought into the range 0 to 65535. The remainder keeps the sign of a negative
    // number in C++, hence the second step: 70000 becomes 4464, and -1 becomes 65535.
    std::int64_t n = textToNumber(price) % 65536;
    if (n < 0)
        n += 65536;
    // n / 1.22 in hundredths is 5000 n / 61, rounded to nearest. Integer
    // arithmetic keeps it exact; the remainder is never exactly a half, since
    // 61 does not divide 10000.
    std::int64_t hundredths = (10000 * n + 61) / 122;
    char buf[32];
    // For "500" the sum is 5000061 / 122 = 40984 hundredths, printed as "409.84". The two-digit
    // form keeps the zero in amounts such as 4.05. The 22% rate is built in here and in the file's
    // column heading, so the two must change together; the DPH settings have no effect on it.
    std::snprintf(buf, sizeof buf, "%lld.%02lld", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return buf;
}

// The labels are filled to 20 characters so that the values line up. The annual statement prints
// these lines too, so an edit shows in both documents. An empty DIC is shown as "---".
std::vector<std::string> firmLines(const FirmSettings& s) {
    return {
        "Nazev firmy:        " + s.FIRMANAZEV,
        "Divize spolecnosti: " + s.FIRMAODNOZ,
        "ICO:                " + s.FIRMAICO,
        s.FIRMADIC.empty() ? std::string("DIC:                ---") : "DIC:                " + s.FIRMADIC,
        "Adresa:             " + s.FIRMAADRESA,
        "PSC:                " + s.FIRMAPSC,
        "Telefon:            " + s.FIRMATEL,
        "Mobil:              " + s.FIRMAMOBIL,
        "Sekretariat:        " + s.FIRMASEKRETARKA,
        "Ucet firmy:         " + s.FIRMAUCET,
        "Banka:              " + s.FIRMABANKA,
    };
}

namespace {

std::string percent(int n) { return numberText(n) + "%"; }
std::string money(int n) { return numberText(n) + ",- Kc"; }
// The minus is added as text, so a setting of 5 is shown as "-5%".
std::string discount(int n) { return "-" + numberText(n) + "%"; }
std::string months(int n) { return numberText(n) + monthWord(n); }

}  // namespace

// The rows appear in the price list in this order. The label column is 50 characters wide and the
// item column 20; a longer text shifts what follows it.
std::vector<FeeRow> feeRows(const FirmSettings& s) {
    return {
        {"Vyse DPH kategorie 1", "DPH", percent(s.DPH1)},
        {"Vyse DPH kategorie 2", "DPH", percent(s.DPH2)},
        {"Kontrola pri bezhotovostni platbe", "Navyseni", money(s.VYBERUCET)},
        {"Za poslani diskety 3.5\" nebo 5.25\"", "Postovne", money(s.POSTDISKETA)},
        {"Za poslani CD/DVD postou", "Postovne", money(s.CDDVD)},
        {"Za zaslani video kazety", "Postovne", money(s.VIDEOKAZETA)},
        {"Za zaslani gramofonove desky", "Postovne", money(s.GRAMODESKA)},
        {"Postovne za ostatni veci", "Postovne", money(s.OSTATNI)},
        {"Poplatek za zasilani na dobirku (standard)", "Postovne", money(s.DOBIRKA)},
        {"Drzitele prukazu ZTP a podobnych", "Sleva", discount(s.ZTPSLEVA)},
        {"Studenti a ucitele strednich a vyssich skol", "Sleva", discount(s.SKOLA)},
        {"Ochranari prirody znami nebo s prukazem", "Sleva", discount(s.PRIRODA)},
        {"Pri dosazeni ceny 1000,- Kc a vice", "Sleva", discount(s.K1TISIC)},
        {"Pri dosazeni ceny 5000,- Kc a vice", "Sleva", discount(s.K5TISIC)},
        {"Pri dosazeni ceny 9000,- Kc a vice", "Sleva", discount(s.K9TISIC)},
        {"Pri dosazeni ceny 15 000,- Kc a vice", "Sleva", discount(s.K15TISIC)},
        {"Pri dosazeni ceny 30 000,- Kc a vice", "Sleva", discount(s.K30TISIC)},
        {"Platba predem", "Sleva", discount(s.PLATBAPREDEM)},
        {"Pri dosazeni 10 a vice kusu", "Sleva", discount(s.K10KUSU)},
        {"Pri dosazeni 30 a vice kusu", "Sleva", discount(s.K30KUSU)},
        {"Pri dosazeni 70 a vice kusu", "Sleva", discount(s.K70KUSU)},
        {"Na vsechny sluzby", "Zaruka", months(s.ZARUKASLUZBY)},
        {"Na vsechna media", "Zaruka", months(s.ZARUKAMEDIUM)},
        {"Na vsechen hardware (i opravovany)", "Zaruka", months(s.ZARUKAHW)},
        {"Cena za firemni disketu 3.5\"", "Material", money(s.MATERIALDISK)},
        {"Cena za firemni CD nebo DVD", "Material", money(s.MATERIALCD)},
        {"Cena za firemni video kazetu", "Material", money(s.MATERIALVKAZETA)},
        {"Cena za firemni audio kazetu", "Material", money(s.MATERIALAKAZETA)},
        {"Cena za firemni gramofonovou desku", "Material", money(s.MATERIALGRAMO)},
        {"Cesta za 1 km (nasobit 2x)", "Vyjezdy", money(s.K1KMOK)},
        {"Cena za 1 km ve spatnem pocasi", "Vyjezdy", money(s.K1KMDEST)},
        {"Cena za 3 km v dobrem pocasi", "Vyjezdy", money(s.K3KMOK)},
        {"Cena za 3 km v desti, snehu, atp.", "Vyjezdy", money(s.K3KMDEST)},
        {"Delsi trasy, cena na 1 km (x2)", "Vyjezdy", money(s.DELSI)},
        {"Kazda pulhodinova prodleva na ceste", "Vyjezdy", money(s.PRODLEVA)},
        {"Prace u zakaznika (cena za 1 hodinu)", "Vyjezdy", money(s.PRACEMISTO)},
    };
}

namespace {

using Kind = DocumentPiece::Kind;

// Collects the pieces; the printer-only pieces are dropped for the file.
class Builder {
public:
    explicit Builder(PriceListTarget target) : printer_(target == PriceListTarget::Printer) {}

    bool printer() const { return printer_; }
    void text(std::string t) { doc_.push_back({Kind::Text, std::move(t), 0, ' '}); }
    void line(std::string t) { doc_.push_back({Kind::Line, std::move(t), 0, ' '}); }
    void repeat(int count, char ch) {
        // Counts of zero or less leave no piece, so callers can pass a computed width without
        // testing it.
        if (count > 0)
            doc_.push_back({Kind::Repeat, {}, count, ch});
    }
    void blanks(int count) { repeat(count, ' '); }
    void check() { printerOnly(Kind::Check); }
    void doubleStrikeOn() { printerOnly(Kind::DoubleStrikeOn); }
    void doubleStrikeOff() { printerOnly(Kind::DoubleStrikeOff); }
    void condensedOn() { printerOnly(Kind::CondensedOn); }
    void condensedOff() { printerOnly(Kind::CondensedOff); }
    // A rule of 80 characters: CR LF after it in the file, a line feed on paper.
    void rule(char ch) {
        repeat(80, ch);
        endBareLine();
    }
    // The empty line before a section title.
    void emptyLine() { endBareLine(); }
    // A section title (or the date line): condensed on paper.
    void condensedLine(std::string t) {
        // The mode is switched on before the line and off after it, so the text that follows
        // prints at normal width. In the file just the line itself remains.
        condensedOn();
        check();
        line(std::move(t));
        condensedOff();
        check();
    }
    // Moves the pieces out, so it has to be the last call on a Builder.
    PriceListDocument take() { return std::move(doc_); }

private:
    void printerOnly(Kind k) {
        // Dropping these pieces here lets the layout code ask for checks and print modes without
        // testing the target each time.
        if (printer_)
            doc_.push_back({k, {}, 0, ' '});
    }
    void endBareLine() {
        // The file needs an empty Line piece here, because documentText writes nothing for a
        // LineFeed and the next text would run on in the same row.
        if (printer_)
            doc_.push_back({Kind::LineFeed, {}, 0, ' '});
        else
            line({});
    }

    bool printer_;
    PriceListDocument doc_;
};

void productRow(Builder& b, const CatalogueItem& p) {
    b.text(p.itemName);
    // The name column is 36 wide, matching the " Nazev" heading with its 30 blanks. The licence is
    // not padded, so its length moves the columns after it.
    b.blanks(pad(36, p.itemName));
    b.text(p.licence);
    b.blanks(pad(4, p.cdCount));
    b.text(p.cdCount);
    b.blanks(12);
    // Both forms take 14 characters up to the end of the price: on paper it is right-aligned in
    // 14, in the file the net price takes 8, the slash 1 and the gross price 5. A price of 500
    // gives "409.84  /  500,- Kc" in the file.
    if (b.printer()) {
        b.blanks(pad(14, p.price));
    } else {
        std::string net = netPriceText(p.price);
        b.text(net);
        b.blanks(pad(8, net));
        b.text("/");
        b.blanks(pad(5, p.price));
    }
    b.text(p.price);
    b.line(",- Kc");
}

void serviceRows(Builder& b, const CatalogueItem& s) {
    b.line(s.itemName);
    b.check();
    b.text(" " + s.materialPolicy);
    // With the space in front, the material text begins after 45 characters, the same place as the
    // "Material" heading.
    b.blanks(pad(44, s.materialPolicy));
    if (s.hasOwnMaterial())
        b.line(s.ownMaterialName + " (" + s.ownMaterialPrice + ",- Kc)");
    else
        b.line(s.materialKind);
    if (s.isPerUnit()) {
        b.check();
        std::string e = s.price + ",- Kc / " + s.unitCount + s.unitName;
        b.text("   " + s.priceBasis + ":");
        // The count can go below zero when the unit text is long; no blanks are then written, and
        // the text follows the label directly.
        b.blanks(60 - static_cast<int>(s.price.size()) - static_cast<int>(e.size()));
        b.line(e);
    } else {
        b.text("   " + s.priceBasis + ":");
        b.blanks(pad(50, s.price));
        b.text(s.price);
        b.line(",- Kc");
    }
}

}  // namespace

PriceListDocument buildPriceList(PriceListTarget target, const FirmSettings& settings,
                                 const std::vector<CatalogueEntry>& catalogue, const DateTime& today) {
    Builder b(target);

    // Heading and firm details.
    b.check();
    b.blanks(23);
    b.doubleStrikeOn();
    b.check();
    b.line(std::string(kPriceListHeading));
    b.check();
    b.doubleStrikeOff();
    b.rule('*');
    for (const std::string& l : firmLines(settings)) {
        b.check();
        b.line(l);
    }
    b.check();
    b.rule('*');
    b.condensedLine("       Cenik je platny od: " + todayText(today));

    // Products.
    b.rule('*');
    b.condensedLine("   Nabidka produktu:");
    // Six characters and 30 blanks put "Typ" after 36, where productRow writes the licence.
    b.text(" Nazev");
    b.blanks(30);
    b.text("Typ");
    b.blanks(8);
    b.text("Pocet CD");
    if (b.printer()) {
        b.blanks(17);
        b.line("Cena");
    } else {
        b.blanks(8);
        b.line("Cena / s DPH 22%");
    }
    b.rule('-');
    for (const CatalogueEntry& e : catalogue) {
        // The check comes before the test, so it is also issued for entries this section skips. An
        // entry that holds no item is passed over here and again under services.
        b.check();
        if (e && e->isProduct())
            productRow(b, *e);
    }

    // Services.
    b.check();
    b.emptyLine();
    b.condensedLine("   Nabidka sluzeb:");
    // These 18 characters and 27 blanks make the 45 that serviceRows puts before the material
    // text.
    b.text(" Nazev + Informace");
    b.blanks(27);
    b.text("Material");
    b.blanks(19);
    b.line("Cena");
    b.check();
    b.rule('-');
    b.check();
    // A second pass over the same entries picks out the services, so both sections keep the
    // catalogue's order.
    for (const CatalogueEntry& e : catalogue) {
        b.check();
        if (e && e->isService())
            serviceRows(b, *e);
    }

    // Fees, discounts and warranties.
    b.check();
    b.emptyLine();
    b.condensedLine("   Cenik ukonu, materialu a slev:");
    // " Nazev" with 44 blanks makes 50 and "Polozka" with 13 makes 20, the two widths used for the
    // fee rows below.
    b.text(" Nazev");
    b.blanks(44);
    b.text("Polozka");
    b.blanks(13);
    b.line("Mnozstvi");
    b.check();
    b.rule('-');
    for (const FeeRow& r : feeRows(settings)) {
        b.check();
        b.text(r.label);
        b.blanks(pad(50, r.label));
        b.text(r.item);
        b.blanks(pad(20, r.item));
        b.line(r.value);
    }
    b.check();
    // In the file this call would add an empty line at the end, so it is kept to the printer.
    if (b.printer())
        b.emptyLine();  // the closing line feed
    return b.take();
}

void writeRepeat(std::string& out, int count, char ch) {
    // The guard must come before the cast, since a negative count would turn into a huge unsigned
    // length.
    if (count > 0)
        out.append(static_cast<std::size_t>(count), ch);
}

std::string documentText(const PriceListDocument& document) {
    std::string out;
    for (const DocumentPiece& p : document) {
        switch (p.kind) {
        case Kind::Text: out += p.text; break;
        case Kind::Line:
            out += p.text;
            out += "\r\n";
            break;
        case Kind::Repeat: writeRepeat(out, p.count, p.ch); break;
        // A document built for the printer would lose the line ends after its rules here, because
        // they are LineFeed pieces. Text output therefore needs a document built for the File
        // target.
        default: break;  // print modes, line feeds and checks belong to the printout
        }
    }
    return out;
}

}  // namespace fakturace
