// Pictures read back by programs nobody here wrote: each picture zelba-cli writes is
// decoded by ZXing and by zbar, as PNG, as SVG rendered by rsvg-convert, as PDF rendered
// by pdftoppm, and as EMF rendered by the programs people paste it into, LibreOffice and
// Inkscape.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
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
    std::vector<std::string> settings;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.label;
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

// Both decoders read the picture as the case's symbol digits, in its symbology.
void ExpectDecodersRead(const std::string& png, const Case& c, const std::string& route) {
    const SymbolKind kind = *KindFromCommandName(c.kind);
    const std::string codeDigits = std::string(Kind(kind).zeroPrefix) + std::string(c.digits);
    const std::string expected = SymbolDigits(kind, codeDigits);
    const std::string zbarType = kind == SymbolKind::J   ? "EAN-13"
                                 : kind == SymbolKind::S ? "EAN-8"
                                                         : "I2/5";
    EXPECT_EQ(ZXingRead(png), expected) << c.label << ", " << route;
    EXPECT_EQ(ZbarRead(png), zbarType + ":" + expected) << c.label << ", " << route;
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

    void ExpectBothRead(const std::string& png, const std::string& route) {
        ExpectDecodersRead(png, GetParam(), route);
    }

    std::string dir_;
};

// The bit depth in a PNG file's header (IHDR's first byte after width and height).
int BitDepthOf(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    std::array<unsigned char, 25> start{};
    const std::size_t read = std::fread(start.data(), 1, start.size(), file);
    std::fclose(file);
    return read == start.size() ? start[24] : 0;
}

// At these rates every edge is on a whole pixel: a picture without digits is stored in
// 1 bit a pixel, one with them in 4 (their edges' 16 levels), and both decoders read each.
TEST_P(Decoders, ReadPngAtFullAndTripleSize) {
    const auto& settings = GetParam().settings;
    const bool digits = std::find(settings.begin(), settings.end(), "Char=1") == settings.end();
    for (const int rate : {100, 300}) {
        const std::string png = Draw("at" + std::to_string(rate) + ".png", rate);
        EXPECT_EQ(BitDepthOf(png), digits ? 4 : 1) << rate;
        ExpectBothRead(png, "PNG " + std::to_string(rate) + " %");
    }
}

TEST_P(Decoders, ReadSvgRenderedByRsvg) {
    ExpectBothRead(Render(Draw("full.svg", 100)), "SVG 100 %");
    ExpectBothRead(Render(Draw("double.svg", 200)), "SVG 200 %");
}

// The page pdftoppm renders at 600 dpi, where a module of the 100 % picture is 12.5 pixels.
TEST_P(Decoders, ReadPdfRenderedByPoppler) {
    const std::string pdf = Draw("full.pdf", 100);
    const std::string stem = pdf + "-600";
    std::system(
        ("pdftoppm -r 600 -png -singlefile " + ShellQuote(pdf) + " " + ShellQuote(stem)).c_str());
    ExpectBothRead(stem + ".png", "PDF 100 %");
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndLayout, Decoders, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The metafiles of every case at 100 % and other rates, rendered by the programs people
// paste them into. Each program starts once for all of them: LibreOffice alone takes
// seconds to start.
class EmfConsumers : public ::testing::Test {
  protected:
    struct Drawn {
        const Case* c;
        int rate;
        std::string stem;  // the metafile's path without ".emf"
    };

    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "emf_consumers_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
        for (const Case& c : kCases) {
            // Rates whose modules are not whole pixels as well, for the JAN kinds: ZXing's
            // Interleaved 2 of 5 reader wants the whole 10-module quiet zone after
            // binarisation, which the ITF factory margin gives only on whole pixels.
            const bool jan = std::string_view(c.kind).starts_with("jan");
            for (int rate : jan ? std::vector<int>{100, 40, 250} : std::vector<int>{100, 200}) {
                const std::string stem = dir_ + c.label + "_" + std::to_string(rate);
                std::vector<std::string> args = {
                    "draw", c.kind, c.digits, "-o", stem + ".emf", "--rate", std::to_string(rate)};
                for (const auto& setting : c.settings)
                    args.insert(args.end(), {"--set", setting});
                const Result r = RunCli(args);
                ASSERT_EQ(r.status, 0) << r.err;
                drawn_.push_back({&c, rate, stem});
            }
        }
    }
    void TearDown() override { std::system(("rm -rf " + ShellQuote(dir_)).c_str()); }

    std::string Metafiles() const {
        std::string list;
        for (const Drawn& d : drawn_)
            list += ' ' + ShellQuote(d.stem + ".emf");
        return list;
    }

    std::string dir_;
    std::vector<Drawn> drawn_;
};

// LibreOffice places an opened picture on a page at its physical size (2 pixels a
// reference pixel here); the page is cut down to the symbol with a white border wide
// enough for every quiet zone, so that the decoders need not search a whole page.
std::string CutToSymbol(const std::string& page) {
    const QImage image =
        QImage(QString::fromStdString(page)).convertToFormat(QImage::Format_Grayscale8);
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return page;
    const int border = (right - left) / 4;
    QImage cut(right - left + 1 + 2 * border, bottom - top + 1 + 2 * border,
               QImage::Format_Grayscale8);
    cut.fill(255);
    for (int y = top; y <= bottom; ++y)
        std::memcpy(cut.scanLine(y - top + border) + border, image.constScanLine(y) + left,
                    std::size_t(right - left + 1));
    const std::string path = page + ".cut.png";
    cut.save(QString::fromStdString(path));
    return path;
}

