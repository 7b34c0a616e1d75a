#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace fakturace {

namespace {

struct ParseCase {
    std::vector<std::string> args;
    CommandAction action;
    std::string errorPart;  // for usage errors: a piece the message names
};

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, Action) {
    const ParseCase& c = GetParam();
    Command got = parseCommandLine(c.args);
    EXPECT_EQ(got.action, c.action);
    if (c.action == CommandAction::UsageError) {
        EXPECT_NE(got.error.find(c.errorPart), std::string::npos) << got.error;
    } else {
        EXPECT_TRUE(got.error.empty()) << got.error;
    }
    EXPECT_TRUE(got.values.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParse,
    ::testing::Values(ParseCase{{}, CommandAction::Run, ""}, ParseCase{{"--help"}, CommandAction::Help, ""},
                      ParseCase{{"-h"}, CommandAction::Help, ""},
                      ParseCase{{"--version"}, CommandAction::Version, ""},
                      ParseCase{{"-V"}, CommandAction::Version, ""},
                      ParseCase{{"--bogus"}, CommandAction::UsageError, "'--bogus'"},
                      ParseCase{{"-x"}, CommandAction::UsageError, "'-x'"},
                      ParseCase{{"data"}, CommandAction::UsageError, "'data'"},
                      ParseCase{{""}, CommandAction::UsageError, "''"},
                      ParseCase{{"--"}, CommandAction::UsageError, "'--'"},
                      ParseCase{{"--help", "extra"}, CommandAction::UsageError, "'extra'"},
                      ParseCase{{"--version", "--help"}, CommandAction::UsageError, "'--help'"},
                      ParseCase{{"--HELP"}, CommandAction::UsageError, "'--HELP'"},
                      ParseCase{{"--help="}, CommandAction::UsageError, "'--help='"}));

// The journal takes its operands as they come; the journal command checks
// them, so each of its usage errors is one line of its own.
TEST(CommandLineJournal, PassesTheOperandsOn) {
    const std::vector<std::vector<std::string>> operandLists = {
        {}, {"2002"}, {"2002", "denik.csv"}, {"2002", "-"}, {"rok"}, {"2002", "a", "b"}, {"--help"}};
    for (const auto& operands : operandLists) {
        std::vector<std::string> args = {"--journal"};
        args.insert(args.end(), operands.begin(), operands.end());
        Command got = parseCommandLine(args);
        EXPECT_EQ(got.action, CommandAction::Journal) << testing::PrintToString(args);
        EXPECT_EQ(got.values, operands);
        EXPECT_TRUE(got.error.empty()) << got.error;
    }
    // Only as the first argument, and spelt exactly.
    EXPECT_EQ(parseCommandLine({"2002", "--journal"}).action, CommandAction::UsageError);
    EXPECT_EQ(parseCommandLine({"--help", "--journal"}).action, CommandAction::UsageError);
    EXPECT_EQ(parseCommandLine({"--JOURNAL", "2002"}).action, CommandAction::UsageError);
    EXPECT_EQ(parseCommandLine({"--journal=2002"}).action, CommandAction::UsageError);
}

// The exports hand every operand to the exporter, which checks them; the
// exporter is told the option and runs under the program's name.
TEST(CommandLineExport, PassesTheOptionAndOperandsToTheExporter) {
    for (const char* option : {"--isdoc", "--pdf"}) {
        const std::vector<std::vector<std::string>> operandLists = {
            {}, {"2026"}, {"2026", "3", "17"}, {"2026", "--output", "out"}, {"rok", "--help"}};
        for (const auto& operands : operandLists) {
            std::vector<std::string> args = {option};
            args.insert(args.end(), operands.begin(), operands.end());
            const Command got = parseCommandLine(args);
            EXPECT_EQ(got.action, CommandAction::Export) << testing::PrintToString(args);
            EXPECT_EQ(got.option, option);
            EXPECT_EQ(got.values, operands);
            std::vector<std::string> expected = {"fakturace", option};
            expected.insert(expected.end(), operands.begin(), operands.end());
            EXPECT_EQ(exporterArguments(got), expected);
        }
    }
    EXPECT_EQ(parseCommandLine({"2026", "--isdoc"}).action, CommandAction::UsageError);
    EXPECT_EQ(parseCommandLine({"--ISDOC", "2026"}).action, CommandAction::UsageError);
    EXPECT_EQ(parseCommandLine({"--isdoc=2026"}).action, CommandAction::UsageError);
}

TEST(CommandLineText, HelpShowsTheIsdocExport) {
    const std::string help = helpText();
    for (const char* part : {"--isdoc YEAR [NUMBER...] [--output DIR]", "ISDOC", "doklad-N-YEAR.isdoc"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

TEST(CommandLineText, HelpShowsThePdfExport) {
    const std::string help = helpText();
    for (const char* part : {"--pdf YEAR [NUMBER...] [--output DIR]", "doklad-N-YEAR.pdf", "QR Platba"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

// Backup and restore take their operands as they come too.
TEST(CommandLineBackup, PassesTheOperandsOn) {
    for (const auto& [option, action] :
         {std::pair{"--backup", CommandAction::Backup}, std::pair{"--restore", CommandAction::Restore}}) {
        for (const std::vector<std::string>& operands :
             std::vector<std::vector<std::string>>{{}, {"2002"}, {"2002", "/media/usb"}, {"2002", "a", "b"}}) {
            std::vector<std::string> args = {option};
            args.insert(args.end(), operands.begin(), operands.end());
            Command got = parseCommandLine(args);
            EXPECT_EQ(got.action, action) << testing::PrintToString(args);
            EXPECT_EQ(got.values, operands);
        }
        EXPECT_EQ(parseCommandLine({"2002", option}).action, CommandAction::UsageError);
    }
    const std::string help = helpText();
    for (const char* part : {"--backup YEAR DIR", "--restore YEAR DIR", "ZALsss", "lock"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

TEST(CommandLineText, HelpShowsTheJournal) {
    std::string help = helpText();
    for (const char* part : {"--journal YEAR [FILE]", "CSV", "standard output"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

TEST(CommandLineText, HelpNamesWhatANewUserNeeds) {
    std::string help = helpText();
    for (const char* part : {"Usage: fakturace", "current directory", "NABIDKA", "FAKTURY", "kvducty.ini", "LPT1",
                             "--help", "--version", "fakturace(1)", "man fakturace", "README"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    EXPECT_EQ(help.back(), '\n');
    // Every line fits an 80-column terminal without wrapping at its edge.
    std::size_t start = 0;
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LT(end - start, 80u) << help.substr(start, end - start);
}

TEST(CommandLineText, VersionAndUsageError) {
    EXPECT_EQ(versionText("1.2.3"), "fakturace 1.2.3\n");
    Command bad = parseCommandLine({"--bogus"});
    EXPECT_EQ(usageErrorText(bad),
              "fakturace: unknown option '--bogus'\nTry 'fakturace --help' for more information.\n");
    EXPECT_EQ(kUsageErrorStatus, 2);
}

}  // namespace

}  // namespace fakturace
