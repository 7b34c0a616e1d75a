#pragma once
// The run-time error stop: an I/O failure where no screen has a message ends
// the program. It is thrown so the entry point can restore the terminal first,
// then report "Runtime error N at WHERE." and exit with N.

#include <stdexcept>
#include <string>

namespace fakturace {

class RuntimeErrorStop : public std::runtime_error {
public:
    RuntimeErrorStop(int errorNumber, std::string where);
    int errorNumber() const { return errorNumber_; }
    const std::string& where() const { return where_; }
    // The exit code: the error number kept in 1..255.
    int exitCode() const;
    // "Runtime error N at WHERE."
    std::string report() const;

private:
    int errorNumber_;
    std::string where_;
};

[[noreturn]] void runtimeErrorStop(int errorNumber, const std::string& where);

}  // namespace fakturace
