// Pictures of several symbols — a JAN-13 with its add-on, a magazine, a book — read back
// by ZXing and zbar in every format: PNG, SVG through rsvg-convert, PDF through pdftoppm
// and EMF through Inkscape. Every symbol and every add-on must be read.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"

namespace {

using zelba::testing::Output;
using zelba::testing::Result;
using zelba::testing::RunCli;
using zelba::testing::ShellQuote;

// Every text ZXing reads in the picture, an add-on after a space ("4910123450667 00580").
std::set<std::string> ZXingReads(const std::string& png) {
    std::set<std::string> reads;
    std::istringstream lines(Output("ZXingReader -noscale " + ShellQuote(png) + " 2>/dev/null"));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Text:", 0) == 0) {
            const auto open = line.find('"'), close = line.rfind('"');
            reads.insert(line.substr(open + 1, close - open - 1));
        }
    }
    return reads;
}

// Every symbol zbar reads, "EAN-13:…", "EAN-5:…", "EAN-2:…", add-ons turned on.
std::set<std::string> ZbarReads(const std::string& png) {
    std::set<std::string> reads;
    std::istringstream lines(
        Output("zbarimg -q -Sean5.enable -Sean2.enable " + ShellQuote(png) + " 2>/dev/null"));
    for (std::string line; std::getline(lines, line);) {
        reads.insert(line);
    }
    return reads;
}

struct Case {
    const char* label;
    std::vector<std::string> code;  // the words after "draw"
    std::vector<std::string> zxing;
    std::vector<std::string> zbar;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.label;
}

const Case kCases[] = {
    {"Jan13Ean5",
     {"jan13", "490123456789", "--addon", "12345"},
     {"4901234567894 12345"},
     {"EAN-13:4901234567894", "EAN-5:12345"}},
    {"Jan13Ean2Gap10",
     {"jan13", "490123456789", "--addon", "07", "--addon-gap", "10"},
     {"4901234567894 07"},
     {"EAN-13:4901234567894", "EAN-2:07"}},
    // ZXing looks for an add-on no further than 10 modules after the symbol (zint's
    // pictures with a gap of 11 or 12 alike); zbar reads the widest gap the rules allow.
    {"Jan13Ean2WidestGap",
     {"jan13", "490123456789", "--addon", "07", "--addon-gap", "12"},
     {"4901234567894"},
     {"EAN-13:4901234567894", "EAN-2:07"}},
    {"Jan13Ean5Aligned",
     {"jan13", "490123456789", "--addon", "90000", "--set", "RBtn=0"},
     {"4901234567894 90000"},
     {"EAN-13:4901234567894", "EAN-5:90000"}},
    {"Magazine",
     {"magazine", "--code", "12345", "--issue", "06", "--year", "6", "--price", "580"},
     {"4910123450667 00580"},
     {"EAN-13:4910123450667", "EAN-5:00580"}},
    {"Book",
     {"book", "--isbn", "4-06-123456-0", "--c-code", "0093", "--price", "1500"},
     {"9784061234567", "1920093015004"},
     {"EAN-13:9784061234567", "EAN-13:1920093015004"}},
    // Made for print: bars narrowed, a printer's dots, the quiet-zone mark after the add-on.
    {"Jan13Ean5ReducedWithMark",
     {"jan13", "490123456789", "--addon", "12345", "--bwr", "40", "--marks"},
     {"4901234567894 12345"},
     {"EAN-13:4901234567894", "EAN-5:12345"}},
    {"MagazineReducedAt300Dpi",
     {"magazine", "--code", "12345", "--issue", "06", "--year", "6", "--price", "580", "--bwr",
      "40", "--dpi", "300", "--marks"},
     {"4910123450667 00580"},
     {"EAN-13:4910123450667", "EAN-5:00580"}},
    {"BookReduced",
     {"book", "--isbn", "4-06-123456-0", "--c-code", "0093", "--price", "1500", "--bwr", "30"},
     {"9784061234567", "1920093015004"},
     {"EAN-13:9784061234567", "EAN-13:1920093015004"}},
    {"BookOpenPriceNoText",
     {"book", "--isbn", "9784334023454", "--c-code", "0193", "--price", "open", "--set", "Char=1"},
     {"9784334023454", "1920193000009"},
     {"EAN-13:9784334023454", "EAN-13:1920193000009"}},
};

