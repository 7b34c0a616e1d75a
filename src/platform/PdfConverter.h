#pragma once
// A printout rendered as PDF by the converter fakturace-pdf, run as a child
// process: the program itself does not load the PDF libraries, which would
// slow every start.

#include <optional>
#include <string>
#include <string_view>

namespace fakturace {

// The converter `converter` names, else fakturace-pdf beside the running
// program; empty when the program's own path cannot be read.
std::string pdfConverterPath(const std::string& converter);

// The ESC/P bytes as a PDF titled `name` ("tisk" when empty): the bytes on
// the converter's standard input, the PDF from its standard output. Nothing
// when the converter cannot be run, fails, is killed after timeoutMs or
// answers with anything but a PDF.
std::optional<std::string> renderPrintoutPdf(const std::string& converter, std::string_view bytes,
                                             std::string_view name, int timeoutMs);

}  // namespace fakturace
