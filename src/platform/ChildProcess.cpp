#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/TimedWrite.h"

extern char** environ;

namespace fakturace {

namespace {

// A child's environment: this one's, with messages in the C locale so that
// lpstat's answer can be read.
std::vector<std::string> childEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        if (entry.starts_with("LC_ALL=") || entry.starts_with("LANGUAGE="))
            continue;
        env.emplace_back(entry);
    }
    env.emplace_back("LC_ALL=C");
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> p;
    p.reserve(texts.size() + 1);
    for (std::string& t : texts)
        p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

void closeIfOpen(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Waits for the child until the deadline, then kills it. True when it ended
// by itself with status 0.
bool reapChild(pid_t pid, Deadline deadline) {
    int status = 0;
    for (;;) {
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (r < 0 && errno != EINTR)
            return false;
        if (SteadyClock::now() >= deadline)
            break;
        sleepBriefly();
    }
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return false;
}

// The ends of a started child's pipes that stay with this side: its
// standard input, and its standard output when that is captured (else -1).
// No pid when it could not be started; then every descriptor is closed.
struct StartedChild {
    pid_t pid = -1;
    int inFd = -1;
    int outFd = -1;
};

// Starts a program (fork and exec with an argv, no shell) with a pipe to its
// standard input, its standard output into a pipe when captureOutput is set
// (else discarded) and its standard error discarded.
StartedChild startChild(const std::string& program, std::vector<char*>& argv, std::vector<char*>& envp,
                        bool captureOutput) {
    StartedChild child;
    int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1};
    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0 || ::pipe2(inPipe, O_CLOEXEC) != 0 || (captureOutput && ::pipe2(outPipe, O_CLOEXEC) != 0)) {
        for (int fd : {devNull, inPipe[0], inPipe[1], outPipe[0], outPipe[1]})
            if (fd >= 0)
                ::close(fd);
        return child;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        ::dup2(inPipe[0], STDIN_FILENO);
        ::dup2(captureOutput ? outPipe[1] : devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        ::close_range(3, ~0U, 0);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(inPipe[0]);
    ::close(devNull);
    if (captureOutput)
        ::close(outPipe[1]);
    child.inFd = inPipe[1];
    child.outFd = captureOutput ? outPipe[0] : -1;
    if (pid < 0) {
        closeIfOpen(child.inFd);
        closeIfOpen(child.outFd);
        return child;
    }
    child.pid = pid;
    return child;
}

// Writes what the child's standard input takes of the rest of the input;
// the pipe is closed when all is written (noted in the outcome) or when the
// child stopped reading.
void feedChild(int& inFd, std::string_view& rest, ChildOutcome& outcome) {
    ssize_t w = ::write(inFd, rest.data(), rest.size());
    if (w > 0)
        rest.remove_prefix(static_cast<std::size_t>(w));
    else if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        closeIfOpen(inFd);  // the child stopped reading
    if (rest.empty() && inFd >= 0) {
        outcome.inputTaken = true;
        closeIfOpen(inFd);
    }
}

// Reads what the child's standard output has ready; the pipe is closed at
// its end or on an error.
void collectFromChild(int& outFd, std::string& output) {
    char buffer[4096];
    ssize_t r = ::read(outFd, buffer, sizeof buffer);
    if (r > 0)
        output.append(buffer, static_cast<std::size_t>(r));
    else if (r == 0 || (errno != EAGAIN && errno != EINTR))
        closeIfOpen(outFd);
}

// Feeds the input and collects the output together, so that neither side
// can stall the other, until both pipes are closed or the deadline passes.
void exchangeWithChild(int& inFd, int& outFd, std::string_view input, ChildOutcome& outcome, Deadline deadline) {
    SigpipeGuard guard;
    std::string_view rest = input;
    while (inFd >= 0 || outFd >= 0) {
        int wait = millisecondsUntil(deadline);
        if (wait <= 0)
            break;
        pollfd p[2];
        nfds_t n = 0;
        if (inFd >= 0)
            p[n++] = {inFd, POLLOUT, 0};
        if (outFd >= 0)
            p[n++] = {outFd, POLLIN, 0};
        int ready = ::poll(p, n, wait);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        for (nfds_t i = 0; i < n; ++i) {
            if (p[i].fd == inFd && p[i].revents)
                feedChild(inFd, rest, outcome);
            else if (p[i].fd == outFd && p[i].revents)
                collectFromChild(outFd, outcome.output);
        }
    }
}

}  // namespace

ChildOutcome runChild(const std::string& program, std::vector<std::string> args, std::string_view input,
                      bool captureOutput, int timeoutMs) {
    ChildOutcome outcome;
    Deadline deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<std::string> env = childEnvironment();
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);

    StartedChild child = startChild(program, argv, envp, captureOutput);
    if (child.pid < 0)
        return outcome;
    ::fcntl(child.inFd, F_SETFL, O_NONBLOCK);
    if (input.empty())
        closeIfOpen(child.inFd);
    exchangeWithChild(child.inFd, child.outFd, input, outcome, deadline);
    if (input.empty())
        outcome.inputTaken = true;
    closeIfOpen(child.inFd);
    closeIfOpen(child.outFd);
    outcome.exitedZero = reapChild(child.pid, deadline);
    return outcome;
}

}  // namespace fakturace
