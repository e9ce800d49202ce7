// --text: the texts of draw's and batch's SVGs as characters (font, the default) or as
// glyph outlines (outline), for every kind and page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/batch_support.h"

namespace {

using zelba::TemporaryFolder;
using zelba::testing::CountOf;
using zelba::testing::DrawnBytes;
using zelba::testing::Exists;
using zelba::testing::FolderContents;
using zelba::testing::ReadFile;
using zelba::testing::Result;
using zelba::testing::RunCli;

// Every page draw has, by its words before -o.
struct Page {
    const char* label;
    std::vector<std::string> words;
    std::size_t texts;  // the texts its factory picture holds
};
const Page kPages[] = {
    {"jan13", {"jan13", "490123456789"}, 3},
    {"jan8", {"jan8", "4901234"}, 2},
    {"itf14", {"itf14", "1490123456789"}, 1},
    {"itf16", {"itf16", "01234567890123"}, 1},
    {"jan13 --addon", {"jan13", "490123456789", "--addon", "12345"}, 4},
    {"magazine",
     {"magazine", "--code", "12345", "--issue", "06", "--year", "6", "--price", "580"},
     5},
    {"book", {"book", "--isbn", "4-06-123456-0", "--c-code", "0093", "--price", "1500"}, 8},
};

std::string Drawn(const Page& page, const std::string& file,
                  const std::vector<std::string>& options) {
    std::vector<std::string> args = {"draw"};
    args.insert(args.end(), page.words.begin(), page.words.end());
    args.insert(args.end(), {"-o", file});
    args.insert(args.end(), options.begin(), options.end());
    const Result r = RunCli(args);
    EXPECT_EQ(r.status, 0) << page.label << ": " << r.err;
    return ReadFile(file);
}

TEST(CliTextForm, OutlineLeavesNoTextElementOnEveryPageAndFontIsTheDefault) {
    const TemporaryFolder folder;
    for (const Page& page : kPages) {
        const std::string plain = Drawn(page, folder / "plain.svg", {});
        const std::string font = Drawn(page, folder / "font.svg", {"--text", "font"});
        const std::string outline = Drawn(page, folder / "outline.svg", {"--text", "outline"});
        EXPECT_EQ(font, plain) << page.label;
        EXPECT_EQ(CountOf(plain, "<text "), page.texts) << page.label;
        EXPECT_EQ(CountOf(outline, "<text"), 0u) << page.label;
        // One path per text, the bars' fills as they were; with characters, the book's yen
        // sign is the viewer's own, without the two strokes the outlines cross its Y with.
        EXPECT_EQ(CountOf(outline, "<path d=\"M"), page.texts) << page.label;
        const std::size_t yenStrokes = std::string_view(page.label) == "book" ? 2 : 0;
        EXPECT_EQ(CountOf(outline, "<rect "), CountOf(plain, "<rect ") + yenStrokes) << page.label;
    }
}

TEST(CliTextForm, OtherFormatsAreWrittenAsWithoutIt) {
    const TemporaryFolder folder;
    for (const char* extension : {"emf", "png", "pdf"}) {
        const std::string plain = DrawnBytes("jan13", "490123456789", extension);
        const std::string outline =
            DrawnBytes("jan13", "490123456789", extension, {"--text", "outline"});
        EXPECT_EQ(outline, plain) << extension;
    }
}

TEST(CliTextForm, AnyOtherValueIsRefusedOnOneLineAndNothingIsWritten) {
    const TemporaryFolder folder;
    const std::string file = folder / "refused.svg";
    const struct {
        std::vector<std::string> options;
        const char* line;
    } cases[] = {
        {{"--text", "outlines"}, "zelba-cli: --text takes font or outline, got 'outlines'\n"},
        {{"--text", "Outline"}, "zelba-cli: --text takes font or outline, got 'Outline'\n"},
        {{"--text", ""}, "zelba-cli: --text takes font or outline, got ''\n"},
        {{"--text", "outline", "--text", "font"}, "zelba-cli: --text given more than once\n"},
        {{"--text"}, "zelba-cli: --text needs a value\n"},
    };
    for (const auto& c : cases) {
        for (const Page& page : {kPages[0], kPages[5], kPages[6]}) {
            std::vector<std::string> args = {"draw"};
            args.insert(args.end(), page.words.begin(), page.words.end());
            args.insert(args.end(), {"-o", file});
            args.insert(args.end(), c.options.begin(), c.options.end());
            const Result r = RunCli(args);
            EXPECT_EQ(r.status, 2) << page.label << " " << c.line;
            EXPECT_EQ(r.err, c.line) << page.label;
            EXPECT_FALSE(Exists(file)) << page.label << " " << c.line;
        }
    }
    const Result japanese =
        RunCli({"draw", "jan13", "490123456789", "-o", file, "--text", "x"}, {"LANG=ja_JP.UTF-8"});
    EXPECT_EQ(japanese.status, 2);
    EXPECT_EQ(japanese.err, "zelba-cli: --text には font か outline を指定します: 'x'\n");
}

TEST(CliTextForm, BatchWritesEveryLineWithOutlines) {
    const TemporaryFolder folder;
    const std::string list = folder / "list.txt";
    zelba::testing::WriteFile(list,
                              "jan13,490123456789\n"
                              "itf14,1490123456789\n"
                              "book,4-06-123456-0,0093,1500\n"
                              "magazine,12345,06,6,580\n");
    const Result r = RunCli({"batch", "-i", list, "-o", folder / "out", "--text", "outline"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto files = FolderContents(folder / "out");
    ASSERT_EQ(files.size(), 4u);
    for (const auto& [name, bytes] : files) {
        EXPECT_EQ(CountOf(bytes, "<text"), 0u) << name;
        EXPECT_GE(CountOf(bytes, "<path d=\"M"), 1u) << name;
    }
    EXPECT_EQ(files.at("4901234567894.svg"),
              DrawnBytes("jan13", "490123456789", "svg", {"--text", "outline"}));

    const Result refused =
        RunCli({"batch", "-i", list, "-o", folder / "refused", "--text", "glyphs"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "zelba-cli: --text takes font or outline, got 'glyphs'\n");
    EXPECT_FALSE(Exists(folder / "refused"));
    const Result twice = RunCli(
        {"batch", "-i", list, "-o", folder / "twice", "--text", "font", "--text", "outline"});
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.err, "zelba-cli: --text given more than once\n");
}

}  // namespace
