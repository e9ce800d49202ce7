// draw and batch with the print options: --bwr, --dpi and --marks, and the refusal of a
// reduction that would leave a bar under half a module.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "support/file_bytes.h"

namespace {

using zelba::testing::BigEndian32;
using zelba::testing::Exists;
using zelba::testing::ReadFile;
using zelba::testing::Result;
using zelba::testing::RunCli;
using zelba::testing::ShellQuote;

class PrintOptions : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "print_options_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
    }
    void TearDown() override { std::system(("rm -rf " + ShellQuote(dir_)).c_str()); }

    std::string dir_;
};

// The shortcuts are the options they name: the same bytes as through --set.
TEST_F(PrintOptions, TheShortcutsSetTheirOptions) {
    struct Case {
        const char* kind;
        const char* digits;
        std::vector<std::string> shortcut, set;
    };
    const Case cases[] = {
        {"jan13", "490123456789", {"--bwr", "30"}, {"--set", "Bwr=30"}},
        {"itf14", "1490123456789", {"--dpi", "203"}, {"--set", "Dpi=203"}},
        {"jan8", "4912345", {"--marks"}, {"--set", "Marks=1"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> first = {"draw", c.kind, c.digits, "-o", dir_ + "a.svg"};
        std::vector<std::string> second = {"draw", c.kind, c.digits, "-o", dir_ + "b.svg"};
        first.insert(first.end(), c.shortcut.begin(), c.shortcut.end());
        second.insert(second.end(), c.set.begin(), c.set.end());
        ASSERT_EQ(RunCli(first).status, 0) << c.kind;
        ASSERT_EQ(RunCli(second).status, 0) << c.kind;
        const std::vector<std::string> plain = {"draw", c.kind, c.digits, "-o", dir_ + "c.svg"};
        ASSERT_EQ(RunCli(plain).status, 0) << c.kind;
        EXPECT_EQ(ReadFile(dir_ + "a.svg"), ReadFile(dir_ + "b.svg")) << c.kind;
        EXPECT_NE(ReadFile(dir_ + "a.svg"), ReadFile(dir_ + "c.svg")) << c.kind;
    }
}

// At 300 dpi the 100 % module of 6.25 dots becomes 6: a JAN-13 of 113 modules is 678 dots
// wide, and the PNG's density is 300 dpi, 11811 dots a metre.
TEST_F(PrintOptions, AtAResolutionThePngIsInItsDotsAndSaysSo) {
    const std::string png = dir_ + "a.png";
    const Result r = RunCli({"draw", "jan13", "490123456789", "-o", png, "--dpi", "300"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string bytes = ReadFile(png);
    EXPECT_EQ(BigEndian32(bytes, 16), 678u);
    const auto at = bytes.find("pHYs");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(BigEndian32(bytes, at + 4), 11811u);
    EXPECT_EQ(BigEndian32(bytes, at + 8), 11811u);
}

TEST_F(PrintOptions, AReductionOfMoreThanHalfAModuleIsRefusedAndNothingWritten) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::string out = dir_ + "a.png";
    const Case cases[] = {
        {{"draw", "jan13", "490123456789", "-o", out, "--bwr", "200", "--rate", "50"},
         "zelba-cli: a bar width reduction of 200 um leaves the narrowest bar under half the "
         "module of 0.265 mm\n"},
        // At 203 dpi and 40 % an ITF module is 2 dots (250 µm); 200 µm round to 2 dots.
        {{"draw", "itf14", "1490123456789", "-o", out, "--set", "Bwr=200", "--dpi", "203", "--rate",
          "40"},
         "zelba-cli: a bar width reduction of 200 um leaves the narrowest bar under half the "
         "module of 0.250 mm\n"},
        {{"draw", "book", "--isbn", "4-06-123456-0", "--c-code", "0093", "--price", "1500", "-o",
          out, "--bwr", "200", "--rate", "20"},
         "zelba-cli: a bar width reduction of 200 um leaves the narrowest bar under half the "
         "module of 0.106 mm\n"},
        {{"batch", "jan8", "-i", "-", "-o", dir_ + "out", "--bwr", "150", "--rate", "50"},
         "zelba-cli: a bar width reduction of 150 um leaves the narrowest bar under half the "
         "module of 0.265 mm\n"},
    };
    const std::string input = "4912345\n";
    for (const Case& c : cases) {
        const Result r = RunCli(c.args, {}, &input);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, c.message);
        EXPECT_FALSE(Exists(out));
        EXPECT_FALSE(Exists(dir_ + "out/49123456.svg"));
    }
    const Result japanese =
        RunCli({"draw", "jan13", "490123456789", "-o", out, "--bwr", "200", "--rate", "50"},
               {"LANG=ja_JP.UTF-8"});
    EXPECT_EQ(japanese.status, 2);
    EXPECT_EQ(japanese.err,
              "zelba-cli: バー幅の縮小 200 µm はモジュール 0.265 mm の半分を超えます（細いバーが"
              "モジュールの半分より細くなります）\n");
}

TEST_F(PrintOptions, OutOfRangeAndMisplacedOptionsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::string out = dir_ + "a.svg";
    const Case cases[] = {
        {{"draw", "jan13", "490123456789", "-o", out, "--bwr", "201"},
         "zelba-cli: value of Bwr must be 0-200, got 201\n"},
        {{"draw", "jan13", "490123456789", "-o", out, "--dpi", "-1"},
         "zelba-cli: value of Dpi must be 0-2400, got -1\n"},
        {{"draw", "itf14", "1490123456789", "-o", out, "--marks"},
         "zelba-cli: itf14 has no option 'Marks' (it has Fr, Char, Mg, FrW, Fh, Bh, CopyRate, Gp, "
         "TMg, BMg, LMg, RMg, Bwr, Dpi)\n"},
        {{"draw", "jan13", "490123456789", "-o", out, "--dpi"}, "zelba-cli: --dpi needs a value\n"},
    };
    for (const Case& c : cases) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, c.message);
        EXPECT_FALSE(Exists(out));
    }
}

// Without a kind, --marks goes to the JAN kinds alone, and an ITF line is drawn as ever.
TEST_F(PrintOptions, BatchTakesThePrintOptionsForEveryKind) {
    const std::string input = "jan8,4912345\nitf14,1490123456789\n";
    const Result r =
        RunCli({"batch", "-i", "-", "-o", dir_ + "out", "--marks", "--bwr", "20"}, {}, &input);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(ReadFile(dir_ + "out/49123456.svg").find(">&lt;</text>"), std::string::npos);
    ASSERT_TRUE(Exists(dir_ + "out/14901234567891.svg"));
}

}  // namespace
