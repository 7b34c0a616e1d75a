#include "platform/Process.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

#include "platform/Paths.h"

namespace fakturace {

std::string companionPath(std::string_view name) {
    std::string self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= self.size())
        return {};
    self.resize(static_cast<std::size_t>(n));
    const std::size_t slash = self.rfind('/');
    if (slash == std::string::npos)
        return {};
    return joinPath(self.substr(0, slash), name);
}

unsigned usableCores() {
    unsigned cores = std::thread::hardware_concurrency();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        cores = static_cast<unsigned>(CPU_COUNT(&allowed));
    return cores > 0 ? cores : 1;
}

int replaceProcess(const std::string& path, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // What the program wrote so far must not be lost with its buffers.
    std::fflush(nullptr);
    ::execv(path.c_str(), argv.data());
    return errno;
}

HeldSignals::HeldSignals() {
    sigemptyset(&held_);
    // A signal the process ignores (SIGHUP under nohup) stays ignored: held
    // back it would be kept pending and taken.
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction now {};
        if (::sigaction(sig, nullptr, &now) == 0 && now.sa_handler != SIG_IGN)
            sigaddset(&held_, sig);
    }
    ::pthread_sigmask(SIG_BLOCK, &held_, &previous_);
}

HeldSignals::~HeldSignals() {
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    // Ended as the signal would have ended it (or handled as it would have
    // been handled).
    if (taken_ != 0)
        ::raise(taken_);
}

bool HeldSignals::arrived() {
    if (taken_ == 0) {
        struct timespec now {};
        const int sig = ::sigtimedwait(&held_, nullptr, &now);
        if (sig > 0)
            taken_ = sig;
    }
    return taken_ != 0;
}

}  // namespace fakturace
