#include "platform/RuntimeError.h"

namespace fakturace {

RuntimeErrorStop::RuntimeErrorStop(int errorNumber, std::string where)
    : std::runtime_error("Runtime error " + std::to_string(errorNumber) + " at " + where + "."),
      errorNumber_(errorNumber), where_(std::move(where)) {}

int RuntimeErrorStop::exitCode() const {
    int code = errorNumber_ % 256;
    if (code < 0)
        code = -code;
    return code == 0 ? 1 : code;
}

std::string RuntimeErrorStop::report() const { return what(); }

void runtimeErrorStop(int errorNumber, const std::string& where) { throw RuntimeErrorStop(errorNumber, where); }

}  // namespace fakturace
