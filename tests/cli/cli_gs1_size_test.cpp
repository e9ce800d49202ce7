// The GS1 size (--gs1, --module) and the GS1 preset, measured from the files zelba-cli
// writes as a print shop would measure them: the SVG's rectangles, the PDF's content
// stream and the EMF's records.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/run_cli.h"
#include "support/temporary_folder.h"

namespace zelba::testing {
namespace {

// A filled rectangle in the file's drawing units.
struct Fill {
    double x, y, width, height;
    bool black;
};

// What a file says of its picture on paper: its size, millimetres per drawing unit and
// its fills in drawing units, in drawing order.
struct OnPaper {
    double widthMm = 0, heightMm = 0;
    double mmPerUnitX = 0, mmPerUnitY = 0;
    std::vector<Fill> fills;
};

OnPaper ReadSvg(const std::string& svg) {
    OnPaper paper;
    std::smatch m;
    const std::regex head(
        R"re(width="([0-9.]+)mm" height="([0-9.]+)mm" viewBox="0 0 ([0-9]+) ([0-9]+)")re");
    if (!std::regex_search(svg, m, head)) {
        ADD_FAILURE() << "no size in millimetres: " << svg.substr(0, 200);
        return paper;
    }
    paper.widthMm = std::stod(m[1]);
    paper.heightMm = std::stod(m[2]);
    paper.mmPerUnitX = paper.widthMm / std::stod(m[3]);
    paper.mmPerUnitY = paper.heightMm / std::stod(m[4]);
    const std::regex rect(
        R"re(<rect x="([-0-9.]+)" y="([-0-9.]+)" width="([0-9.]+)" height="([0-9.]+)" fill="#([0-9a-f]{6})")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator();
         ++it) {
        const std::smatch& r = *it;
        paper.fills.push_back(
            {std::stod(r[1]), std::stod(r[2]), std::stod(r[3]), std::stod(r[4]), r[5] == "000000"});
    }
    return paper;
}

OnPaper ReadPdf(const std::string& pdf) {
    OnPaper paper;
    std::smatch m;
    constexpr double kMmPerPoint = 25.4 / 72;
    if (!std::regex_search(pdf, m, std::regex(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])"))) {
        ADD_FAILURE() << "no page size";
        return paper;
    }
    paper.widthMm = std::stod(m[1]) * kMmPerPoint;
    paper.heightMm = std::stod(m[2]) * kMmPerPoint;
    // The drawing's scale: "a 0 0 -d 0 H cm", drawing units into points, y turned over.
    if (!std::regex_search(pdf, m, std::regex(R"(\n([0-9.]+) 0 0 -([0-9.]+) 0 [0-9.]+ cm\n)"))) {
        ADD_FAILURE() << "no scale";
        return paper;
    }
    paper.mmPerUnitX = std::stod(m[1]) * kMmPerPoint;
    paper.mmPerUnitY = std::stod(m[2]) * kMmPerPoint;
    std::istringstream lines(pdf.substr(pdf.find("stream\n")));
    std::string line;
    bool black = false;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.size() == 4 && w[3] == "rg")
            black = w[0] == "0" && w[1] == "0" && w[2] == "0";
        if (w.size() == 5 && w[4] == "re")
            paper.fills.push_back(
                {std::stod(w[0]), std::stod(w[1]), std::stod(w[2]), std::stod(w[3]), black});
    }
    return paper;
}

std::int32_t Word(const std::string& s, std::size_t at) {
    return std::int32_t(std::uint32_t(std::uint8_t(s[at])) |
                        std::uint32_t(std::uint8_t(s[at + 1])) << 8 |
                        std::uint32_t(std::uint8_t(s[at + 2])) << 16 |
                        std::uint32_t(std::uint8_t(s[at + 3])) << 24);
}

// EMR_HEADER's frame (0.01 mm), EMR_SETWINDOWEXTEX's drawing units, and every
// EMR_POLYGON in the colour of the last EMR_CREATEBRUSHINDIRECT.
OnPaper ReadEmf(const std::string& emf) {
    constexpr std::int32_t kHeader = 1, kPolygon = 3, kWindowExt = 9, kCreateBrush = 39;
    OnPaper paper;
    bool black = false;
    for (std::size_t at = 0; at + 8 <= emf.size();) {
        const std::int32_t type = Word(emf, at), size = Word(emf, at + 4);
        if (size < 8 || at + std::size_t(size) > emf.size())
            break;
        const auto word = [&](int i) { return Word(emf, at + 8 + 4 * std::size_t(i)); };
        if (type == kHeader) {
            paper.widthMm = (word(6) - word(4)) / 100.0;
            paper.heightMm = (word(7) - word(5)) / 100.0;
        } else if (type == kWindowExt) {
            paper.mmPerUnitX = paper.widthMm / word(0);
            paper.mmPerUnitY = paper.heightMm / word(1);
        } else if (type == kCreateBrush) {
            black = (word(2) & 0xFFFFFF) == 0;
        } else if (type == kPolygon) {
            // bounds, the count, then the corners clockwise from the top left
            const double left = word(5), top = word(6), right = word(9), bottom = word(10);
            paper.fills.push_back({left, top, right - left, bottom - top, black});
        }
        at += std::size_t(size);
    }
    return paper;
}

