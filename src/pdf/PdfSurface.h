#pragma once
// A PDF made in memory through cairo: the surface with the document's
// metadata, the pages drawn one after another, and the finished file's bytes.
// The printouts' renderer and the tax document both draw through it.

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "pdf/PdfRenderer.h"

namespace fakturace {

// Draws `pageCount` pages of `width` x `height` points, page k by
// `drawPage(cr, k)`, each ended by a page break. The file's bytes, or
// nothing when cairo fails at any point (the drawing stops at the first page
// that fails).
std::optional<std::string> drawPdf(double width, double height, const PdfInfo& info, std::size_t pageCount,
                                   const std::function<void(cairo_t*, std::size_t)>& drawPage);

}  // namespace fakturace
