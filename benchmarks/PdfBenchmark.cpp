// Rendering speed of a long printout: a statement of 2,000 lines with the
// modes the program's printouts use (wide heading, condensed bold labels,
// plain figures), interpreted, rendered to PDF, and written into an LPT1
// directory as a printout is (by the converter fakturace-pdf built beside
// this program); the last also for a one-page printout of 40 lines, where the
// fixed cost of a hand-over shows.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "escp/Escp.h"
#include "pdf/PdfRenderer.h"
#include "platform/Paths.h"
#include "platform/Files.h"
#include "platform/SystemPrinter.h"

using namespace fakturace;

namespace {

std::string statement(int lines) {
    std::string s = " \r\n\x0e   ROCNI VYUCTOVANI 2026\r\n\x14";
    s += std::string(80, '*') + "\r\n";
    for (int i = 1; i <= lines - 3; ++i) {
        std::string number = std::to_string(i * 137 % 100000);
        s += "\x0f\x1bG"
             "Polozka " +
             std::to_string(i) + ":\x12\x1bH" + std::string(12, ' ') + "Sluzby " +
             std::string(20 - number.size(), '.') + " " + number + ",- Kc\r\n";
    }
    s += std::string(80, '*') + "\r\n\x07";
    return s;
}

const std::string& bytes() {
    static const std::string b = statement(2000);
    return b;
}

const std::string& bytesOf(int lines) {
    static const std::string shortOne = statement(40);
    return lines == 2000 ? bytes() : shortOne;
}

void interpret(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(interpretEscp(bytes()));
}
BENCHMARK(interpret)->Unit(benchmark::kMillisecond);

void render(benchmark::State& state) {
    std::size_t size = 0;
    for (auto _ : state) {
        auto pdf = renderPdf(bytes(), {"vypis-2026", "fakturace", "2026-12-23T12:00:00"});
        size = pdf ? pdf->size() : 0;
        benchmark::DoNotOptimize(pdf);
    }
    state.counters["pdf_bytes"] = static_cast<double>(size);
}
BENCHMARK(render)->Unit(benchmark::kMillisecond);

// The whole hand-over of one printout into an LPT1 directory, as the
// program does it at the end of a printout; the argument is its lines.
void printIntoDirectory(benchmark::State& state) {
    const std::string& printout = bytesOf(static_cast<int>(state.range(0)));
    char tmpl[] = "/tmp/fakturace-bench-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl) ? tmpl : "/tmp";
    makeDirectory(joinPath(dir, "LPT1"));
    SystemPrinterOptions options;
    options.directory = dir;
    options.toolDirectories = {};
    int n = 0;
    for (auto _ : state) {
        SystemPrinter port(options);
        port.beginJob();
        port.nameJob("vypis-2026");
        port.send(printout);
        port.endJob();
        ++n;
    }
    for (int i = 1; i <= n; ++i)
        removeFile(joinPath(joinPath(dir, "LPT1"), pdfFileName("vypis-2026", i)));
    ::rmdir(joinPath(dir, "LPT1").c_str());
    ::rmdir(dir.c_str());
}
// The rendering runs in the converter's process, so only the real time counts.
BENCHMARK(printIntoDirectory)->Arg(40)->Arg(2000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