OnPaper Read(const std::string& path) {
    const std::string bytes = ReadFile(path);
    if (path.ends_with(".svg"))
        return ReadSvg(bytes);
    if (path.ends_with(".pdf"))
        return ReadPdf(bytes);
    return ReadEmf(bytes);
}

// The height most of the black fills have: the bars'.
double BarHeightUnits(const OnPaper& paper) {
    std::map<double, int> heights;
    for (const Fill& f : paper.fills)
        if (f.black)
            ++heights[f.height];
    return std::max_element(heights.begin(), heights.end(),
                            [](auto& a, auto& b) { return a.second < b.second; })
        ->first;
}

// The symbol with its quiet zones, in drawing units: the whole picture for JAN, whose
// preset has no other margin; for ITF the inside of the bearer bars, the first white fill
// after the black frame.
double SymbolWidthUnits(const OnPaper& paper, bool itf) {
    if (!itf)
        return paper.widthMm / paper.mmPerUnitX;
    for (std::size_t i = 1; i + 1 < paper.fills.size(); ++i)
        if (paper.fills[i].black && !paper.fills[i + 1].black)
            return paper.fills[i + 1].width;
    ADD_FAILURE() << "no frame";
    return 0;
}

class Gs1Size : public ::testing::Test {
  protected:
    TemporaryFolder folder_;
};

// GS1 General Specifications: EAN-13 113 modules wide with its quiet zones and bars of
// 22.85 mm at X 0.330 mm; EAN-8 81 modules and 18.23 mm; ITF-14 140.5 modules inside its
// bearer bars (10-module quiet zones) and bars of at least 31.75 mm at any X. The bars
// are whole modules, so they may stand up to one module above GS1's height, never below.
TEST_F(Gs1Size, TheGs1DimensionTableHoldsInSvgPdfAndEmf) {
    struct Case {
        const char* kind;
        const char* digits;
        const char* percent;
        double module;        // mm
        double symbolWidth;   // mm, quiet zones included
        double gs1BarHeight;  // mm, the least the bars may be
    };
    const Case cases[] = {
        {"jan13", "490123456789", "80", 0.264, 29.832, 18.28},
        {"jan13", "490123456789", "100", 0.330, 37.29, 22.85},
        {"jan13", "490123456789", "200", 0.660, 74.58, 45.70},
        {"jan8", "4901234", "80", 0.264, 21.384, 14.584},
        {"jan8", "4901234", "100", 0.330, 26.73, 18.23},
        {"jan8", "4901234", "200", 0.660, 53.46, 36.46},
        {"itf14", "1490123456789", "62.5", 0.635, 89.2175, 31.75},
        {"itf14", "1490123456789", "80", 0.8128, 114.1984, 31.75},
        {"itf14", "1490123456789", "100", 1.016, 142.748, 31.75},
    };
    for (const Case& c : cases) {
        for (const char* extension : {"svg", "pdf", "emf"}) {
            const std::string file =
                folder_ / (std::string(c.kind) + "-" + c.percent + "." + extension);
            SCOPED_TRACE(file);
            const Result r = RunCli(
                {"draw", c.kind, c.digits, "--gs1", c.percent, "--preset", "gs1", "-o", file});
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");  // the preset breaks none of the use's rules
            const OnPaper paper = Read(file);
            const bool itf = c.kind[0] == 'i';
            EXPECT_NEAR(2 * paper.mmPerUnitX, c.module, 0.0005);
            EXPECT_NEAR(2 * paper.mmPerUnitY, c.module, 0.0005);
            EXPECT_NEAR(SymbolWidthUnits(paper, itf) * paper.mmPerUnitX, c.symbolWidth, 0.01);
            const double bars = BarHeightUnits(paper) * paper.mmPerUnitY;
            EXPECT_GE(bars, c.gs1BarHeight - 0.005);
            EXPECT_LE(bars, c.gs1BarHeight + c.module);
        }
    }
}

