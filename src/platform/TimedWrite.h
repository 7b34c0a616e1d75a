#pragma once
// Writing to a device, a FIFO or a pipe without ever hanging the program:
// SIGPIPE held back while a write may raise it, a stall limit and a
// deadline. The printer port's devices and the pipes to child processes are
// written this way.

#include <chrono>
#include <csignal>
#include <string_view>

namespace fakturace {

using SteadyClock = std::chrono::steady_clock;
using Deadline = SteadyClock::time_point;

// Milliseconds left until the limit (0 when it has passed), at most a minute,
// for poll.
int millisecondsUntil(Deadline limit);

// A pause of a few milliseconds between two tries.
void sleepBriefly();

// Writing to a pipe or FIFO whose reader has gone raises SIGPIPE, which would
// end the program. While a guard lives SIGPIPE is blocked for this thread; one
// raised meanwhile is taken off again, and the write fails with EPIPE instead.
class SigpipeGuard {
public:
    SigpipeGuard();
    ~SigpipeGuard();
    SigpipeGuard(const SigpipeGuard&) = delete;
    SigpipeGuard& operator=(const SigpipeGuard&) = delete;

private:
    sigset_t pipeSet_;
    sigset_t previous_;
    bool alreadyPending_ = false;
};

// Writes all bytes to a non-blocking descriptor. Gives up when it takes no
// byte for stallMs, or at the deadline.
bool writeAllWithin(int fd, std::string_view data, int stallMs, Deadline deadline);

}  // namespace fakturace
