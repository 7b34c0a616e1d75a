// Times a curses program from its start to its first full frame on a
// terminal of 80 x 25: the program runs on a pseudo terminal, and the frame
// is complete with the last byte of the burst of output that brings the
// expected text (the burst ends at a pause of --burst-gap-ms), or without
// an expected text when the program falls silent for the quiet time. The
// program is then ended with SIGTERM. Prints the fastest and the median of
// the runs in ms.
//
//   fakturace_startup_driver [--runs N] [--quiet-ms N] [--burst-gap-ms N] [--expect TEXT] -- PROGRAM [ARG...]
//
// A run whose output never holds the expected text fails.

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// One run: the time to the last byte before the quiet, or -1.
double runOnce(char** argv, int quietMs, int burstGapMs, const std::string& expect) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const Clock::time_point start = Clock::now();
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0)
        return -1;
    if (pid == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    std::string output;
    Clock::time_point last = start;
    bool seen = expect.empty();
    for (;;) {
        pollfd p{master, POLLIN, 0};
        // Once the expected text has come, the frame ends with the burst
        // that brought it: later output (a clock that moved) is no part of it.
        int ready = poll(&p, 1, seen ? burstGapMs : quietMs);
        if (ready == 0)
            break;  // quiet: the frame is drawn
        if (ready < 0 || !(p.revents & POLLIN))
            break;
        char buffer[65536];
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        last = Clock::now();
        output.append(buffer, static_cast<std::size_t>(n));
        if (!seen && output.find(expect) != std::string::npos)
            seen = true;
    }
    kill(pid, SIGTERM);
    // Drain what the program writes while it restores the terminal.
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0)
            break;
        char buffer[4096];
        if (read(master, buffer, sizeof buffer) <= 0)
            break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    if (!expect.empty() && output.find(expect) == std::string::npos) {
        std::fprintf(stderr, "%s: the frame lacks \"%s\"\n", argv[0], expect.c_str());
        return -1;
    }
    return msBetween(start, last);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20, quietMs = 300, burstGapMs = 3;
    std::string expect;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--quiet-ms") && i + 1 < argc)
            quietMs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--burst-gap-ms") && i + 1 < argc)
            burstGapMs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--expect") && i + 1 < argc)
            expect = argv[++i];
    }
    if (i + 1 >= argc) {
        std::fprintf(stderr, "usage: %s [--runs N] [--quiet-ms N] [--expect TEXT] -- PROGRAM [ARG...]\n", argv[0]);
        return 2;
    }
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        double t = runOnce(argv + i + 1, quietMs, burstGapMs, expect);
        if (t < 0)
            return 1;
        times.push_back(t);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.2f %.2f\n", times.front(), times[times.size() / 2]);
    return 0;
}
