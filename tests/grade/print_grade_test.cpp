#include "grade/print_grade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "encoding/code_digits.h"
#include "encoding/encoders.h"

namespace zelba {
namespace {

constexpr int kQuietModules = 12;  // more than any symbology asks
constexpr int kBarRows = 60;
constexpr int kBlankRows = 6;

// A symbol of a BarPattern (widths in drawing units, 2 to a module) drawn as a raster:
// dotsPerUnit dots for every drawing unit, bars and spaces of the given greys, white
// above and below the bars. growDots widens every bar by that many dots, half on each side.
struct RasterSpec {
    int dotsPerUnit = 2;
    std::uint8_t bar = 0;
    std::uint8_t space = 255;
    int growDots = 0;
};

GreyRaster DrawRaster(const std::string& pattern, const RasterSpec& look = {}) {
    const int quiet = kQuietModules * 2 * look.dotsPerUnit;
    std::vector<int> widths;
    int width = 2 * quiet;
    for (char c : pattern) {
        widths.push_back((c - '0') * look.dotsPerUnit);
        width += widths.back();
    }
    std::vector<std::uint8_t> row(width, look.space);
    int x = quiet;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (i % 2 == 0) {
            const int from = x - look.growDots / 2;
            std::fill(row.begin() + from, row.begin() + x + widths[i] + look.growDots / 2,
                      look.bar);
        }
        x += widths[i];
    }
    GreyRaster raster{width, kBarRows + 2 * kBlankRows, {}};
    raster.pixels.assign(std::size_t(width) * raster.height, look.space);
    for (int y = kBlankRows; y < kBlankRows + kBarRows; ++y) {
        std::copy(row.begin(), row.end(), raster.pixels.begin() + std::ptrdiff_t(y) * width);
    }
    return raster;
}

std::string Pattern(SymbolKind kind, const std::string& typed) {
    return EncodeSymbol(kind, std::string(Kind(kind).zeroPrefix) + typed);
}

std::string Digits(SymbolKind kind, const std::string& typed) {
    return SymbolDigits(kind, std::string(Kind(kind).zeroPrefix) + typed);
}

const std::string kJan13Pattern = Pattern(SymbolKind::J, "490123456789");
const std::string kItf14Pattern = Pattern(SymbolKind::I, "1490123456789");

struct KindCase {
    SymbolKind kind;
    std::string typed;
    Symbology symbology;
};

TEST(PrintGrade, CleanSymbolsOfEveryKindGradeA) {
    const KindCase cases[] = {
        {SymbolKind::J, "490123456789", Symbology::Ean13},
        {SymbolKind::J, "012345678901", Symbology::Ean13},
        {SymbolKind::S, "4901234", Symbology::Ean8},
        {SymbolKind::I, "1490123456789", Symbology::Itf},
        {SymbolKind::E, "14901234567890", Symbology::Itf},
    };
    for (const KindCase& c : cases) {
        for (int dotsPerUnit : {1, 2, 3}) {
            SCOPED_TRACE(c.typed + " at " + std::to_string(dotsPerUnit) + " dots per unit");
            const PrintGrade grade =
                GradePrint(DrawRaster(Pattern(c.kind, c.typed), {dotsPerUnit}));
            ASSERT_TRUE(grade.found);
            EXPECT_EQ(grade.symbology, c.symbology);
            EXPECT_EQ(grade.digits, Digits(c.kind, c.typed));
            EXPECT_DOUBLE_EQ(grade.grade, 4.0);
            EXPECT_EQ(grade.letter, 'A');
            EXPECT_NEAR(grade.modulePixels, 2 * dotsPerUnit, 0.01);
            ASSERT_EQ(grade.lines.size(), 10u);
            for (const ScanLineGrade& line : grade.lines) {
                EXPECT_GE(line.row, kBlankRows + kBarRows / 10 - 1);
                EXPECT_LE(line.row, kBlankRows + kBarRows * 9 / 10);
            }
        }
    }
}

TEST(PrintGrade, ReadsASymbolFromEitherEnd) {
    GreyRaster raster = DrawRaster(kJan13Pattern);
    for (int y = 0; y < raster.height; ++y) {
        auto row = raster.pixels.begin() + std::ptrdiff_t(y) * raster.width;
        std::reverse(row, row + raster.width);
    }
    const PrintGrade grade = GradePrint(raster);
    EXPECT_EQ(grade.digits, "4901234567894");
    EXPECT_EQ(grade.letter, 'A');
}

// Bars of a known grey on white: Rmin and the symbol contrast follow from the grey alone.
TEST(PrintGrade, GreyBarsGiveTheirSymbolContrastAndGrade) {
    struct Case {
        std::uint8_t bar;
        int contrastGrade;
        int rminGrade;
        double symbolGrade;
    };
    const Case cases[] = {
        {51, 4, 4, 4.0},   // Rmin 20 %, SC 80 %
        {102, 3, 4, 3.0},  // Rmin 40 %, SC 60 %: grade 3 from 55 %
        {140, 2, 0, 0.0},  // Rmin 54.9 % is more than half of Rmax: fails
        {170, 1, 0, 0.0},  // SC 33.3 %
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.bar));
        const PrintGrade grade = GradePrint(DrawRaster(kJan13Pattern, {.bar = c.bar}));
        const double rmin = c.bar * 100.0 / 255;
        EXPECT_NEAR(grade.Worst(Parameter::Rmin).value, rmin, 0.01);
        EXPECT_EQ(grade.Worst(Parameter::Rmin).grade, c.rminGrade);
        EXPECT_NEAR(grade.Worst(Parameter::SymbolContrast).value, 100 - rmin, 0.01);
        EXPECT_EQ(grade.Worst(Parameter::SymbolContrast).grade, c.contrastGrade);
        EXPECT_NEAR(grade.Worst(Parameter::Modulation).value, 1.0, 0.01);
        EXPECT_EQ(grade.Worst(Parameter::Decode).grade, 4);
        EXPECT_DOUBLE_EQ(grade.grade, c.symbolGrade);
    }
}

