#pragma once
// Running another program as a child process, as the printer port runs the
// spooler's programs and the PDF converter: fork and exec with an argument
// list (no shell), the input written to its standard input while its
// standard output is collected, so neither side can stall the other, and a
// time limit after which it is killed. Its standard error is discarded, and
// its messages are in the C locale, so that answers can be read.

#include <string>
#include <string_view>
#include <vector>

namespace fakturace {

struct ChildOutcome {
    bool exitedZero = false;  // it ended by itself with status 0
    bool inputTaken = false;  // every input byte was written
    std::string output;       // its standard output, when captured
};

// Runs `program` with `args` as its whole argument list (args[0] included)
// and `input` on its standard input; standard output captured when asked for
// (else discarded). A child not done after timeoutMs is killed.
ChildOutcome runChild(const std::string& program, std::vector<std::string> args, std::string_view input,
                      bool captureOutput, int timeoutMs);

}  // namespace fakturace