TEST_F(Gs1Size, AJan13AtGs1HundredWithThePresetIsGs1sNominalSymbolInEveryVectorFormat) {
    for (const char* extension : {"svg", "pdf", "emf"}) {
        const std::string file = folder_ / (std::string("nominal.") + extension);
        SCOPED_TRACE(file);
        ASSERT_EQ(
            RunCli({"draw", "jan13", "490123456789", "--gs1", "100", "--preset", "gs1", "-o", file})
                .status,
            0);
        const OnPaper paper = Read(file);
        EXPECT_NEAR(paper.widthMm, 37.29, 0.05);
        EXPECT_NEAR(paper.heightMm, 25.93, 0.05);
    }
}

TEST_F(Gs1Size, TheModuleInMillimetresAndTheGs1PercentGiveTheSameFile) {
    struct Case {
        const char* kind;
        const char* digits;
        const char* percent;
        const char* module;
    };
    const Case cases[] = {
        {"jan13", "490123456789", "100", "0.330"},
        {"jan8", "4901234", "80", "0.264"},
        {"itf14", "1490123456789", "100", "1.016"},
        {"itf16", "14901234567890", "50", "0.508"},
    };
    for (const Case& c : cases) {
        for (const char* extension : {"svg", "emf", "pdf"}) {
            const std::string a = folder_ / (std::string("a.") + extension);
            const std::string b = folder_ / (std::string("b.") + extension);
            ASSERT_EQ(RunCli({"draw", c.kind, c.digits, "--gs1", c.percent, "-o", a}).status, 0);
            ASSERT_EQ(RunCli({"draw", c.kind, c.digits, "--module", c.module, "-o", b}).status, 0);
            EXPECT_EQ(ReadFile(a), ReadFile(b)) << c.kind << " " << extension;
        }
    }
}

// The PNG is the 96 dpi raster at CopyRate: a GS1 size leaves it as it was.
TEST_F(Gs1Size, ThePngStaysTheRasterAtTheMagnification) {
    const std::string plain = folder_ / "plain.png", gs1 = folder_ / "gs1.png";
    ASSERT_EQ(RunCli({"draw", "jan13", "490123456789", "-o", plain}).status, 0);
    ASSERT_EQ(RunCli({"draw", "jan13", "490123456789", "--gs1", "92.5", "-o", gs1}).status, 0);
    EXPECT_EQ(ReadFile(plain), ReadFile(gs1));
}

// With a printer's resolution the module is whole dots near the GS1 size: 0.330 mm at
// 300 dpi is 3.9 dots, drawn as 4 (0.339 mm); an ITF's 1.016 mm at 203 dpi 8.1, drawn
// as 8 (1.001 mm).
TEST_F(Gs1Size, APrintersResolutionRoundsTheModuleToWholeDots) {
    struct Case {
        const char* kind;
        const char* digits;
        const char* percent;
        const char* dpi;
        double module;
    };
    const Case cases[] = {
        {"jan13", "490123456789", "100", "300", 4 * 25.4 / 300},
        {"itf14", "1490123456789", "100", "203", 8 * 25.4 / 203},
    };
    for (const Case& c : cases) {
        const std::string file = folder_ / "print.svg";
        ASSERT_EQ(RunCli({"draw", c.kind, c.digits, "--gs1", c.percent, "--dpi", c.dpi, "-o", file})
                      .status,
                  0);
        EXPECT_NEAR(2 * ReadSvg(ReadFile(file)).mmPerUnitX, c.module, 0.0005) << c.kind;
    }
}

