#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run_cli.h"

namespace {

using zelba::testing::Result;
using zelba::testing::RunCli;

struct Case {
    std::vector<std::string> args;
    std::string out;
};

TEST(Cli, PrintsCheckedDigitsAndPatternsOfTheWorkedExamples) {
    const Case cases[] = {
        {{"check", "jan13", "123456789012"}, "1234567890128\n"},
        {{"check", "jan8", "1234567"}, "12345670\n"},
        {{"check", "itf14", "1123456789012"}, "11234567890125\n"},
        {{"check", "itf16", "12123456789012"}, "0121234567890121\n"},
        {{"pattern", "jan13", "123456789012"},
         "22242442822462224628222426222222242662246422444242442426222\n"},
        {{"pattern", "jan8", "1234567"}, "2224442424428222264222222462222826246422222\n"},
        {{"pattern", "itf14", "1123456789012"},
         "22225522222255255522225225225522522252522525522522552225225252252552252252522\n"},
        {{"pattern", "itf16", "12123456789012"},
         "222225225252252552222255255522225225225522522252522525522522552225225252252552222255"
         "522\n"},
    };
    for (const auto& c : cases) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.status, 0) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(r.out, c.out) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(r.err, "");
    }
}

TEST(Cli, HelpPrintsUsage) {
    const Result r = RunCli({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Usage: zelba-cli"), std::string::npos);
}

TEST(Cli, RefusesBadInputWithStatusTwoAndOneLine) {
    const struct {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{}, "no command"},
        {{"draw-all", "jan13", "123456789012"}, "unknown command"},
        {{"check", "ean13", "123456789012"}, "unknown kind 'ean13'"},
        {{"check", "jan13", "12345678901"}, "takes 12 digits, got 11"},
        {{"check", "jan8", "12345678"}, "takes 7 digits, got 8"},
        {{"pattern", "itf14", "112345678901"}, "takes 13 digits"},
        {{"pattern", "itf16", "012123456789012"}, "takes 14 digits, got 15"},
        {{"check", "jan13", "12345678901a"}, "ASCII digits"},
        {{"check", "jan13", "12345678901１"}, "ASCII digits"},
        {{"check", "jan13", "-12345678901"}, "ASCII digits"},
        {{"check", "jan13", " 12345678901"}, "ASCII digits"},
        {{"check", "jan13"}, "takes KIND and DIGITS"},
        {{"check", "jan13", "123456789012", "extra"}, "takes KIND and DIGITS"},
    };
    for (const auto& c : cases) {
        const Result r = RunCli(c.args);
        const std::string label = c.args.empty() ? "(nothing)" : c.args[0];
        EXPECT_EQ(r.status, 2) << label;
        EXPECT_EQ(r.out, "") << label;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << label << ": " << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}

TEST(Cli, QuotesUserTextWithItsControlCharactersEscaped) {
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"check", "jan13", "11111111111\n"},
         "zelba-cli: DIGITS must be ASCII digits 0-9 only, got '11111111111\\n'\n"},
        {{"check", "jan13", "\x1b[2J11111111111"},
         "zelba-cli: DIGITS must be ASCII digits 0-9 only, got '\\x1b[2J11111111111'\n"},
        {{"check", "jan\r13", "1"},
         "zelba-cli: unknown kind 'jan\\r13' (use jan13, jan8, itf14 or itf16)\n"},
        {{"draw", "jan13", "491234567890", "-o", "a.svg", "--set", "Bh=\t\x9b"},
         "zelba-cli: value of Bh must be a whole number, got '\\t\\x9b'\n"},
    };
    for (const auto& c : cases) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.line);
    }
}

}  // namespace