// A grey spot in a space over the whole height: its depth over the symbol contrast is the
// defects figure.
TEST(PrintGrade, ASpotInASpaceGivesItsDefectFigure) {
    struct Case {
        std::uint8_t spot;
        int grade;
    };
    for (const Case c : {Case{230, 4}, Case{209, 3}, Case{196, 2}, Case{184, 1}, Case{153, 0}}) {
        SCOPED_TRACE(int(c.spot));
        GreyRaster raster = DrawRaster(kJan13Pattern, {.dotsPerUnit = 3});
        // Two dots in the middle of the left quiet zone.
        const int x = kQuietModules * 6 / 2;
        for (int y = 0; y < raster.height; ++y) {
            raster.pixels[std::size_t(y) * raster.width + x] = c.spot;
            raster.pixels[std::size_t(y) * raster.width + x + 1] = c.spot;
        }
        const PrintGrade grade = GradePrint(raster);
        EXPECT_NEAR(grade.Worst(Parameter::Defects).value, (255 - c.spot) / 255.0, 0.001);
        EXPECT_EQ(grade.Worst(Parameter::Defects).grade, c.grade);
        EXPECT_EQ(grade.digits, "4901234567894");
        EXPECT_DOUBLE_EQ(grade.grade, c.grade);
    }
}

// ITF decides wide from narrow by width, so bars grown by ink move every bar towards the
// threshold: narrow bars 6 + 2 dots and wide spaces 15 - 2 dots against 7/64 of a 96-dot
// pair (10.5 dots), over the 4.5 dots an exact narrow element clears it by.
TEST(PrintGrade, GrownBarsLowerTheDecodability) {
    const PrintGrade clean = GradePrint(DrawRaster(kItf14Pattern, {.dotsPerUnit = 3}));
    EXPECT_NEAR(clean.Worst(Parameter::Decodability).value, 1.0, 0.01);
    const PrintGrade grown =
        GradePrint(DrawRaster(kItf14Pattern, {.dotsPerUnit = 3, .growDots = 2}));
    EXPECT_EQ(grown.digits, "14901234567891");
    EXPECT_NEAR(grown.Worst(Parameter::Decodability).value, 2.5 / 4.5, 0.01);
    EXPECT_EQ(grown.Worst(Parameter::Decodability).grade, 3);
    EXPECT_EQ(grown.letter, 'B');
    const PrintGrade spread =
        GradePrint(DrawRaster(kItf14Pattern, {.dotsPerUnit = 3, .growDots = 6}));
    EXPECT_EQ(spread.Worst(Parameter::Decode).grade, 0);
    EXPECT_EQ(spread.letter, 'F');
}

