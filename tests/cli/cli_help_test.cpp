// zelba-cli's help as a user asks for it: the whole page, each command's own page, and the
// hint for a page's name given where a command belongs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run_cli.h"

namespace zelba::testing {
namespace {

// The match is case-sensitive, and an empty part is found in every text, so an expected string has
// to be non-empty to test anything.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// RunCli takes these as environment entries; LANG alone switches the language the expected texts
// below are written in.
const std::vector<std::string> kEnglish = {"LANG=C.UTF-8"};
const std::vector<std::string> kJapanese = {"LANG=ja_JP.UTF-8"};

TEST(CliHelp, TheWholePageListsEveryCommand) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"help"}}) {
        // The string literals decay to const char* inside std::tuple, so both elements have one
        // type although their lengths differ; the braced list could not be deduced otherwise.
        for (const auto& [environment, heading, commands] :
             {std::tuple{kEnglish, "Usage: zelba-cli COMMAND", "Commands:"},
              std::tuple{kJapanese, "使い方: zelba-cli コマンド", "コマンド:"}}) {
            const Result r = RunCli(args, environment);
            EXPECT_EQ(r.status, 0) << args[0];
            EXPECT_EQ(r.err, "");
            // rfind with position 0 can match only at the very start, so this is a starts-with
            // test: text before the heading gives npos, not 0.
            EXPECT_EQ(r.out.rfind(heading, 0), 0U) << args[0] << ": " << r.out.substr(0, 60);
            EXPECT_TRUE(Contains(r.out, commands)) << args[0];
            // Two spaces before the name and one after tie the match to an indented list entry;
            // "zelba-cli draw " has a single space before draw and does not count.
            for (const char* command : {"check", "pattern", "draw", "batch", "sheet", "grade"})
                EXPECT_TRUE(Contains(r.out, std::string("  ") + command + " ")) << command;
        }
    }
}

TEST(CliHelp, EachCommandHasItsOwnPage) {
    // Help is asked for in three ways: the flag right after the command, "help NAME", and the flag
    // behind other arguments. In each the page must win, with status 0 and nothing on stderr.
    const struct {
        std::vector<std::string> args;
        std::string command;
        std::vector<std::string> mentions;  // options of the command, in its page
    } cases[] = {
        {{"check", "--help"}, "check", {"--addon", "--c-code", "magazine"}},
        {{"help", "check"}, "check", {"--addon"}},
        {{"pattern", "-h"}, "pattern", {"jan13", "itf16"}},
        {{"draw", "--help"},
         "draw",
         {"-o ", "--rate", "--bwr", "--dpi", "--marks", "--text font|outline", "--set",
          "--addon-gap", "--tier-gap", "FrW", ".pdf"}},
        {{"draw", "jan13", "1", "-h"}, "draw", {"--rate"}},
        {{"draw", "book", "--isbn", "x", "--help"}, "draw", {"--tier-gap"}},
        {{"help", "draw"}, "draw", {"--set"}},
        {{"batch", "--help"},
         "batch",
         {"-i ", "-o ", "--format", "--text font|outline", "--jobs", "--report"}},
        {{"batch", "jan13", "--help"}, "batch", {"--report"}},
        {{"sheet", "--help"},
         "sheet",
         {"--template ID", "--templates", "--start", "--offset", "--order", "--copies",
          "--encoding", "--columns", "--report", "--line", "--price"}},
        {{"help", "sheet"}, "sheet", {"--offset"}},
        {{"grade", "--help"}, "grade", {"--dpi", "--json"}},
        {{"help", "grade"}, "grade", {"--json"}},
    };
    for (const auto& c : cases) {
        // Reads two arguments, so every case needs at least two.
        const std::string label = c.args[0] + " " + c.args[1];
        for (const bool japanese : {false, true}) {
            const Result r = RunCli(c.args, japanese ? kJapanese : kEnglish);
            EXPECT_EQ(r.status, 0) << label;
            EXPECT_EQ(r.err, "") << label;
            const std::string heading =
                (japanese ? "使い方: zelba-cli " : "Usage: zelba-cli ") + c.command + " ";
            EXPECT_EQ(r.out.rfind(heading, 0), 0U) << label << ": " << r.out.substr(0, 60);
            // Not the whole page: no other command's synopsis.
            EXPECT_FALSE(Contains(r.out, japanese ? "コマンド:" : "Commands:")) << label;
            // Only "zelba-cli NAME " is forbidden for the other commands; their bare names may
            // still occur in the page.
            for (const char* other : {"check", "pattern", "draw", "batch", "sheet", "grade"}) {
                if (other != c.command) {
                    EXPECT_FALSE(Contains(r.out, std::string("zelba-cli ") + other + " "))
                        << label << " names " << other;
                }
            }
            // An example of the command, under its heading.
            EXPECT_TRUE(Contains(r.out, japanese ? "例:" : "Example")) << label;
            // The line break and indent keep the usage heading from passing as the example, since
            // there "zelba-cli" follows other text on the first line.
            EXPECT_TRUE(Contains(r.out, "\n  zelba-cli " + c.command + " ")) << label;
            // Checked in both languages, so a mention must be spelled the same in each. The
            // trailing space in "-o " stops longer options such as "--offset" from matching.
            for (const auto& option : c.mentions)
                EXPECT_TRUE(Contains(r.out, option)) << label << ": " << option;
        }
    }
}

TEST(CliHelp, APagesNameGivenAsACommandSuggestsDrawingIt) {
    // Letter case is ignored but the whole name must match: "ItF16" suggests "draw itf16", while
    // "books" suggests nothing.
    const struct {
        std::string word;
        std::string meant;  // empty: no suggestion
    } cases[] = {
        {"magazine", "draw magazine"},
        {"Book", "draw book"},
        {"JAN13", "draw jan13"},
        {"jan8", "draw jan8"},
        {"itf14", "draw itf14"},
        {"ItF16", "draw itf16"},
        {"drawx", ""},
        {"books", ""},
    };
    for (const auto& c : cases) {
        const Result english = RunCli({c.word, "--code", "12345"});
        EXPECT_EQ(english.status, 2) << c.word;
        EXPECT_EQ(english.out, "");
        // The word is echoed as typed and the suggestion is in lower case: JAN13 gives "unknown
        // command 'JAN13' (did you mean 'draw jan13'? try --help)". With no suggestion the
        // brackets hold only the --help hint.
        EXPECT_EQ(english.err, "zelba-cli: unknown command '" + c.word + "' (" +
                                   (c.meant.empty() ? "" : "did you mean '" + c.meant + "'? ") +
                                   "try --help)\n");
        const Result japanese = RunCli({c.word}, kJapanese);
        EXPECT_EQ(japanese.status, 2) << c.word;
        EXPECT_EQ(japanese.err, "zelba-cli: コマンド '" + c.word + "' はありません（" +
                                    (c.meant.empty() ? "" : "'" + c.meant + "' のことですか？ ") +
                                    "--help で使い方を表示します）\n");
    }
}

}  // namespace
}  // namespace zelba::testing
