#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "cli/run_cli.h"
#include "support/temporary_folder.h"

namespace {

using zelba::TemporaryFolder;
using zelba::testing::Result;
using zelba::testing::RunCli;

struct DrawnCase {
    std::vector<std::string> draw;
    std::string symbology;
};

// Our own pictures at magnifications with whole-pixel modules grade A.
TEST(CliGrade, OurOwnPicturesGradeA) {
    TemporaryFolder folder;
    const DrawnCase cases[] = {
        {{"jan13", "490123456789", "--rate", "200"}, "Symbology: EAN-13 4901234567894"},
        {{"jan8", "4901234", "--rate", "150"}, "Symbology: EAN-8 49012347"},
        {{"itf14", "1490123456789", "--rate", "100"}, "Symbology: ITF 14901234567891"},
        // Edges between pixels; the bearer's softened edge stays out of the quiet zone.
        {{"itf14", "1490123456789", "--rate", "175"}, "Symbology: ITF 14901234567891"},
        {{"jan13", "490123456789", "--rate", "125"}, "Symbology: EAN-13 4901234567894"},
        {{"itf16", "14901234567890", "--set", "Fr=1", "--rate", "300"},
         "Symbology: ITF 0149012345678903"},
    };
    for (const DrawnCase& c : cases) {
        SCOPED_TRACE(c.draw[0] + " at " + c.draw.back());
        const std::string png = folder / (c.draw[0] + c.draw.back() + ".png");
        std::vector<std::string> draw{"draw"};
        draw.insert(draw.end(), c.draw.begin(), c.draw.end());
        draw.insert(draw.end(), {"-o", png});
        ASSERT_EQ(RunCli(draw).status, 0);
        const Result r = RunCli({"grade", png});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.symbology + "\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Decode                       pass  4\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\nGrade: 4.0 (A)\n"), std::string::npos) << r.out;
    }
}

// Pictures of another program (zint) grade as ours do; blurred as a soft print blurs
// them, they lose modulation and decodability.
TEST(CliGrade, GradesOtherProgramsPicturesAndTheirBlurredCopies) {
    TemporaryFolder folder;
    const std::string jan = folder / "zint13.png";
    const std::string itf = folder / "zint14.png";
    const std::string blurred = folder / "blurred.png";
    ASSERT_EQ(
        std::system(("zint -b 13 -d 490123456789 --scale 2 -o " + jan + " >/dev/null").c_str()), 0);
    ASSERT_EQ(
        std::system(("zint -b 89 -d 1490123456789 --scale 2 -o " + itf + " >/dev/null").c_str()),
        0);
    ASSERT_EQ(std::system(("convert " + jan + " -blur 0x1.5 " + blurred).c_str()), 0);
    Result r = RunCli({"grade", jan});
    EXPECT_NE(r.out.find("Symbology: EAN-13 4901234567894\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nGrade: 4.0 (A)\n"), std::string::npos) << r.out;
    r = RunCli({"grade", itf});
    EXPECT_NE(r.out.find("Symbology: ITF 14901234567891\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nGrade: 4.0 (A)\n"), std::string::npos) << r.out;
    r = RunCli({"grade", blurred});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Symbology: EAN-13 4901234567894\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Modulation                   1.00  4"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\nGrade: 4.0 (A)\n"), std::string::npos) << r.out;
}

TEST(CliGrade, GivesTheModuleAtTheResolutionAndJson) {
    TemporaryFolder folder;
    const std::string png = folder / "j.png";
    ASSERT_EQ(RunCli({"draw", "jan13", "490123456789", "--rate", "200", "-o", png}).status, 0);
    // 4 dots at 600 dpi are 0.169 mm.
    const Result text = RunCli({"grade", png, "--dpi", "600"});
    EXPECT_NE(text.out.find("Module: 4.00 dots (0.169 mm at 600 dpi)\n"), std::string::npos)
        << text.out;
    const Result japanese = RunCli({"grade", png, "--dpi", "600"}, {"LC_ALL=ja_JP.UTF-8"});
    EXPECT_NE(japanese.out.find("モジュール: 4.00 ドット（600 dpi で 0.169 mm）\n"),
              std::string::npos)
        << japanese.out;
    EXPECT_NE(japanese.out.find("\n評価: 4.0 (A)\n"), std::string::npos) << japanese.out;
    const Result json = RunCli({"grade", "--json", png});
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"symbology\": \"EAN-13\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"digits\": \"4901234567894\""), std::string::npos);
    EXPECT_NE(json.out.find("\"Symbol contrast\": {\"value\": 100.0000, \"grade\": 4}"),
              std::string::npos);
    EXPECT_NE(json.out.find("\"grade\": 4.0,\n  \"letter\": \"A\"\n}"), std::string::npos);
}

