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

TEST(Cli, EveryCommandAnswersHelp) {
    const std::vector<std::vector<std::string>> asks{
        {"check", "--help"},          {"pattern", "-h"},
        {"draw", "--help"},           {"batch", "--help"},
        {"batch", "jan13", "--help"}, {"draw", "jan13", "1", "-h"},
    };
    for (const auto& args : asks) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 0) << args[0];
        EXPECT_EQ(r.out.rfind("Usage: zelba-cli", 0), 0U) << args[0] << ": " << r.err;
        EXPECT_EQ(r.err, "");
    }
}

TEST(Cli, ReadsWholeCodesAsUsersWriteThem) {
    const Case cases[] = {
        {{"check", "jan13", "4901234567894"}, "4901234567894\n"},
        {{"check", "JAN13", "490123456789"}, "4901234567894\n"},
        {{"check", "Jan13", "49-01234-56789-4"}, "4901234567894\n"},
        {{"check", "jan13", "４９０１２３４５６７８９４"}, "4901234567894\n"},
        {{"check", "jan13", "49 01234 56789"}, "4901234567894\n"},
        {{"check", "ITF14", "14901234567891"}, "14901234567891\n"},
        {{"check", "itf16", "0121234567890121"}, "0121234567890121\n"},
        {{"pattern", "JAN8", "12345670"}, "2224442424428222264222222462222826246422222\n"},
    };
    for (const auto& c : cases) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.status, 0) << c.args[2] << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[2];
    }
}

TEST(Cli, SpeaksJapaneseUnderAJapaneseLocaleAndEnglishOtherwise) {
    const struct {
        std::vector<std::string> environment;
        std::string line;
    } cases[] = {
        {{"LANG=ja_JP.UTF-8"},
         "zelba-cli: 490123456789 のチェックデジットは 4 です（0 ではありません）\n"},
        {{"LANG=C", "LC_MESSAGES=ja_JP.UTF-8"},
         "zelba-cli: 490123456789 のチェックデジットは 4 です（0 ではありません）\n"},
        {{"LANG=ja_JP.UTF-8", "LC_ALL=C"},
         "zelba-cli: the check digit of 490123456789 is 4, not 0\n"},
        {{"LANG=en_US.UTF-8"}, "zelba-cli: the check digit of 490123456789 is 4, not 0\n"},
    };
    for (const auto& c : cases) {
        const Result r = RunCli({"check", "jan13", "4901234567890"}, c.environment);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.line) << c.environment[0];
    }
    const Result help = RunCli({"batch", "--help"}, {"LANG=ja_JP.UTF-8"});
    EXPECT_EQ(help.out.rfind("使い方: zelba-cli", 0), 0U);
    const Result range = RunCli({"draw", "jan13", "490123456789", "-o", "x.png", "--rate", "501"},
                                {"LC_ALL=ja_JP.UTF-8"});
    EXPECT_EQ(range.err, "zelba-cli: CopyRate の値は 10-500 です: 501\n");
}

TEST(Cli, RefusesBadInputWithStatusTwoAndOneLine) {
    const struct {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{}, "no command"},
        {{"draw-all", "jan13", "123456789012"}, "unknown command"},
        {{"check", "ean13", "123456789012"}, "unknown kind 'ean13'"},
        {{"check", "jan13", "12345678901"}, "takes 12 digits, or 13 with the check digit; "},
        {{"check", "jan8", "123456789"}, "takes 7 digits, or 8 with the check digit"},
        {{"check", "jan8", "12345678"}, "the check digit of 1234567 is 0, not 8"},
        {{"pattern", "itf14", "112345678901"}, "takes 13 digits"},
        {{"pattern", "itf16", "012123456789012"}, "' has 15"},
        {{"check", "itf16", "1121234567890121"}, "an itf16 code begins with 0"},
        {{"check", "jan13", "12345678901a"}, "is no jan13 code"},
        {{"check", "jan13", "-12345678901"}, "is no jan13 code"},
        {{"check", "jan13", "1234567890-"}, "is no jan13 code"},
        {{"check", "jan13", " 12345678901"}, "' has 11"},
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
         "zelba-cli: jan13 takes 12 digits, or 13 with the check digit; '11111111111\\n' has "
         "11\n"},
        {{"check", "jan13", "\x1b[2J11111111111"},
         "zelba-cli: '\\x1b[2J11111111111' is no jan13 code (only digits, with spaces or "
         "hyphens between them)\n"},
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
