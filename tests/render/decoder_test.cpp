// Pictures read back by programs nobody here wrote: each picture zelba-cli writes is
// decoded by ZXing and by zbar, as PNG, as SVG rendered by rsvg-convert, and as EMF
// converted by emf2svg-conv and then rendered.
#include <gtest/gtest.h>

#include <QImage>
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

using testing::Result;
using testing::RunCli;
using testing::ShellQuote;

// Runs a shell command and returns its standard output.
std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

// The text ZXing reads, or "" when it reads nothing. ZXing 1.4 trips an assertion when
// its downscaled pass finds a symbol a second time, so that pass is left out.
std::string ZXingRead(const std::string& png) {
    const std::string line = Output("ZXingReader -noscale -1 " + ShellQuote(png) + " 2>&1");
    const auto open = line.find('"'), close = line.rfind('"');
    if (open == std::string::npos || close == open)
        return "";
    return line.substr(open + 1, close - open - 1);
}

// What zbar reads, "TYPE:DIGITS", with Interleaved 2 of 5 turned on.
std::string ZbarRead(const std::string& png) {
    std::string out = Output("zbarimg -q -Si25.enable " + ShellQuote(png) + " 2>/dev/null");
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

struct Case {
    const char* label;
    const char* kind;
    const char* digits;
    std::vector<std::string> settings;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.label;
}

class Decoders : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "decoders_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
    }
    void TearDown() override { std::system(("rm -rf " + ShellQuote(dir_)).c_str()); }

    // Draws the case into a file of that name; the path.
    std::string Draw(const std::string& name, int rate) {
        const Case& c = GetParam();
        std::vector<std::string> args = {
            "draw", c.kind, c.digits, "-o", dir_ + name, "--rate", std::to_string(rate)};
        for (const auto& s : c.settings)
            args.insert(args.end(), {"--set", s});
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return dir_ + name;
    }

    std::string Render(const std::string& svg) {
        const std::string png = svg + ".png";
        std::system(("rsvg-convert " + ShellQuote(svg) + " -o " + ShellQuote(png)).c_str());
        return png;
    }

    std::string Convert(const std::string& emf) {
        const std::string svg = emf + ".svg";
        std::system(("emf2svg-conv -i " + ShellQuote(emf) + " -o " + ShellQuote(svg)).c_str());
        return svg;
    }

    void ExpectBothRead(const std::string& png, const std::string& route) {
        const Case& c = GetParam();
        const SymbolKind kind = *KindFromCommandName(c.kind);
        const std::string codeDigits = std::string(Kind(kind).zeroPrefix) + std::string(c.digits);
        const std::string expected = SymbolDigits(kind, codeDigits);
        const std::string zbarType = kind == SymbolKind::J   ? "EAN-13"
                                     : kind == SymbolKind::S ? "EAN-8"
                                                             : "I2/5";
        EXPECT_EQ(ZXingRead(png), expected) << route;
        EXPECT_EQ(ZbarRead(png), zbarType + ":" + expected) << route;
    }

    std::string dir_;
};

TEST_P(Decoders, ReadPngAtFullAndTripleSize) {
    ExpectBothRead(Draw("full.png", 100), "PNG 100 %");
    ExpectBothRead(Draw("triple.png", 300), "PNG 300 %");
}

TEST_P(Decoders, ReadSvgRenderedByRsvg) {
    ExpectBothRead(Render(Draw("full.svg", 100)), "SVG 100 %");
    ExpectBothRead(Render(Draw("double.svg", 200)), "SVG 200 %");
}

// emf2svg outlines every fill of a pen-less metafile with a one-pixel line of the fill
// colour, which widens each bar by a pixel; at 100 % that closes the 2-pixel spaces,
// so the metafile is checked at a size where a pixel is a fraction of a module.
TEST_P(Decoders, ReadEmfConvertedByEmf2svg) {
    ExpectBothRead(Render(Convert(Draw("triple.emf", 300))), "EMF 300 %");
}

const Case kCases[] = {
    {"Jan13Standard", "jan13", "491234567890", {}},
    {"Jan13StandardWithPrefixFlag", "jan13", "123456789012", {"Head=1"}},
    {"Jan13Aligned", "jan13", "978020137962", {"RBtn=0"}},
    {"Jan13AlignedWithPrefix", "jan13", "450123456789", {"RBtn=0", "Head=1"}},
    {"Jan13AlignedNoText", "jan13", "491234567890", {"RBtn=0", "Char=1"}},
    {"Jan8Standard", "jan8", "4912345", {}},
    {"Jan8Aligned", "jan8", "9638507", {"RBtn=0", "Head=1"}},
    {"Jan8AlignedNoText", "jan8", "4900000", {"RBtn=0", "Char=1"}},
    {"Itf14Frame", "itf14", "1491234567890", {}},
    {"Itf14FrameNoText", "itf14", "0000000000000", {"Char=1"}},
    {"Itf14NoFrame", "itf14", "2987654321098", {"Fr=0"}},
    {"Itf16Frame", "itf16", "12123456789012", {}},
    {"Itf16NoFrame", "itf16", "99999999999999", {"Fr=0", "Char=1"}},
};

INSTANTIATE_TEST_SUITE_P(EveryKindAndLayout, Decoders, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Without OCR-B on the system the program still draws, the text in a fallback face.
TEST(FontFallback, WithoutOcrBThePictureIsStillDrawnWithItsText) {
    std::string dir = ::testing::TempDir() + "fallback_XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string config = dir + "/fonts.conf";
    FILE* f = std::fopen(config.c_str(), "w");
    std::fprintf(f,
                 "<?xml version=\"1.0\"?><fontconfig>"
                 "<dir>/usr/share/fonts/truetype/dejavu</dir>"
                 "<cachedir>%s/cache</cachedir></fontconfig>\n",
                 dir.c_str());
    std::fclose(f);
    const std::string png = dir + "/fallback.png";
    const Result r = RunCli({"draw", "itf14", "1491234567890", "-o", png, "--rate", "200"},
                            {"FONTCONFIG_FILE=" + config, "QT_QPA_PLATFORM=offscreen"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ZXingRead(png), "14912345678901");
    // The text row, below the frame, holds dark pixels.
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    int dark = 0;
    for (int y = 2 * 88; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
    std::system(("rm -rf " + ShellQuote(dir)).c_str());
}

}  // namespace
}  // namespace zelba