// A box of five dots across blurs a four-dot module: where single modules alternate (the
// guards), a space keeps 4/5 of white and a bar 1/5, an edge contrast of 60 %.
TEST(PrintGrade, BlurLowersTheModulation) {
    const GreyRaster sharp = DrawRaster(kJan13Pattern, {.dotsPerUnit = 2});
    GreyRaster blurred = sharp;
    for (int y = 0; y < sharp.height; ++y) {
        for (int x = 2; x + 2 < sharp.width; ++x) {
            int sum = 0;
            for (int dx = -2; dx <= 2; ++dx) {
                sum += sharp.At(x + dx, y);
            }
            blurred.pixels[std::size_t(y) * sharp.width + x] = static_cast<std::uint8_t>(sum / 5);
        }
    }
    const PrintGrade grade = GradePrint(blurred);
    EXPECT_EQ(grade.Worst(Parameter::Decode).grade, 4);
    EXPECT_NEAR(grade.Worst(Parameter::MinimumEdgeContrast).value, 60, 0.5);
    EXPECT_NEAR(grade.Worst(Parameter::Modulation).value, 0.6, 0.01);
    EXPECT_EQ(grade.Worst(Parameter::Modulation).grade, 3);
    EXPECT_EQ(grade.Worst(Parameter::SymbolContrast).grade, 4);
    EXPECT_EQ(grade.Worst(Parameter::Defects).grade, 4);
    // The edges, found midway between each bar's and space's own reflectance, move by
    // different amounts, so the decodability falls too.
    EXPECT_LT(grade.Worst(Parameter::Decodability).value, 0.62);
    EXPECT_LT(grade.grade, 3.0);
}

TEST(PrintGrade, ACutQuietZoneFails) {
    const GreyRaster whole = DrawRaster(kJan13Pattern, {.dotsPerUnit = 2});
    // Keep 5 of the 12 modules of the left quiet zone: EAN-13 asks 11.
    const int cut = (kQuietModules - 5) * 4;
    GreyRaster cropped{whole.width - cut, whole.height, {}};
    for (int y = 0; y < whole.height; ++y) {
        const auto row = whole.pixels.begin() + std::ptrdiff_t(y) * whole.width;
        cropped.pixels.insert(cropped.pixels.end(), row + cut, row + whole.width);
    }
    const PrintGrade grade = GradePrint(cropped);
    EXPECT_EQ(grade.digits, "4901234567894");
    // 5 of 11 modules of 4 dots, and the half dot a raster's rounding is granted.
    EXPECT_NEAR(grade.Worst(Parameter::QuietZones).value, (5 * 4 + 0.5) / (11 * 4), 0.001);
    EXPECT_EQ(grade.Worst(Parameter::QuietZones).grade, 0);
    EXPECT_EQ(grade.letter, 'F');
}

TEST(PrintGrade, NoiseRaisesTheDefects) {
    GreyRaster raster = DrawRaster(kJan13Pattern, {.dotsPerUnit = 2, .bar = 20, .space = 235});
    std::mt19937 random(21);
    std::uniform_int_distribution<int> noise(-20, 20);
    for (auto& pixel : raster.pixels) {
        pixel = static_cast<std::uint8_t>(pixel + noise(random));
    }
    const PrintGrade grade = GradePrint(raster);
    EXPECT_EQ(grade.Worst(Parameter::Decode).grade, 4);
    EXPECT_GT(grade.Worst(Parameter::Defects).value, 0.15);
    EXPECT_LT(grade.Worst(Parameter::Defects).grade, 4);
    EXPECT_LT(grade.grade, 4.0);
}

