#include "platform/SystemPrinter.h"

#include "platform/Files.h"

void SystemPrinter::beginJob() {
    if (inJob_)
        endJob();
    inJob_ = true;
}

void SystemPrinter::send(std::string_view bytes) { job_.append(bytes); }

void SystemPrinter::endJob() {
    inJob_ = false;
    if (job_.empty())
        return;
    // Without a printer, printed documents are kept in the file LPT1 of the
    // start directory.
    appendToFile(joinPath(startDirectory(), "LPT1"), job_);
    job_.clear();
}

SystemPrinter::~SystemPrinter() { endJob(); }
