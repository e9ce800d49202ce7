// Pictures made for print — bars narrowed by a bar width reduction, modules of whole
// printer dots, the quiet-zone marks — still read back: zelba-cli's files decoded by ZXing
// and zbar as PNG, as SVG rendered by rsvg-convert, as PDF rendered by pdftoppm and as EMF
// rendered by Inkscape.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "encoding/code_digits.h"
#include "encoding/symbol_kind.h"

namespace zelba {
namespace {

using testing::Output;
using testing::Result;
using testing::RunCli;
using testing::ShellQuote;
using testing::ZbarRead;
using testing::ZXingRead;

struct Case {
    const char* label;
    const char* kind;
    const char* digits;
    std::vector<std::string> options;
};

// Typical reductions (offset 5-10 µm, desktop 20-40, flexo 20-30) and larger ones, at
// 96 dpi and at the resolutions of label printers and office printers.
const Case kCases[] = {
    {"Jan13Reduced", "jan13", "491234567890", {"--bwr", "30"}},
    {"Jan13MarksReducedAt300Dpi",
     "jan13",
     "491234567890",
     {"--bwr", "40", "--dpi", "300", "--marks"}},
    {"Jan8ReducedWithMarks", "jan8", "4912345", {"--bwr", "80", "--marks", "--rate", "150"}},
    {"Jan8At203Dpi", "jan8", "9638507", {"--dpi", "203", "--bwr", "125"}},
    {"Itf14Reduced", "itf14", "1491234567890", {"--bwr", "60"}},
    {"Itf14ReducedAt600Dpi", "itf14", "2987654321098", {"--bwr", "50", "--dpi", "600"}},
    {"Itf16ReducedAt203Dpi", "itf16", "12123456789012", {"--bwr", "100", "--dpi", "203"}},
};

class PrintDecoders : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "print_decoders_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
    }
    void TearDown() override { std::system(("rm -rf " + ShellQuote(dir_)).c_str()); }

    std::string Draw(const Case& c, const std::string& extension) {
        const std::string path = dir_ + c.label + "." + extension;
        std::vector<std::string> args = {"draw", c.kind, c.digits, "-o", path};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 0) << c.label << ": " << r.err;
        return path;
    }

    static void ExpectRead(const std::string& png, const Case& c, const std::string& route) {
        const SymbolKind kind = *KindFromCommandName(c.kind);
        const std::string expected =
            SymbolDigits(kind, std::string(Kind(kind).zeroPrefix) + std::string(c.digits));
        const std::string type = kind == SymbolKind::J   ? "EAN-13"
                                 : kind == SymbolKind::S ? "EAN-8"
                                                         : "I2/5";
        EXPECT_EQ(ZXingRead(png), expected) << c.label << ", " << route;
        EXPECT_EQ(ZbarRead(png), type + ":" + expected) << c.label << ", " << route;
    }

    std::string dir_;
};

TEST_F(PrintDecoders, ReadThePng) {
    for (const Case& c : kCases)
        ExpectRead(Draw(c, "png"), c, "PNG");
}

// A picture for a printer gives its size in millimetres: rendered at 600 dpi.
TEST_F(PrintDecoders, ReadTheSvgRenderedByRsvg) {
    for (const Case& c : kCases) {
        const std::string svg = Draw(c, "svg");
        std::system(
            ("rsvg-convert -d 600 -p 600 " + ShellQuote(svg) + " -o " + ShellQuote(svg + ".png"))
                .c_str());
        ExpectRead(svg + ".png", c, "SVG");
    }
}

TEST_F(PrintDecoders, ReadThePdfRenderedByPoppler) {
    for (const Case& c : kCases) {
        const std::string pdf = Draw(c, "pdf");
        std::system(("pdftoppm -r 600 -png -singlefile " + ShellQuote(pdf) + " " + ShellQuote(pdf))
                        .c_str());
        ExpectRead(pdf + ".png", c, "PDF");
    }
}

TEST_F(PrintDecoders, ReadTheEmfRenderedByInkscape) {
    std::string metafiles;
    for (const Case& c : kCases)
        metafiles += ' ' + ShellQuote(Draw(c, "emf"));
    const std::string command =
        "inkscape --export-type=png --export-dpi=600" + metafiles + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const Case& c : kCases)
        ExpectRead(dir_ + c.label + ".png", c, "EMF");
}

}  // namespace
}  // namespace zelba