TEST(PrintGrade, StripesThatAreNoSymbolFailToDecode) {
    const PrintGrade grade = GradePrint(DrawRaster(std::string(41, '4')));
    ASSERT_TRUE(grade.found);
    EXPECT_FALSE(grade.symbology);
    EXPECT_EQ(grade.Worst(Parameter::Decode).grade, 0);
    EXPECT_DOUBLE_EQ(grade.grade, 0.0);
    EXPECT_EQ(grade.letter, 'F');
}

TEST(PrintGrade, ABlankRasterHoldsNoSymbol) {
    GreyRaster blank{200, 50, std::vector<std::uint8_t>(200 * 50, 255)};
    EXPECT_FALSE(GradePrint(blank).found);
    blank.pixels[1234] = 0;  // one dot is no row of bars
    EXPECT_FALSE(GradePrint(blank).found);
    EXPECT_FALSE(GradePrint(GreyRaster{}).found);
}

// Whatever a scan holds, the grade ends with an answer: random greys, random stripes of
// every width down to part of a pixel, in rasters of every small size.
TEST(PrintGrade, AnyRasterIsGradedOrFoundEmpty) {
    std::mt19937 random(15416);
    for (int round = 0; round < 300; ++round) {
        const int width = std::uniform_int_distribution<int>(1, 300)(random);
        const int height = std::uniform_int_distribution<int>(1, 40)(random);
        GreyRaster raster{width, height, std::vector<std::uint8_t>(std::size_t(width) * height)};
        const bool stripes = round % 2 == 0;
        std::uniform_int_distribution<int> grey(0, 255);
        std::vector<std::uint8_t> row(width);
        for (auto& pixel : row) {
            pixel = static_cast<std::uint8_t>(grey(random));
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                raster.pixels[std::size_t(y) * width + x] =
                    stripes ? row[x] : static_cast<std::uint8_t>(grey(random));
            }
        }
        const PrintGrade grade = GradePrint(raster);
        EXPECT_GE(grade.grade, 0.0);
        EXPECT_LE(grade.grade, 4.0);
        EXPECT_EQ(grade.lines.size(), grade.found ? 10u : 0u);
    }
}

// A scan line whose row holds a spot of its own is graded apart from the lines whose rows
// are alike: its defects lower its grade alone.
TEST(PrintGrade, ALineWhoseRowDiffersIsGradedApartFromTheAlikeOnes) {
    GreyRaster raster = DrawRaster(kJan13Pattern, {.dotsPerUnit = 3});
    const int spotted = GradePrint(raster).lines[4].row;
    const int x = kQuietModules * 6 / 2;  // in the left quiet zone
    raster.pixels[std::size_t(spotted) * raster.width + x] = 153;
    raster.pixels[std::size_t(spotted) * raster.width + x + 1] = 153;
    const PrintGrade grade = GradePrint(raster);
    ASSERT_EQ(grade.lines.size(), 10u);
    for (const ScanLineGrade& line : grade.lines) {
        SCOPED_TRACE(line.row);
        EXPECT_EQ(line.grade, line.row == spotted ? 0 : 4);
        EXPECT_EQ(line.decoded, "4901234567894");
    }
    EXPECT_DOUBLE_EQ(grade.grade, 3.6);
}

void ExpectSameGrade(const PrintGrade& a, const PrintGrade& b) {
    EXPECT_EQ(a.found, b.found);
    EXPECT_EQ(a.symbology, b.symbology);
    EXPECT_EQ(a.digits, b.digits);
    EXPECT_EQ(a.modulePixels, b.modulePixels);
    EXPECT_EQ(a.grade, b.grade);
    EXPECT_EQ(a.letter, b.letter);
    ASSERT_EQ(a.lines.size(), b.lines.size());
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(a.lines[i].row, b.lines[i].row);
        EXPECT_EQ(a.lines[i].decoded, b.lines[i].decoded);
        EXPECT_EQ(a.lines[i].symbology, b.lines[i].symbology);
        EXPECT_EQ(a.lines[i].modulePixels, b.lines[i].modulePixels);
        EXPECT_EQ(a.lines[i].grade, b.lines[i].grade);
        for (std::size_t p = 0; p < kParameterCount; ++p) {
            EXPECT_EQ(a.lines[i].parameters[p].value, b.lines[i].parameters[p].value) << p;
            EXPECT_EQ(a.lines[i].parameters[p].grade, b.lines[i].parameters[p].grade) << p;
        }
    }
}

