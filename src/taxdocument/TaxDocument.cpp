#include "taxdocument/TaxDocument.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <atomic>
#include <iterator>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Cp437.h"
#include "invoices/Payment.h"
#include "pdf/PdfSurface.h"
#include "platform/Files.h"
#include "taxdocument/QrCode.h"

namespace fakturace {

namespace {

// --- page geometry (points, from the top left corner) -----------------------

constexpr double kMm = 72.0 / 25.4;
constexpr double kPageWidth = 595.276;  // A4
constexpr double kPageHeight = 841.890;
constexpr double kMargin = 15 * kMm;
constexpr double kLeft = kMargin;
constexpr double kWidth = kPageWidth - 2 * kMargin;
constexpr double kRight = kLeft + kWidth;
constexpr double kBottom = kPageHeight - kMargin;  // the content ends here; the footer lies below
constexpr double kPad = 8;                         // inside a box

// The QR code with its quiet zone takes about this much; a module is never
// smaller than half a millimetre.
constexpr double kQrSide = 34 * kMm;
constexpr double kQrSmallestModule = 0.5 * kMm;
constexpr int kQuietZone = 4;

struct Color {
    double r, g, b;
};
constexpr Color kInk{0.10, 0.10, 0.11};
constexpr Color kMuted{0.38, 0.39, 0.42};
constexpr Color kAccent{0.12, 0.23, 0.36};
constexpr Color kRule{0.76, 0.78, 0.80};
constexpr Color kShade{0.92, 0.93, 0.95};
constexpr Color kWhite{1, 1, 1};
constexpr Color kBlack{0, 0, 0};

enum class Face { regular, bold };

// --- fonts ------------------------------------------------------------------

constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/dejavu/";

cairo_user_data_key_t faceKey;

// The font files' bytes, read once; each thread makes its faces from them.
struct FontFiles {
    std::string regular;
    std::string bold;
};

// Read through the file layer; a missing file reads as empty (cairo then
// looks the font up by name).
std::string fileBytes(const char* name) { return readFile(std::string(kFontDirectory) + name).value_or(""); }

// Never freed: cairo may keep a face of them in its caches to the end.
const FontFiles& fontFiles() {
    static const FontFiles* files = new FontFiles{fileBytes("DejaVuSans.ttf"), fileBytes("DejaVuSans-Bold.ttf")};
    return *files;
}

// One FreeType library for the process; making and dropping its faces is
// serialised, as FreeType asks of a library shared by threads.
std::mutex& freetypeMutex() {
    static auto* m = new std::mutex;  // used by cairo's last drop of a face, also at exit
    return *m;
}

FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
    }();
    return library;
}