void ExpectRead(const std::string& png, const Case& c, const std::string& route) {
    const std::set<std::string> zxing = ZXingReads(png);
    for (const std::string& read : c.zxing) {
        EXPECT_TRUE(zxing.count(read)) << c.label << ", " << route << ": ZXing misses " << read;
    }
    const std::set<std::string> zbar = ZbarReads(png);
    for (const std::string& read : c.zbar) {
        EXPECT_TRUE(zbar.count(read)) << c.label << ", " << route << ": zbar misses " << read;
    }
}

class PublicationDecoders : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "publication_decoders_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
    }
    void TearDown() override { std::system(("rm -rf " + ShellQuote(dir_)).c_str()); }

    std::string Draw(const std::string& name, int rate) {
        std::vector<std::string> args{"draw"};
        args.insert(args.end(), GetParam().code.begin(), GetParam().code.end());
        args.insert(args.end(), {"-o", dir_ + name, "--rate", std::to_string(rate)});
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return dir_ + name;
    }

    std::string dir_;
};

TEST_P(PublicationDecoders, ReadAsPng) {
    ExpectRead(Draw("full.png", 100), GetParam(), "PNG 100 %");
    ExpectRead(Draw("triple.png", 300), GetParam(), "PNG 300 %");
}

TEST_P(PublicationDecoders, ReadAsSvgRenderedByRsvg) {
    const std::string svg = Draw("double.svg", 200);
    // A book's price line says the yen sign itself, where the raster crosses a Y.
    if (GetParam().code.front() == "book" &&
        std::string_view(GetParam().label).find("NoText") == std::string_view::npos) {
        std::ifstream file(svg);
        const std::string text((std::istreambuf_iterator<char>(file)), {});
        EXPECT_NE(text.find(" &#165;"), std::string::npos) << GetParam().label;
        EXPECT_EQ(text.find(" Y"), std::string::npos) << GetParam().label;
    }
    std::system(("rsvg-convert " + ShellQuote(svg) + " -o " + ShellQuote(svg + ".png")).c_str());
    ExpectRead(svg + ".png", GetParam(), "SVG 200 %");
}

TEST_P(PublicationDecoders, ReadAsPdfRenderedByPoppler) {
    const std::string pdf = Draw("full.pdf", 100);
    std::system(
        ("pdftoppm -r 600 -png -singlefile " + ShellQuote(pdf) + " " + ShellQuote(pdf)).c_str());
    ExpectRead(pdf + ".png", GetParam(), "PDF 100 %");
}

TEST_P(PublicationDecoders, ReadAsEmfRenderedByInkscape) {
    const std::string emf = Draw("full.emf", 100);
    std::system(
        ("inkscape --export-type=png --export-dpi=384 " + ShellQuote(emf) + " >/dev/null 2>&1")
            .c_str());
    ExpectRead(dir_ + "full.png", GetParam(), "EMF 100 %");
}

// Every case's metafile opened by LibreOffice, which places it on a page at its physical
// size; one start of the program for all of them.
TEST(PublicationEmf, LibreOfficeRendersEveryCaseReadably) {
    std::string dir = ::testing::TempDir() + "publication_lo_XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    dir += "/";
    std::string metafiles;
    for (const Case& c : kCases) {
        std::vector<std::string> args{"draw"};
        args.insert(args.end(), c.code.begin(), c.code.end());
        args.insert(args.end(), {"-o", dir + c.label + ".emf"});
        const Result r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        metafiles += " " + ShellQuote(dir + c.label + ".emf");
    }
    const std::string command =
        "soffice -env:UserInstallation=file://" + dir + "profile --headless --convert-to " +
        ShellQuote(
            "png:draw_png_Export:{\"PixelWidth\":{\"type\":\"long\",\"value\":"
            "\"1587\"},\"PixelHeight\":{\"type\":\"long\",\"value\":\"2245\"}}") +
        " --outdir " + ShellQuote(dir + "lo") + metafiles + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const Case& c : kCases) {
        ExpectRead(dir + "lo/" + c.label + ".png", c, "LibreOffice, EMF 100 %");
    }
    std::system(("rm -rf " + ShellQuote(dir)).c_str());
}

INSTANTIATE_TEST_SUITE_P(AddOnsMagazinesAndBooks, PublicationDecoders, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
