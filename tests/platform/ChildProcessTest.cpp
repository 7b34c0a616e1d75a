// The child-process runner: input and output exchanged whole in both
// directions, the exit status, a child killed at its time limit, a program
// that cannot be run, a child that leaves its input unread, and the C locale
// of its messages.

#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

namespace fakturace {

namespace {

constexpr int kGenerous = 20000;  // a limit no healthy child comes near

TEST(ChildProcess, InputAndOutputPassWholeBothWays) {
    // More than a pipe holds in either direction, so the runner has to feed
    // and collect at once.
    std::string input;
    for (int i = 0; input.size() < 300000; ++i)
        input += std::to_string(i) + '\n';
    ChildOutcome run = runChild("/bin/cat", {"cat"}, input, true, kGenerous);
    EXPECT_TRUE(run.exitedZero);
    EXPECT_TRUE(run.inputTaken);
    EXPECT_EQ(run.output, input);
}

struct StatusCase {
    const char* name;
    std::string program;
    std::vector<std::string> args;
    int timeoutMs;
    bool exitedZero;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class ChildStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ChildStatus, OnlyAChildThatEndsWellWithStatusZeroCounts) {
    const StatusCase& c = GetParam();
    ChildOutcome run = runChild(c.program, c.args, {}, false, c.timeoutMs);
    EXPECT_EQ(run.exitedZero, c.exitedZero);
    EXPECT_TRUE(run.inputTaken);  // no input: nothing left untaken
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChildStatus,
    ::testing::Values(StatusCase{"True", "/bin/true", {"true"}, kGenerous, true},
                      StatusCase{"False", "/bin/false", {"false"}, kGenerous, false},
                      // It would end well after 30 s; killed at 100 ms it does not count.
                      StatusCase{"KilledAtTheLimit", "/bin/sleep", {"sleep", "30"}, 100, false},
                      StatusCase{"NoSuchProgram", "/nonexistent/lp", {"lp"}, kGenerous, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChildProcess, AChildThatReadsNothingLeavesTheInputUntakenAndTheProgramAlive) {
    // Its end of the pipe closes when it ends: the write fails with EPIPE
    // instead of a SIGPIPE that would end the test.
    ChildOutcome run = runChild("/bin/true", {"true"}, std::string(1 << 20, 'x'), false, kGenerous);
    EXPECT_TRUE(run.exitedZero);
    EXPECT_FALSE(run.inputTaken);
}

TEST(ChildProcess, MessagesAreInTheCLocale) {
    ChildOutcome run = runChild("/usr/bin/env", {"env"}, {}, true, kGenerous);
    ASSERT_TRUE(run.exitedZero);
    EXPECT_NE(run.output.find("\nLC_ALL=C\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("LANGUAGE="), std::string::npos);
}

}  // namespace

}  // namespace fakturace