// DejaVu Sans from its files, so that no other font can stand in for it;
// cairo's lookup by name when a file is missing.
cairo_font_face_t* loadFace(const std::string& bytes, bool bold) {
    FT_Face face = nullptr;
    std::unique_lock lock(freetypeMutex());
    if (freetype() && !bytes.empty() &&
        FT_New_Memory_Face(freetype(), reinterpret_cast<const FT_Byte*>(bytes.data()),
                           static_cast<FT_Long>(bytes.size()), 0, &face) == 0) {
        lock.unlock();
        cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
        if (cairo_font_face_set_user_data(cf, &faceKey, face, [](void* f) {
                const std::lock_guard done(freetypeMutex());
                FT_Done_Face(static_cast<FT_Face>(f));
            }) == CAIRO_STATUS_SUCCESS)
            return cf;
        cairo_font_face_destroy(cf);
        lock.lock();
        FT_Done_Face(face);
    }
    return cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                      bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

// A set of fonts: two faces of their own and every size of them used so
// far, held to the end of the process (also the unscaled ones the PDF
// surface makes of a face for its subsets), so that cairo never drops one
// from its caches while a thread uses it.
class SansFonts {
public:
    SansFonts() : faces_{loadFace(fontFiles().regular, false), loadFace(fontFiles().bold, true)} {
        cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
        for (cairo_font_face_t* face : faces_)
            fonts_.push_back({face, 1.0, scaledFont(face, 1.0)});
    }
    SansFonts(const SansFonts&) = delete;
    SansFonts& operator=(const SansFonts&) = delete;

    cairo_scaled_font_t* get(Face face, double size) {
        cairo_font_face_t* wanted = faces_[face == Face::bold ? 1 : 0];
        const std::lock_guard lock(mutex_);
        for (const Sized& f : fonts_)
            if (f.face == wanted && f.size == size)
                return f.font;
        fonts_.push_back({wanted, size, scaledFont(wanted, size)});
        return fonts_.back().font;
    }

private:
    struct Sized {
        cairo_font_face_t* face;
        double size;
        cairo_scaled_font_t* font;
    };

    cairo_scaled_font_t* scaledFont(cairo_font_face_t* face, double size) const {
        cairo_matrix_t matrix;
        cairo_matrix_t identity;
        cairo_matrix_init_scale(&matrix, size, size);
        cairo_matrix_init_identity(&identity);
        return cairo_scaled_font_create(face, &matrix, &identity, options_);
    }

    std::array<cairo_font_face_t*, 2> faces_;
    cairo_font_options_t* options_ = cairo_font_options_create();
    std::mutex mutex_;
    std::vector<Sized> fonts_;
};

// cairo locks a font while it reads its glyphs, so threads that share one
// wait for each other; but cairo 1.16 keeps the glyphs of all fonts in one
// cache of 512 pages, and when that is full it drops pages of other fonts in
// a way that can deadlock two threads. So a few sets of fonts, each shared
// by every kFontSets-th thread: far fewer waits than one set, and far fewer
// glyph pages than the cache holds.
constexpr unsigned kFontSets = 4;

cairo_scaled_font_t* sansFont(Face face, double size) {
    static auto* sets = new std::array<SansFonts, kFontSets>;  // cairo may use them up to the exit
    static std::atomic<unsigned> threads{0};
    thread_local const unsigned set = threads++ % kFontSets;
    return (*sets)[set].get(face, size);
}

// --- what a page holds --------------------------------------------------------

struct TextOp {
    double x = 0;
    double baseline = 0;
    Face face = Face::regular;
    double size = 0;
    Color color = kInk;
    std::string text;  // UTF-8
};

struct BoxOp {
    double x = 0, y = 0, w = 0, h = 0;
    bool filled = true;  // else a frame
    Color color = kRule;
};

struct Page {
    std::vector<BoxOp> boxes;
    std::vector<std::array<double, 4>> modules;  // the QR code's dark modules: x, y, w, h
    std::vector<TextOp> texts;
};

// --- measuring and wrapping -----------------------------------------------------

class Typesetter {
public:
    double width(Face face, double size, const std::string& text) const {
        if (text.empty())
            return 0;
        cairo_text_extents_t e;
        cairo_scaled_font_text_extents(sansFont(face, size), text.c_str(), &e);
        return e.x_advance;
    }

    // The text in lines no wider than `width`, broken at blanks; a word
    // wider than a line is broken between its characters. At least one line.
    std::vector<std::string> wrap(Face face, double size, const std::string& text, double width) const {
        std::vector<std::string> lines;
        std::string line;
        double lineWidth = 0;
        bool started = false;
        const double space = this->width(face, size, " ");
        std::size_t from = 0;
        while (from <= text.size()) {
            std::size_t blank = text.find(' ', from);
            if (blank == std::string::npos)
                blank = text.size();
            std::string word = text.substr(from, blank - from);
            from = blank + 1;
            const double w = this->width(face, size, word);
            if (started && lineWidth + space + w <= width) {
                line += ' ';
                line += word;
                lineWidth += space + w;
                continue;
            }
            if (started)
                lines.push_back(std::move(line));
            started = true;
            line.clear();
            lineWidth = 0;
            if (w <= width) {
                line = std::move(word);
                lineWidth = w;
                continue;
            }
            breakWord(face, size, word, width, lines, line, lineWidth);
        }
        lines.push_back(std::move(line));
        return lines;
    }

private:
    // A word too wide for a line, cut between characters: the full pieces go
    // to `lines`, the last one stays in `line`.
    void breakWord(Face face, double size, const std::string& word, double width, std::vector<std::string>& lines,
                   std::string& line, double& lineWidth) const {
        std::size_t i = 0;
        while (i < word.size()) {
            std::size_t length = 1;
            const auto lead = static_cast<unsigned char>(word[i]);
            if (lead >= 0xF0)
                length = 4;
            else if (lead >= 0xE0)
                length = 3;
            else if (lead >= 0xC0)
                length = 2;
            std::string character = word.substr(i, length);
            i += length;
            const double w = this->width(face, size, character);
            if (!line.empty() && lineWidth + w > width) {
                lines.push_back(std::move(line));
                line.clear();
                lineWidth = 0;
            }
            line += character;
            lineWidth += w;
        }
    }
};

// --- the document's texts ---------------------------------------------------------

// Data as the screen shows it.
std::string shown(std::string_view stored) { return utf8FromCp437(stored); }

std::string money(std::int64_t hellers) { return hellerText(hellers, ',') + " Kč"; }

std::string joined(const std::string& a, const std::string& b) {
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return a + " " + b;
}

struct Entry {
    std::string label;  // shown before the value, may be empty
    std::string value;  // UTF-8
    Face face = Face::regular;
};

// The entries of a block, without those whose value is empty.
std::vector<Entry> present(std::vector<Entry> entries) {
    std::erase_if(entries, [](const Entry& e) { return e.value.empty(); });
    return entries;
}

struct Document {
    const FirmSettings& settings;
    const PricedInvoice& priced;
    const TaxFigures& figures;
    std::string number;  // the document's number, UTF-8
    std::optional<std::string> iban;
    std::optional<std::string> symbol;
    std::optional<QrCode> qr;
};

// --- the pages ------------------------------------------------------------------

// Columns of the line table: left edge and width.
struct Column {
    const char* heading;
    double width;
    bool right;  // numbers are set to the right edge
};
constexpr std::array<Column, 7> kColumns = {{{"Název", 0, false},
                                             {"Množství", 58, true},
                                             {"Cena za MJ bez DPH", 64, true},
                                             {"Sazba", 36, true},
                                             {"Základ", 66, true},
                                             {"DPH", 60, true},
                                             {"Celkem", 68, true}}};

constexpr double kCellPad = 4;
constexpr double kBodySize = 8.5;
constexpr double kBodyLeading = 11;
constexpr double kHeadSize = 7.5;
constexpr double kHeadLeading = 9;

class Composer {
public:
    explicit Composer(const Document& invoice) : invoice_(invoice) {
        double fixed = 0;
        for (const Column& c : kColumns)
            fixed += c.width;
        double x = kLeft;
        for (std::size_t i = 0; i < kColumns.size(); ++i) {
            left_[i] = x;
            width_[i] = i == 0 ? kWidth - fixed : kColumns[i].width;
            x += width_[i];
        }
    }

    std::vector<Page> compose() {
        pages_.emplace_back();
        title();
        parties();
        terms();
        payment();
        lines();
        summary();
        return std::move(pages_);
    }

private:
    Page& page() { return pages_.back(); }

    void text(double x, double baseline, Face face, double size, Color color, std::string s) {
        page().texts.push_back(TextOp{x, baseline, face, size, color, std::move(s)});
    }
    void textRight(double right, double baseline, Face face, double size, Color color, std::string s) {
        double w = type_.width(face, size, s);
        text(right - w, baseline, face, size, color, std::move(s));
    }
    void fill(double x, double y, double w, double h, Color color) {
        page().boxes.push_back(BoxOp{x, y, w, h, true, color});
    }
    void frame(double x, double y, double w, double h) { page().boxes.push_back(BoxOp{x, y, w, h, false, kRule}); }

    void title() {
        std::string t = "Faktura – daňový doklad č. " + invoice_.number;
        double baseline = kMargin + 14;
        for (std::string& line : type_.wrap(Face::bold, 16, t, kWidth)) {
            text(kLeft, baseline, Face::bold, 16, kAccent, std::move(line));
            baseline += 20;
        }
        y_ = baseline - 20 + 8;
        fill(kLeft, y_, kWidth, 1.2, kAccent);
        y_ += 12;
    }

    // A heading and its entries in a column `width` wide from `top`; the
    // value of an entry with a label is set after the label and wraps under
    // itself. Returns the height.
    double block(double x, double top, double width, const char* heading, const std::vector<Entry>& entries) {
        double baseline = top + kPad + 7;
        text(x + kPad, baseline, Face::bold, 7.5, kMuted, heading);
        baseline += 14;
        const double inner = width - 2 * kPad;
        for (const Entry& e : entries) {
            double indent = 0;
            if (!e.label.empty()) {
                std::string label = e.label + " ";
                text(x + kPad, baseline, Face::regular, 8.5, kMuted, label);
                indent = type_.width(Face::regular, 8.5, label);
            }
            double size = e.face == Face::bold ? 10 : 9;
            for (std::string& line : type_.wrap(e.face, size, e.value, inner - indent)) {
                text(x + kPad + indent, baseline, e.face, size, kInk, std::move(line));
                baseline += 12.5;
            }
        }
        return baseline - 12.5 + kPad + 4 - top;
    }

    void parties() {
        const FirmSettings& f = invoice_.settings;
        const InvoiceHeader& h = invoice_.priced.header;
        std::vector<Entry> supplier = present({{"", shown(f.FIRMANAZEV), Face::bold},
                                               {"", shown(f.FIRMAODNOZ)},
                                               {"", shown(f.FIRMAADRESA)},
                                               {"", shown(f.FIRMAPSC)},
                                               {"IČO:", shown(f.FIRMAICO)},
                                               {"DIČ:", shown(f.FIRMADIC)},
                                               {"Tel.:", shown(f.FIRMATEL)},
                                               {"Mobil:", shown(f.FIRMAMOBIL)},
                                               {"Sekretariát:", shown(f.FIRMASEKRETARKA)}});
        std::vector<Entry> customer = present({{"", shown(h.customerName), Face::bold},
                                               {"", shown(joined(h.street, h.houseNumber))},
                                               {"", shown(joined(h.postCode, h.city))},
                                               {"IČO:", shown(h.customerIco)},
                                               {"DIČ:", shown(h.customerDic)},
                                               {"Tel.:", shown(h.phone)},
                                               {"E-mail:", shown(h.email)}});
        const double gap = 12;
        const double w = (kWidth - gap) / 2;
        const double top = y_;
        double height = std::max(block(kLeft, top, w, "Dodavatel", supplier),
                                 block(kLeft + w + gap, top, w, "Odběratel", customer));
        frame(kLeft, top, w, height);
        frame(kLeft + w + gap, top, w, height);
        y_ = top + height + 10;
    }

    // A cell of the terms: a small label with its value below.
    double cell(double x, double top, double width, const char* label, const std::string& value) {
        double baseline = top + kPad + 6;
        for (std::string& line : type_.wrap(Face::regular, 7, label, width - 2 * kPad)) {
            text(x + kPad, baseline, Face::regular, 7, kMuted, std::move(line));
            baseline += 9;
        }
        baseline += 3;
        for (std::string& line : type_.wrap(Face::bold, 9.5, value, width - 2 * kPad)) {
            text(x + kPad, baseline, Face::bold, 9.5, kInk, std::move(line));
            baseline += 12.5;
        }
        return baseline - 12.5 + kPad - top;
    }

    void terms() {
        const InvoiceHeader& h = invoice_.priced.header;
        const std::string issued = czechDateText(invoice_.figures.issued);
        const double third = kWidth / 3;
        double top = y_;
        double first = std::max({cell(kLeft, top, third, "Datum vystavení", issued),
                                 cell(kLeft + third, top, third, "Datum uskutečnění zdanitelného plnění", issued),
                                 cell(kLeft + 2 * third, top, third, "Datum splatnosti", shown(h.dueDate))});
        double second = std::max(cell(kLeft, top + first, 2 * third, "Forma úhrady", shown(h.payment)),
                                 cell(kLeft + 2 * third, top + first, third, "Způsob dodání", shown(h.delivery)));
        fill(kLeft, top, kWidth, first + second, kShade);
        fill(kLeft, top + first, kWidth, 0.6, kWhite);
        fill(kLeft + third, top, 0.6, first, kWhite);
        fill(kLeft + 2 * third, top, 0.6, first + second, kWhite);
        y_ = top + first + second + 10;
    }

    void payment() {
        const FirmSettings& f = invoice_.settings;
        std::vector<Entry> rows = present({{"Bankovní spojení", shown(f.FIRMABANKA)},
                                           {"Číslo účtu", shown(f.FIRMAUCET)},
                                           {"IBAN", invoice_.iban.value_or("")},
                                           {"Variabilní symbol", invoice_.symbol.value_or("")}});
        const QrCode* qr = invoice_.qr ? &*invoice_.qr : nullptr;
        if (rows.empty() && !qr)
            return;
        const double top = y_;
        double labelWidth = 0;
        for (const Entry& e : rows)
            labelWidth = std::max(labelWidth, type_.width(Face::regular, 8.5, e.label));
        labelWidth += 12;
        const double qrArea = qr ? qrSide(*qr) + kPad : 0;
        const double valueWidth = kWidth - 2 * kPad - labelWidth - qrArea;
        double baseline = top + kPad + 10;
        for (const Entry& e : rows) {
            text(kLeft + kPad, baseline, Face::regular, 8.5, kMuted, e.label);
            for (std::string& line : type_.wrap(Face::bold, 9.5, e.value, valueWidth)) {
                text(kLeft + kPad + labelWidth, baseline, Face::bold, 9.5, kInk, std::move(line));
                baseline += 13;
            }
            baseline += 2;
        }
        double height = baseline - 15 + kPad + 4 - top;
        if (qr)
            height = std::max(height, kPad + drawQr(*qr, kRight - kPad, top + kPad) + 2);
        frame(kLeft, top, kWidth, height);
        y_ = top + height + 14;
    }

    static double qrModule(const QrCode& qr) {
        return std::max(kQrSmallestModule, kQrSide / (qr.size + 2 * kQuietZone));
    }
    static double qrSide(const QrCode& qr) { return qrModule(qr) * (qr.size + 2 * kQuietZone); }

    // The code with its quiet zone, its right edge at `right`, under its
    // label; each run of dark modules in a row is one filled rectangle.
    // Returns the height taken.
    double drawQr(const QrCode& qr, double right, double top) {
        const double module = qrModule(qr);
        const double side = qrSide(qr);
        const double left = right - side;
        text(left + (side - type_.width(Face::bold, 8, "QR Platba")) / 2, top + 7, Face::bold, 8, kAccent,
             "QR Platba");
        const double codeTop = top + 10;  // below the label's descenders: the quiet zone stays clear
        for (int y = 0; y < qr.size; ++y) {
            int x = 0;
            while (x < qr.size) {
                if (!qr.at(x, y)) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < qr.size && qr.at(end, y))
                    ++end;
                page().modules.push_back({left + (kQuietZone + x) * module, codeTop + (kQuietZone + y) * module,
                                          (end - x) * module, module});
                x = end;
            }
        }
        return 10 + side;
    }

    // --- the line table ---

    void tableHeading() {
        std::array<std::vector<std::string>, kColumns.size()> cells;
        std::size_t lines = 1;
        for (std::size_t i = 0; i < kColumns.size(); ++i) {
            cells[i] = type_.wrap(Face::bold, kHeadSize, kColumns[i].heading, width_[i] - 2 * kCellPad);
            lines = std::max(lines, cells[i].size());
        }
        const double height = static_cast<double>(lines) * kHeadLeading + 8;
        fill(kLeft, y_, kWidth, height, kShade);
        for (std::size_t i = 0; i < kColumns.size(); ++i) {
            double baseline = y_ + 4 + 7;
            for (std::string& line : cells[i]) {
                if (kColumns[i].right)
                    textRight(left_[i] + width_[i] - kCellPad, baseline, Face::bold, kHeadSize, kMuted,
                              std::move(line));
                else
                    text(left_[i] + kCellPad, baseline, Face::bold, kHeadSize, kMuted, std::move(line));
                baseline += kHeadLeading;
            }
        }
        y_ += height;
    }

    void continuation(bool withHeading) {
        pages_.emplace_back();
        text(kLeft, kMargin + 10, Face::bold, 10, kAccent, "Faktura – daňový doklad č. " + invoice_.number);
        fill(kLeft, kMargin + 16, kWidth, 0.8, kAccent);
        y_ = kMargin + 26;
        if (withHeading)
            tableHeading();
    }

    void lines() {
        // The heading and at least one line of the table stay together.
        if (y_ + 3 * kHeadLeading + 8 + kBodyLeading + 8 > kBottom)
            continuation(false);
        tableHeading();
        for (const DocumentLine& line : invoice_.figures.lines)
            row(line);
    }

    void row(const DocumentLine& line) {
        std::array<std::vector<std::string>, kColumns.size()> cells;
        const std::string unit = shown(line.unit);
        std::string quantity = std::to_string(line.quantity);
        if (!unit.empty())
            quantity += " " + unit;
        const std::array<std::string, kColumns.size()> values = {shown(line.name),
                                                                 quantity,
                                                                 hellerText(line.unitPrice, ','),
                                                                 std::to_string(line.rate) + " %",
                                                                 hellerText(line.base, ','),
                                                                 hellerText(line.vat, ','),
                                                                 hellerText(line.gross, ',')};
        std::size_t count = 1;
        for (std::size_t i = 0; i < kColumns.size(); ++i) {
            cells[i] = type_.wrap(Face::regular, kBodySize, values[i], width_[i] - 2 * kCellPad);
            count = std::max(count, cells[i].size());
        }
        // A row taller than the room left goes on; one taller than a whole
        // page is continued line by line.
        std::size_t done = 0;
        while (done < count) {
            std::size_t room = static_cast<std::size_t>(std::max(0.0, (kBottom - y_ - 6) / kBodyLeading));
            if (room == 0 || (done == 0 && room < count &&
                              static_cast<double>(count) * kBodyLeading + 6 <= kBottom - kMargin - 60)) {
                continuation(true);
                continue;
            }
            std::size_t take = std::min(room, count - done);
            double baseline = y_ + 3 + 8;
            for (std::size_t k = done; k < done + take; ++k, baseline += kBodyLeading)
                for (std::size_t i = 0; i < kColumns.size(); ++i) {
                    if (k >= cells[i].size())
                        continue;
                    if (i == 1 && k == 0 && !unit.empty() && cells[i].size() == 1)
                        quantityAndUnit(baseline, std::to_string(line.quantity), unit);
                    else if (kColumns[i].right)
                        textRight(left_[i] + width_[i] - kCellPad, baseline, Face::regular, kBodySize, kInk,
                                  cells[i][k]);
                    else
                        text(left_[i] + kCellPad, baseline, Face::regular, kBodySize, kInk, cells[i][k]);
                }
            y_ += static_cast<double>(take) * kBodyLeading + 6;
            done += take;
            fill(kLeft, y_ - 0.25, kWidth, 0.5, kRule);
        }
    }

    // The quantity and its unit, a little more than a blank apart, so that
    // text extraction keeps them two words even for a unit as narrow as "x".
    void quantityAndUnit(double baseline, const std::string& quantity, const std::string& unit) {
        const double right = left_[1] + width_[1] - kCellPad;
        const double unitWidth = type_.width(Face::regular, kBodySize, unit);
        text(right - unitWidth, baseline, Face::regular, kBodySize, kInk, unit);
        textRight(right - unitWidth - kBodySize * 0.45, baseline, Face::regular, kBodySize, kInk, quantity);
    }

    // --- the recapitulation and the amount due ---

    void summary() {
        const TaxFigures& t = invoice_.figures;
        const double rowHeight = 15;
        const double height = 18 + rowHeight * static_cast<double>(t.recap.size() + 2) + 14 + 30;
        if (y_ + 14 + height > kBottom)
            continuation(false);
        y_ += 14;
        const double width = 330;
        const double left = kRight - width;
        const std::array<double, 4> right = {left + 70, left + 160, left + 240, kRight - kCellPad};
        text(left, y_ + 10, Face::bold, 10, kAccent, "Rekapitulace DPH");
        y_ += 18;
        fill(left, y_, width, rowHeight, kShade);
        const std::array<const char*, 4> headings = {"Sazba", "Základ", "DPH", "Celkem"};
        text(left + kCellPad, y_ + 10.5, Face::bold, kHeadSize, kMuted, headings[0]);
        for (std::size_t i = 1; i < headings.size(); ++i)
            textRight(right[i], y_ + 10.5, Face::bold, kHeadSize, kMuted, headings[i]);
        y_ += rowHeight;
        auto amounts = [&](const std::string& label, std::int64_t base, std::int64_t vat, std::int64_t gross,
                           Face face) {
            text(left + kCellPad, y_ + 10.5, face, kBodySize, kInk, label);
            textRight(right[1], y_ + 10.5, face, kBodySize, kInk, money(base));
            textRight(right[2], y_ + 10.5, face, kBodySize, kInk, money(vat));
            textRight(right[3], y_ + 10.5, face, kBodySize, kInk, money(gross));
            y_ += rowHeight;
        };
        for (const VatRow& r : t.recap) {
            amounts(std::to_string(r.rate) + " %", r.base, r.vat, r.gross, Face::regular);
            fill(left, y_ - 0.25, width, 0.5, kRule);
        }
        fill(left, y_ - 0.5, width, 1, kInk);
        amounts("Celkem", t.base, t.vat, t.gross, Face::bold);

        y_ += 14;
        fill(kLeft, y_, kWidth, 30, kAccent);
        text(kLeft + 10, y_ + 19.5, Face::bold, 12, kWhite, "Celkem k úhradě");
        textRight(kRight - 10, y_ + 20, Face::bold, 15, kWhite, money(t.gross));
        y_ += 30;
    }

    Typesetter type_;
    const Document& invoice_;
    std::vector<Page> pages_;
    double y_ = kMargin;
    std::array<double, kColumns.size()> left_{};
    std::array<double, kColumns.size()> width_{};
};