// Any file name gives valid JSON: a byte that is no part of UTF-8 (a Latin-1 name, a cut
// or overlong sequence, a surrogate) becomes U+FFFD; DEL, U+2028 and U+2029 are escaped;
// other UTF-8 stays as it is. Python's strict parser reads it back.
TEST(CliGrade, JsonOfAnyFileNameIsValidUtf8) {
    TemporaryFolder folder;
    const std::string png = folder / "j.png";
    ASSERT_EQ(RunCli({"draw", "jan13", "490123456789", "-o", png}).status, 0);
    const struct {
        std::string name;
        std::string raw;   // as the JSON text holds it
        std::string read;  // as a parser reads it, in Python's ascii()
    } cases[] = {
        {"caf\xe9.png", "caf\\ufffd.png", "'caf\\ufffd.png'"},
        {"cut\xe3\x81.png", "cut\\ufffd\\ufffd.png", "'cut\\ufffd\\ufffd.png'"},
        {"over\xc0\xaf.png", "over\\ufffd\\ufffd.png", "'over\\ufffd\\ufffd.png'"},
        {"sur\xed\xa0\x80.png", "sur\\ufffd\\ufffd\\ufffd.png", "'sur\\ufffd\\ufffd\\ufffd.png'"},
        {"del\x7f.png", "del\\u007f.png", "'del\\x7f.png'"},
        {"ls\u2028ps\u2029.png", "ls\\u2028ps\\u2029.png", "'ls\\u2028ps\\u2029.png'"},
        {"tab\tquote\"back\\.png", "tab\\u0009quote\\\"back\\\\.png",
         "'tab\\tquote\"back\\\\.png'"},
        {"ラベル\u202e.png", "ラベル\u202e.png", "'\\u30e9\\u30d9\\u30eb\\u202e.png'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        const std::string path = folder / c.name;
        ASSERT_EQ(std::rename(png.c_str(), path.c_str()), 0);
        const Result r = RunCli({"grade", "--json", path});
        ASSERT_EQ(std::rename(path.c_str(), png.c_str()), 0);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("\"file\": \"" + folder.path() + "/" + c.raw + "\",\n"),
                  std::string::npos)
            << r.out;
        const std::string json = folder / "grade.json";
        std::ofstream(json, std::ios::binary) << r.out;
        const std::string read = zelba::testing::Output(
            "python3 -c 'import json,sys; d = json.loads(open(sys.argv[1], \"rb\").read()."
            "decode(\"utf-8\")); print(ascii(d[\"file\"].split(\"/\")[-1]), d[\"digits\"])' " +
            zelba::testing::ShellQuote(json));
        EXPECT_EQ(read, c.read + " 4901234567894\n");
    }
}

TEST(CliGrade, NoSymbolOrNoPictureFails) {
    TemporaryFolder folder;
    const std::string blank = folder / "blank.png";
    ASSERT_EQ(std::system(("convert -size 120x40 xc:white " + blank).c_str()), 0);
    Result r = RunCli({"grade", blank});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("no symbol found in '" + blank + "'"), std::string::npos) << r.err;

    // Missing, not a PNG, or cut short: refused with libpng's reason.
    const std::string text = folder / "text.png";
    const std::string cut = folder / "cut.png";
    ASSERT_EQ(std::system(("echo hello > " + text).c_str()), 0);
    ASSERT_EQ(RunCli({"draw", "jan13", "490123456789", "-o", folder / "whole.png"}).status, 0);
    ASSERT_EQ(std::system(("head -c 300 " + folder / "whole.png" + " > " + cut).c_str()), 0);
    for (const std::string& bad : {folder / "missing.png", text, cut}) {
        r = RunCli({"grade", bad});
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("zelba-cli: cannot read '" + bad + "': ", 0), 0u) << r.err;
    }
}