// The raster in bands: a band wherever a row differs from the one above, and one more
// every splitEvery rows, so that bands that repeat the band before them are read too.
GreyBands BandsOf(const GreyRaster& raster, int splitEvery) {
    GreyBands bands{raster.width, raster.height, {}, {}};
    const std::size_t width = std::size_t(raster.width);
    for (int y = 0; y < raster.height; ++y) {
        const auto row = raster.pixels.begin() + std::ptrdiff_t(width * std::size_t(y));
        if (y == 0 || y % splitEvery == 0 ||
            !std::equal(row, row + std::ptrdiff_t(width), row - std::ptrdiff_t(width))) {
            bands.starts.push_back(y);
            bands.rows.insert(bands.rows.end(), row, row + std::ptrdiff_t(width));
        }
    }
    return bands;
}

// A raster kept in bands grades as the raster itself, line for line and figure for figure:
// clean and blurred symbols, a spot on one row, bars that change from row to row, noise.
TEST(PrintGrade, ARasterInBandsGradesAsTheWholeRaster) {
    std::vector<std::pair<std::string, GreyRaster>> rasters;
    rasters.emplace_back("JAN-13", DrawRaster(kJan13Pattern));
    rasters.emplace_back("ITF-14, grown",
                         DrawRaster(kItf14Pattern, {.dotsPerUnit = 3, .growDots = 2}));
    rasters.emplace_back("JAN-8, grey", DrawRaster(Pattern(SymbolKind::S, "4901234"),
                                                   {.dotsPerUnit = 1, .bar = 60, .space = 200}));
    GreyRaster spotted = DrawRaster(kJan13Pattern, {.dotsPerUnit = 3});
    spotted.pixels[std::size_t(30) * spotted.width + 20] = 120;
    rasters.emplace_back("spot on one row", spotted);
    GreyRaster changing = DrawRaster(kJan13Pattern, {.dotsPerUnit = 2});
    for (int y = 0; y < changing.height; y += 3) {
        changing.pixels[std::size_t(y) * changing.width + 100 + y] = 0;
    }
    rasters.emplace_back("rows that change", changing);
    std::mt19937 random(415);
    GreyRaster noise{150, 30, std::vector<std::uint8_t>(150 * 30)};
    for (auto& pixel : noise.pixels) {
        pixel = static_cast<std::uint8_t>(random() % 256);
    }
    rasters.emplace_back("noise", noise);
    rasters.emplace_back("blank", GreyRaster{80, 20, std::vector<std::uint8_t>(80 * 20, 255)});
    for (const auto& [name, raster] : rasters) {
        for (const int splitEvery : {1000, 7}) {
            SCOPED_TRACE(name + ", split every " + std::to_string(splitEvery));
            const GreyBands bands = BandsOf(raster, splitEvery);
            for (const int lines : {3, 10}) {
                ExpectSameGrade(GradePrint(bands, lines), GradePrint(raster, lines));
            }
        }
    }
}

TEST(PrintGrade, LettersFollowTheMeanGrade) {
    const std::pair<double, char> cases[] = {{4.0, 'A'}, {3.5, 'A'}, {3.4, 'B'}, {2.5, 'B'},
                                             {2.4, 'C'}, {1.5, 'C'}, {1.4, 'D'}, {0.5, 'D'},
                                             {0.4, 'F'}, {0.0, 'F'}};
    for (const auto& [grade, letter] : cases) {
        EXPECT_EQ(GradeLetter(grade), letter) << grade;
    }
}

}  // namespace
}  // namespace zelba
