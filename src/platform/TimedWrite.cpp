#include "platform/TimedWrite.h"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace fakturace {

int millisecondsUntil(Deadline limit) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - SteadyClock::now()).count();
    if (left <= 0)
        return 0;
    return static_cast<int>(std::min<long long>(left, 60000));
}

void sleepBriefly() { ::poll(nullptr, 0, 5); }

SigpipeGuard::SigpipeGuard() {
    sigemptyset(&pipeSet_);
    sigaddset(&pipeSet_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    alreadyPending_ = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    ::pthread_sigmask(SIG_BLOCK, &pipeSet_, &previous_);
}

SigpipeGuard::~SigpipeGuard() {
    if (!alreadyPending_) {
        struct timespec zero {};
        while (::sigtimedwait(&pipeSet_, nullptr, &zero) == SIGPIPE) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

// Some printer drivers report "ready" to poll and still answer EAGAIN; those
// get short sleeps in between.
bool writeAllWithin(int fd, std::string_view data, int stallMs, Deadline deadline) {
    SigpipeGuard guard;
    Deadline lastProgress = SteadyClock::now();
    while (!data.empty()) {
        Deadline limit = std::min(lastProgress + std::chrono::milliseconds(stallMs), deadline);
        int wait = millisecondsUntil(limit);
        if (wait <= 0)
            return false;
        pollfd p{fd, POLLOUT, 0};
        int ready = ::poll(&p, 1, wait);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (ready == 0)
            continue;  // the limit is checked at the top
        if (p.revents & (POLLERR | POLLNVAL))
            return false;
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n > 0) {
            data.remove_prefix(static_cast<std::size_t>(n));
            lastProgress = SteadyClock::now();
        } else if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
            sleepBriefly();
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace fakturace