// --- drawing ------------------------------------------------------------------

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void drawPage(cairo_t* cr, const Page& page, const std::string& footer) {
    for (const BoxOp& b : page.boxes) {
        setColor(cr, b.color);
        if (b.filled) {
            cairo_rectangle(cr, b.x, b.y, b.w, b.h);
            cairo_fill(cr);
        } else {
            cairo_set_line_width(cr, 0.7);
            cairo_rectangle(cr, b.x, b.y, b.w, b.h);
            cairo_stroke(cr);
        }
    }
    if (!page.modules.empty()) {
        setColor(cr, kBlack);
        for (const auto& m : page.modules)
            cairo_rectangle(cr, m[0], m[1], m[2], m[3]);
        cairo_fill(cr);
    }
    for (const TextOp& t : page.texts) {
        if (t.text.empty())
            continue;
        cairo_set_scaled_font(cr, sansFont(t.face, t.size));
        setColor(cr, t.color);
        cairo_move_to(cr, t.x, t.baseline);
        cairo_show_text(cr, t.text.c_str());
    }
    cairo_scaled_font_t* font = sansFont(Face::regular, 7.5);
    cairo_set_scaled_font(cr, font);
    cairo_text_extents_t e;
    cairo_scaled_font_text_extents(font, footer.c_str(), &e);
    setColor(cr, kRule);
    cairo_rectangle(cr, kLeft, kBottom + 6, kWidth, 0.5);
    cairo_fill(cr);
    setColor(cr, kMuted);
    cairo_move_to(cr, kRight - e.x_advance, kBottom + 17);
    cairo_show_text(cr, footer.c_str());
}

}  // namespace

