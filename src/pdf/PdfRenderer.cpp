#include "pdf/PdfRenderer.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Cp437.h"
#include "escp/Escp.h"
#include "pdf/PdfSurface.h"

namespace fakturace {

namespace {

constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/dejavu/";

cairo_user_data_key_t faceKey;

// One face of DejaVu Sans Mono, loaded once from its file so no other font can
// stand in for it; when the file is missing, cairo's own lookup by name.
cairo_font_face_t* monoFace(bool bold) {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
    }();
    auto load = [](bool b) -> cairo_font_face_t* {
        std::string path = std::string(kFontDirectory) + (b ? "DejaVuSansMono-Bold.ttf" : "DejaVuSansMono.ttf");
        FT_Face face = nullptr;
        if (library && FT_New_Face(library, path.c_str(), 0, &face) == 0) {
            cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
            if (cairo_font_face_set_user_data(cf, &faceKey, face, [](void* f) {
                    FT_Done_Face(static_cast<FT_Face>(f));
                }) == CAIRO_STATUS_SUCCESS)
                return cf;
            cairo_font_face_destroy(cf);
            FT_Done_Face(face);
        }
        return cairo_toy_font_face_create("DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                                          b ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    };
    static cairo_font_face_t* regular = load(false);
    static cairo_font_face_t* boldFace = load(true);
    return bold ? boldFace : regular;
}

constexpr double kPointsPerUnit = 72.0 / kEscpUnitsPerInch;
constexpr double kLineHeight = 72.0 / kEscpLinesPerInch;  // also the font size
constexpr double kBaseline = 0.78;                        // of a line, from its top

// Advance of one character of the face, in ems.
double advanceEm(cairo_t* cr, bool bold) {
    cairo_set_font_face(cr, monoFace(bold));
    cairo_set_font_size(cr, 1000.0);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "0", &e);
    return e.x_advance > 0 ? e.x_advance / 1000.0 : 0.6;
}

void drawRun(cairo_t* cr, const EscpRun& run, double scale, double advance) {
    const double cell = run.cellWidth * kPointsPerUnit * scale;
    const double left = kPageMargin + static_cast<double>(run.x) * kPointsPerUnit * scale;
    const double baseline = kPageMargin + (static_cast<double>(run.line) + kBaseline) * kLineHeight * scale;

    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, cell / advance, kLineHeight * scale);
    cairo_set_font_face(cr, monoFace(run.bold));
    cairo_set_font_matrix(cr, &m);

    // A run holds printable bytes only, so its characters are those the
    // screen shows for them.
    const std::string utf8 = utf8FromCp437(run.text);

    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    cairo_glyph_t* glyphs = nullptr;
    int glyphCount = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    cairo_status_t status =
        cairo_scaled_font_text_to_glyphs(font, left, baseline, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                         &glyphCount, &clusters, &clusterCount, &flags);
    if (status == CAIRO_STATUS_SUCCESS) {
        // One glyph per character in a monospaced face; each is put at its
        // column exactly, so nothing drifts over a long line.
        if (glyphCount == static_cast<int>(run.text.size()))
            for (int i = 0; i < glyphCount; ++i) {
                glyphs[i].x = left + i * cell;
                glyphs[i].y = baseline;
            }
        cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyphCount, clusters,
                               clusterCount, flags);
    }
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
}

}  // namespace

PdfLayout pdfLayout(long long width) {
    PdfLayout layout;
    const double available = kA4Width - 2 * kPageMargin;
    const double needed = static_cast<double>(width) * kPointsPerUnit;
    if (needed > available)
        layout.scale = available / needed;
    const double lines = (kA4Height - 2 * kPageMargin) / (kLineHeight * layout.scale);
    layout.linesPerPage = std::max<long long>(1, static_cast<long long>(std::floor(lines + 1e-9)));
    return layout;
}

std::optional<std::string> renderPdf(std::string_view escp, const PdfInfo& info) {
    const EscpDocument document = interpretEscp(escp);
    const PdfLayout layout = pdfLayout(document.width);
    const std::vector<EscpSheet> pages = paginate(document, layout.linesPerPage);

    double advance[2] = {0, 0};
    return drawPdf(kA4Width, kA4Height, info, pages.size(), [&](cairo_t* cr, std::size_t k) {
        if (k == 0) {
            advance[0] = advanceEm(cr, false);
            advance[1] = advanceEm(cr, true);
            cairo_set_source_rgb(cr, 0, 0, 0);
        }
        for (const EscpRun& run : pages[k].runs)
            drawRun(cr, run, layout.scale, advance[run.bold ? 1 : 0]);
    });
}

}  // namespace fakturace
