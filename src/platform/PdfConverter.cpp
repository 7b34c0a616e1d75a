#include "platform/PdfConverter.h"

#include "platform/ChildProcess.h"
#include "platform/Process.h"

namespace fakturace {

std::string pdfConverterPath(const std::string& converter) {
    return converter.empty() ? companionPath("fakturace-pdf") : converter;
}

std::optional<std::string> renderPrintoutPdf(const std::string& converter, std::string_view bytes,
                                             std::string_view name, int timeoutMs) {
    const std::string program = pdfConverterPath(converter);
    if (program.empty())
        return std::nullopt;
    const std::string title = name.empty() ? "tisk" : std::string(name);
    ChildOutcome run = runChild(program, {"fakturace-pdf", "--title=" + title}, bytes, true, timeoutMs);
    if (!run.exitedZero || !run.inputTaken || !run.output.starts_with("%PDF-"))
        return std::nullopt;
    return std::move(run.output);
}

}  // namespace fakturace
