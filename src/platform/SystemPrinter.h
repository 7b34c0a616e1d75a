#pragma once
#include <string>

#include "platform/Platform.h"

// "LPT1" on this system: one printout's bytes are collected and handed over
// once when the job ends.
class SystemPrinter : public PrinterPort {
public:
    void beginJob() override;
    void send(std::string_view bytes) override;
    void endJob() override;
    ~SystemPrinter() override;

private:
    std::string job_;
    bool inJob_ = false;
};
