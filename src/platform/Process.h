#pragma once
// The running process and its companions: the programs installed beside it
// (the PDF converter, the exporter), how many cores it may use, and handing
// the process over to a companion.

#include <csignal>
#include <string>
#include <string_view>
#include <vector>

namespace fakturace {

// The path of the program `name` in the directory of the running program;
// empty when the running program's own path cannot be read.
std::string companionPath(std::string_view name);

// The cores this process may run on (a container or taskset may allow fewer
// than the machine has); at least 1.
unsigned usableCores();

// Replaces the running process by the program at `path`, with `args` as its
// whole argument list (args[0] included) and the same environment. Returns
// only when that fails, with the errno.
int replaceProcess(const std::string& path, const std::vector<std::string>& args);

// While it lives, the signals that end a run (SIGINT, SIGTERM, SIGHUP) are
// held back from this thread and from every thread it starts meanwhile, so
// that long work on many threads can stop between two pieces instead of
// leaving half of one behind. arrived() takes one that came meanwhile; the
// destructor gives back the old signal mask and, when one came, raises it
// again, so the process then ends as that signal would have ended it.
class HeldSignals {
public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    // True once one of the signals has come (it is taken, not lost).
    bool arrived();

private:
    sigset_t held_;
    sigset_t previous_;
    int taken_ = 0;
};

}  // namespace fakturace
