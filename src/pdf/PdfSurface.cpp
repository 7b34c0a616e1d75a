#include "pdf/PdfSurface.h"

#include <cairo-pdf.h>

namespace fakturace {

namespace {

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        return CAIRO_STATUS_NO_MEMORY;  // nothing may be thrown through cairo
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<std::string> drawPdf(double width, double height, const PdfInfo& info, std::size_t pageCount,
                                   const std::function<void(cairo_t*, std::size_t)>& drawPage) {
    std::string pdf;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendToString, &pdf, width, height);
    if (!info.title.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
    if (!info.creator.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
    if (!info.date.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, info.date.c_str());
    cairo_t* cr = cairo_create(surface);
    for (std::size_t k = 0; k < pageCount; ++k) {
        drawPage(cr, k);
        cairo_show_page(cr);
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
            break;
    }
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!drawn || !finished)
        return std::nullopt;
    return pdf;
}

}  // namespace fakturace