// The bar width reduction is micrometres on paper at the GS1 size: a narrow bar of a
// 0.330 mm module narrowed by 20 µm is 0.310 mm; at 92.5 % (0.30525 mm) 0.28525 mm. A
// reduction beyond half the GS1 module is refused, whatever the magnification.
TEST_F(Gs1Size, TheBarWidthReductionIsTakenOffTheGs1Module) {
    struct Case {
        const char* percent;
        const char* bwr;
        double narrowBar;  // mm
    };
    const Case cases[] = {{"100", "20", 0.310}, {"92.5", "20", 0.28525}, {"200", "150", 0.510}};
    for (const Case& c : cases) {
        for (const char* extension : {"svg", "pdf", "emf"}) {
            const std::string file = folder_ / (std::string("bwr.") + extension);
            SCOPED_TRACE(file + " at " + c.percent);
            ASSERT_EQ(RunCli({"draw", "jan13", "490123456789", "--gs1", c.percent, "--bwr", c.bwr,
                              "-o", file})
                          .status,
                      0);
            const OnPaper paper = Read(file);
            double narrowest = 1e9;
            for (const Fill& f : paper.fills)
                if (f.black)
                    narrowest = std::min(narrowest, f.width * paper.mmPerUnitX);
            EXPECT_NEAR(narrowest, c.narrowBar, 0.0005);
        }
    }
    const Result refused = RunCli(
        {"draw", "jan13", "490123456789", "--gs1", "80", "--bwr", "140", "-o", folder_ / "x.svg"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("half the module of 0.264 mm"), std::string::npos) << refused.err;
}

TEST_F(Gs1Size, DrawnSymbolsReadBackAsUsersReadThem) {
    struct Case {
        const char* kind;
        const char* digits;
        const char* read;
        std::vector<std::string> size;
    };
    const Case cases[] = {
        {"jan13", "490123456789", "4901234567894", {"--gs1", "80", "--preset", "gs1"}},
        {"jan13", "490123456789", "4901234567894", {"--gs1", "92.5"}},
        {"jan8", "4901234", "49012347", {"--module", "0.660", "--preset", "gs1"}},
        {"itf14", "1490123456789", "14901234567891", {"--gs1", "48.8", "--preset", "gs1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string svg = folder_ / "r.svg", png = folder_ / "r.png",
                          rendered = folder_ / "rendered.png";
        for (const std::string& file : {svg, png}) {
            std::vector<std::string> args{"draw", c.kind, c.digits, "-o", file};
            args.insert(args.end(), c.size.begin(), c.size.end());
            ASSERT_EQ(RunCli(args).status, 0);
        }
        EXPECT_EQ(ZXingRead(png), c.read);
        Output("rsvg-convert --dpi-x 300 --dpi-y 300 -b white -o " + ShellQuote(rendered) + " " +
               ShellQuote(svg));
        EXPECT_EQ(ZXingRead(rendered), c.read);
    }
}

TEST_F(Gs1Size, RefusalsNameTheRangeAndWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::string out = folder_ / "x.svg";
    const Case cases[] = {
        {{"draw", "jan13", "490123456789", "--gs1", "79.9"},
         "--gs1 must be 80.0-200.0 % for jan13 (the range GS1 allows), got 79.9"},
        {{"draw", "jan8", "4901234", "--gs1", "200.1"}, "must be 80.0-200.0 % for jan8"},
        {{"draw", "itf14", "1490123456789", "--gs1", "200"}, "must be 48.8-100.0 % for itf14"},
        {{"draw", "itf16", "14901234567890", "--gs1", "48.7"}, "must be 48.8-100.0 % for itf16"},
        {{"draw", "itf14", "1490123456789", "--module", "0.494"},
         "--module must be 0.495-1.016 mm for itf14"},
        {{"draw", "jan13", "490123456789", "--module", "0.661"},
         "--module must be 0.264-0.660 mm for jan13"},
        {{"draw", "jan13", "490123456789", "--gs1", "92.55"}, "at most one decimal"},
        {{"draw", "jan13", "490123456789", "--gs1", "-100"}, "at most one decimal"},
        {{"draw", "jan13", "490123456789", "--module", "0.3305"}, "at most three decimals"},
        {{"draw", "jan13", "490123456789", "--gs1", "100", "--module", "0.330"},
         "--gs1 and --module both give the GS1 size: give one of them"},
        {{"draw", "jan13", "490123456789", "--gs1", "100", "--rate", "50"},
         "--rate (CopyRate, the 96-dpi screen scale) cannot be given with --gs1"},
        {{"draw", "jan13", "490123456789", "--set", "CopyRate=62", "--module", "0.330"},
         "cannot be given with --module"},
        {{"draw", "jan13", "490123456789", "--preset", "gs1", "--rate", "100"},
         "cannot be given with --preset"},
        {{"draw", "jan13", "490123456789", "--preset", "zint"}, "--preset takes gs1, got 'zint'"},
        {{"draw", "magazine", "--code", "12345", "--issue", "06", "--year", "6", "--price", "580",
          "--gs1", "201"},
         "must be 80.0-200.0 % for jan13"},
        {{"batch", "jan13", "-i", "-", "--gs1", "100", "--rate", "200"},
         "cannot be given with --gs1"},
        {{"batch", "-i", "-", "--module", "1.1"}, "--module must be"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", out});
        const std::string empty;
        const Result r = RunCli(args, {}, &empty);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.message;
    }
}

TEST_F(Gs1Size, RefusalsAreInTheRunsLanguage) {
    const Result r = RunCli({"draw", "itf14", "1490123456789", "--gs1", "48.7", "--module", "0.5",
                             "-o", folder_ / "x.svg"},
                            {"LANG=ja_JP.UTF-8"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "zelba-cli: --gs1 と --module はどちらも GS1 の大きさです。一方だけを指定します\n");
    const Result range =
        RunCli({"draw", "itf14", "1490123456789", "--gs1", "48.7", "-o", folder_ / "x.svg"},
               {"LANG=ja_JP.UTF-8"});
    EXPECT_EQ(range.err,
              "zelba-cli: itf14 の --gs1 は 48.8-100.0 % です（GS1 が認める範囲）: 48.7\n");
}

// batch without a kind gives each kind the size its range holds: --module 0.330 is a
// JAN module, and ITF keeps its own.
TEST_F(Gs1Size, BatchGivesEveryKindAndPageTheSize) {
    const std::string list =
        "jan13,490123456789,j\nitf14,1490123456789,i\nmagazine,12345,06,6,580,m\n";
    const std::string dir = folder_ / "out";
    const Result r =
        RunCli({"batch", "-i", "-", "-o", dir, "--module", "0.330", "--format", "svg"}, {}, &list);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NEAR(2 * ReadSvg(ReadFile(dir + "/j.svg")).mmPerUnitX, 0.330, 0.0005);
    EXPECT_NEAR(2 * ReadSvg(ReadFile(dir + "/m.svg")).mmPerUnitX, 0.330, 0.0005);
    // No GS1 size for ITF: its module is CopyRate's 0.529 mm, its SVG sized in pixels.
    EXPECT_NE(ReadFile(dir + "/i.svg").find("width=\"313\""), std::string::npos);

    const std::string presetDir = folder_ / "preset";
    const Result preset = RunCli(
        {"batch", "-i", "-", "-o", presetDir, "--gs1", "100", "--preset", "gs1", "--format", "pdf"},
        {}, &list);
    ASSERT_EQ(preset.status, 0) << preset.err;
    EXPECT_NEAR(ReadPdf(ReadFile(presetDir + "/j.pdf")).widthMm, 37.29, 0.005);
    EXPECT_NEAR(2 * ReadPdf(ReadFile(presetDir + "/i.pdf")).mmPerUnitX, 1.016, 0.0005);
}

// At --gs1 100 with no resolution the warnings (the scan's and the use rules') name no
// size under GS1's 80 %: no magnification, which would only scale the screen, and no
// percent under 80 (the engine's advice is driven through its harder cases in
// scan_advice_test).
TEST_F(Gs1Size, WarningsAtGs1HundredNameNothingUnderEightyPercent) {
    const std::vector<std::vector<std::string>> cases = {
        {"jan13", "490123456789"},
        {"jan8", "4901234", "--set", "Bh=10", "--set", "RBtn=0", "--set", "Gp=0"},
        {"itf14", "1490123456789", "--set", "Fr=0", "--set", "Mg=10", "--set", "LMg=0"},
        {"jan13", "490123456789", "--set", "Bh=10", "--set", "RMg=7", "--bwr", "160"},
        {"jan8", "4901234", "--preset", "gs1", "--bwr", "150"},
    };
    const std::regex percent("([0-9.]+) %");
    for (const auto& c : cases) {
        for (const char* language : {"LANG=C.UTF-8", "LANG=ja_JP.UTF-8"}) {
            std::vector<std::string> args{"draw"};
            args.insert(args.end(), c.begin(), c.end());
            args.insert(args.end(), {"--gs1", "100", "-o", folder_ / "w.svg"});
            const Result r = RunCli(args, {language});
            ASSERT_EQ(r.status, 0) << r.err;
            for (std::sregex_iterator it(r.err.begin(), r.err.end(), percent), end; it != end; ++it)
                EXPECT_GE(std::stod((*it)[1]), 80.0) << r.err;
            EXPECT_EQ(r.err.find("倍率 "), std::string::npos) << r.err;
            EXPECT_FALSE(std::regex_search(r.err, std::regex("at [0-9]+ %"))) << r.err;
        }
    }
}

// The preset is where options start: what is set besides lands on top.
TEST_F(Gs1Size, OptionsGivenWithThePresetApplyOnTopOfIt) {
    const std::string file = folder_ / "p.svg";
    ASSERT_EQ(
        RunCli({"draw", "jan13", "490123456789", "--set", "Bh=80", "--preset", "gs1", "-o", file})
            .status,
        0);
    const OnPaper paper = ReadSvg(ReadFile(file));
    EXPECT_EQ(BarHeightUnits(paper), 160);
    EXPECT_NEAR(2 * paper.mmPerUnitX, 0.330, 0.0005);  // 100 % when no size is given
}

}  // namespace
}  // namespace zelba::testing