TEST(CliGrade, BadArgumentsAreUsageErrors) {
    const std::vector<std::string> cases[] = {
        {"grade"},
        {"grade", "a.png", "--dpi"},
        {"grade", "a.png", "--dpi", "0"},
        {"grade", "a.png", "--dpi", "3OO"},
        {"grade", "a.png", "b.png"},
        {"grade", "a.png", "--rate", "100"},
    };
    for (const auto& args : cases) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "");
    }
}

// batch --report: one row per line, refused lines included, each written picture read
// back and graded; the rules broken are in the report for every line of the kind.
TEST(CliGrade, BatchReportsEveryLinesReadBackGradeAndRules) {
    TemporaryFolder folder;
    const std::string list = folder / "list.csv";
    {
        std::ofstream out(list);
        out << "jan13,490123456789\njan13,49012345678x\nitf14,1490123456789,\"carton, big\"\n"
               "itf14,1491234567890\n";
    }
    const std::string out = folder / "out";
    const std::string report = folder / "report.csv";
    const Result r =
        RunCli({"batch", "-i", list, "-o", out, "--format", "png", "--report", report});
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string itfRules =
        "ITF in Japanese distribution: narrowed in width to 0.625 at most (now 0.521); ITF: "
        "bar height 15.88 mm below GS1's 31.75 mm";
    std::ifstream in(report);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text,
              "line,name,digits,file,read_back,grade,letter,rules,message\n"
              "1,4901234567894,4901234567894," +
                  out +
                  "/4901234567894.png,ok,4.0,A,,\n"
                  "2,,,,refused,,,,\"'49012345678x' is no jan13 code (only digits, with spaces or "
                  "hyphens between them)\"\n"
                  "3,\"carton, big\",14901234567891,\"" +
                  out + "/carton, big.png\",ok,4.0,A," + itfRules +
                  ",\n"
                  "4,14912345678901,14912345678901," +
                  out + "/14912345678901.png,ok,4.0,A," + itfRules + ",\n");
    // On stderr the rules stay one warning for the kind.
    EXPECT_EQ(r.err.find(list + ":4: use rules"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(list + ":3: use rules: " + itfRules), std::string::npos) << r.err;

    EXPECT_EQ(RunCli({"batch", "-i", list, "-o", out, "--report", ""}).status, 2);
    EXPECT_EQ(RunCli({"batch", "-i", list, "-o", out, "--report", "a", "--report", "b"}).status, 2);
}

// A written book, magazine or JAN-13 with an add-on is read back as every symbol and
// add-on and graded like any other line, its digits being all of them.
TEST(CliGrade, BatchReportsPublicationsReadBackAndGraded) {
    TemporaryFolder folder;
    const std::string list = folder / "list.csv";
    {
        std::ofstream out(list);
        out << "jan13,490123456789+12\nbook,4061234560,0093,1500,b\nmagazine,12345,06,6,580,m\n";
    }
    const std::string out = folder / "out";
    const std::string report = folder / "report.csv";
    const Result r = RunCli({"batch", "-i", list, "-o", out, "--report", report});
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream in(report);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text,
              "line,name,digits,file,read_back,grade,letter,rules,message\n"
              "1,4901234567894-12,4901234567894 12," +
                  out +
                  "/4901234567894-12.svg,ok,4.0,A,,\n"
                  "2,b,9784061234567; 1920093015004," +
                  out +
                  "/b.svg,ok,4.0,A,,\n"
                  "3,m,4910123450667 00580," +
                  out + "/m.svg,ok,4.0,A,,\n");
}

}  // namespace