TEST_F(EmfConsumers, LibreOfficeRendersEveryCaseReadably) {
    // A profile of its own, so that the test runs beside any other LibreOffice.
    const std::string command =
        "soffice -env:UserInstallation=file://" + dir_ + "profile --headless --convert-to " +
        ShellQuote(
            "png:draw_png_Export:{\"PixelWidth\":{\"type\":\"long\",\"value\":"
            "\"1587\"},\"PixelHeight\":{\"type\":\"long\",\"value\":\"2245\"}}") +
        " --outdir " + ShellQuote(dir_ + "lo") + Metafiles() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const Drawn& d : drawn_) {
        const std::string page = dir_ + "lo/" + d.stem.substr(dir_.size()) + ".png";
        ExpectDecodersRead(CutToSymbol(page), *d.c,
                           "LibreOffice, EMF " + std::to_string(d.rate) + " %");
    }
}

TEST_F(EmfConsumers, InkscapeRendersEveryCaseReadably) {
    // 384 dpi: four pixels for each pixel of the 96 dpi reference device.
    const std::string command =
        "inkscape --export-type=png --export-dpi=384" + Metafiles() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const Drawn& d : drawn_) {
        ExpectDecodersRead(d.stem + ".png", *d.c, "Inkscape, EMF " + std::to_string(d.rate) + " %");
    }
}

// The dark pixels of each row of a PNG (gray under half).
std::vector<int> DarkPerRow(const std::string& png) {
    const QImage image(QString::fromStdString(png));
    std::vector<int> rows(std::size_t(std::max(0, image.height())));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            rows[std::size_t(y)] += qGray(image.pixel(x, y)) < 128;
    return rows;
}

// The SVG with its texts as outlines, rendered by rsvg-convert on a system without a
// single font: it reads back, and each row holds the ink of the PDF's (which fills the
// same outlines) rendered at the same size, the digits' rows included.
TEST(OutlineText, EveryPageReadsAndLooksLikeThePdfWithoutAnyFont) {
    std::string dir = ::testing::TempDir() + "outline_XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string config = dir + "/fonts.conf";
    FILE* f = std::fopen(config.c_str(), "w");
    std::fprintf(f,
                 "<?xml version=\"1.0\"?><fontconfig><cachedir>%s/cache</cachedir></fontconfig>\n",
                 dir.c_str());
    std::fclose(f);
    const struct {
        const char* label;
        std::vector<std::string> words;
        const char* read;  // what zbar reads first, in its sorted lines
    } pages[] = {
        {"jan13", {"jan13", "490123456789"}, "EAN-13:4901234567894"},
        {"jan8", {"jan8", "4901234"}, "EAN-8:49012347"},
        {"itf14", {"itf14", "1490123456789"}, "I2/5:14901234567891"},
        {"itf16", {"itf16", "01234567890123"}, "I2/5:0012345678901231"},
        {"jan13 --addon", {"jan13", "490123456789", "--addon", "12345"}, "EAN-13:4901234567894"},
        {"magazine",
         {"magazine", "--code", "12345", "--issue", "06", "--year", "6", "--price", "580"},
         "EAN-13:4910123450667"},
        {"book",
         {"book", "--isbn", "4-06-123456-0", "--c-code", "0093", "--price", "1500"},
         "EAN-13:1920093015004"},
    };
    for (const auto& page : pages) {
        const std::string svg = dir + "/outline.svg", pdf = dir + "/outline.pdf";
        for (const std::string& file : {svg, pdf}) {
            std::vector<std::string> args = {"draw"};
            args.insert(args.end(), page.words.begin(), page.words.end());
            args.insert(args.end(), {"-o", file, "--rate", "200", "--text", "outline"});
            const Result r = RunCli(args);
            ASSERT_EQ(r.status, 0) << page.label << ": " << r.err;
        }
        const std::string png = dir + "/outline.png";
        std::system(("FONTCONFIG_FILE=" + ShellQuote(config) + " rsvg-convert " + ShellQuote(svg) +
                     " -o " + ShellQuote(png))
                        .c_str());
        std::system(
            ("pdftoppm -r 96 -png -singlefile " + ShellQuote(pdf) + " " + ShellQuote(dir + "/pdf"))
                .c_str());
        const std::string read = Output("zbarimg -q -Si25.enable " + ShellQuote(png) + " | sort");
        EXPECT_EQ(read.substr(0, read.find('\n')), page.read) << page.label;
        const std::vector<int> svgRows = DarkPerRow(png), pdfRows = DarkPerRow(dir + "/pdf.png");
        ASSERT_EQ(svgRows.size(), pdfRows.size()) << page.label;
        int inkless = 0, unlike = 0;
        for (std::size_t y = 0; y < svgRows.size(); ++y) {
            inkless += pdfRows[y] > 0 && svgRows[y] == 0;
            unlike += std::abs(svgRows[y] - pdfRows[y]) > std::max(4, pdfRows[y] / 10);
        }
        EXPECT_EQ(inkless, 0) << page.label;
        EXPECT_LE(unlike, int(svgRows.size()) / 50) << page.label;
    }
    std::system(("rm -rf " + ShellQuote(dir)).c_str());
}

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