std::optional<std::string> taxDocumentQrText(const FirmSettings& settings, const PricedInvoice& invoice,
                                             const TaxFigures& figures, std::int32_t number, int year) {
    if (!isBankTransfer(invoice.header.payment))
        return std::nullopt;
    std::optional<std::string> iban = czechIban(settings.FIRMAUCET);
    if (!iban)
        return std::nullopt;
    const std::string& ref = invoice.header.receiptRef;
    return qrPlatbaText(*iban, figures.gross, variableSymbol(ref, year, number), documentNumber(ref, number, year));
}

std::optional<std::string> taxDocumentPdf(const FirmSettings& settings, const PricedInvoice& invoice,
                                          const TaxFigures& figures, std::int32_t number, int year) {
    const std::string& ref = invoice.header.receiptRef;
    Document document{settings,
                      invoice,
                      figures,
                      shown(documentNumber(ref, number, year)),
                      czechIban(settings.FIRMAUCET),
                      variableSymbol(ref, year, number),
                      std::nullopt};
    if (std::optional<std::string> qrText = taxDocumentQrText(settings, invoice, figures, number, year)) {
        document.qr = qrCode(*qrText);
        if (!document.qr)
            return std::nullopt;
    }

    PdfInfo info;
    info.title = "Faktura – daňový doklad č. " + document.number;
    // Dated by the invoice rather than the clock, so that exporting an
    // unchanged invoice again gives the same file.
    info.date = isoDateText(figures.issued) + "T00:00:00";
    const std::vector<Page> pages = Composer(document).compose();
    return drawPdf(kPageWidth, kPageHeight, info, pages.size(), [&](cairo_t* cr, std::size_t k) {
        drawPage(cr, pages[k], "Strana " + std::to_string(k + 1) + "/" + std::to_string(pages.size()));
    });
}

}  // namespace fakturace
