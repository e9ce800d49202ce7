#include <gtest/gtest.h>

#include "check/physical_size.h"
#include "encoding/encoders.h"
#include "render/picture_making.h"

namespace zelba {
namespace {

constexpr char kJan13Code[] = "000491234567890";
constexpr char kJan8Code[] = "000000004912345";
constexpr char kItf14Code[] = "001491234567890";
constexpr char kItf16Code[] = "012123456789012";

SymbolPicture Picture(SymbolKind kind, const char* code, std::int32_t rate) {
    SymbolOptions options = FactoryOptions(kind);
    options.CopyRate = rate;
    return MakeSymbolPicture(kind, options, EncodeSymbol(kind, code), code);
}

// A screen of 192 dots per inch: twice the pixels of the 96 dpi default on the same size.
ReferenceDevice FineScreen() {
    ReferenceDevice device;
    device.widthPixels = 3840;
    device.heightPixels = 2160;
    return device;
}

TEST(PhysicalSize, MillimetresModuleAndMagnificationOfEachKindAndRate) {
    struct Case {
        SymbolKind kind;
        const char* code;
        std::int32_t rate;
        ReferenceDevice device;
        double width, height, module, percent;
        bool inRange;
    };
    // Factory options: JAN-13 226 × 178 units, JAN-8 162 × 154, ITF-14 313 × 107,
    // ITF-16 345 × 107; one unit is 25.4 / 96 mm on the default screen.
    const Case cases[] = {
        {SymbolKind::J, kJan13Code, 100, {}, 59.7958, 47.0958, 0.52917, 160.35, true},
        // 113 pixels across: the module 0.26458 mm, just above the 80 % limit
        {SymbolKind::J, kJan13Code, 50, {}, 29.8979, 23.5479, 0.26458, 80.18, true},
        // 110 pixels (110.74 rounded down): below it
        {SymbolKind::J, kJan13Code, 49, {}, 29.1042, 23.0188, 0.25756, 78.05, false},
        {SymbolKind::J, kJan13Code, 124, {}, 74.0833, 58.2083, 0.65560, 198.67, true},
        {SymbolKind::J, kJan13Code, 125, {}, 74.6125, 58.7375, 0.66029, 200.09, false},
        {SymbolKind::J, kJan13Code, 100, FineScreen(), 29.8979, 23.5479, 0.26458, 80.18, true},
        {SymbolKind::S, kJan8Code, 100, {}, 42.8625, 40.7458, 0.52917, 160.35, true},
        {SymbolKind::S, kJan8Code, 200, {}, 85.7250, 81.4917, 1.05833, 320.71, false},
        // ITF against the ITF-14 nominal module of 1.016 mm, permitted from 0.495 mm
        {SymbolKind::I, kItf14Code, 100, {}, 82.8146, 28.3104, 0.52917, 52.08, true},
        {SymbolKind::I, kItf14Code, 90, {}, 74.3479, 25.4000, 0.47507, 46.76, false},
        {SymbolKind::I, kItf14Code, 190, {}, 157.1625, 53.7104, 1.00423, 98.84, true},
        {SymbolKind::I, kItf14Code, 200, {}, 165.6292, 56.6208, 1.05833, 104.17, false},
        {SymbolKind::E, kItf16Code, 100, {}, 91.28125, 28.3104, 0.52917, 52.08, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Kind(c.kind).commandName) + " at " + std::to_string(c.rate) +
                     " % on " + std::to_string(c.device.widthPixels) + " pixels");
        const PhysicalSize size =
            MeasurePhysicalSize(c.kind, Picture(c.kind, c.code, c.rate), c.device);
        EXPECT_NEAR(size.widthMillimetres, c.width, 5e-5);
        EXPECT_NEAR(size.heightMillimetres, c.height, 5e-5);
        EXPECT_NEAR(size.moduleMillimetres, c.module, 5e-6);
        EXPECT_NEAR(size.magnificationPercent, c.percent, 5e-3);
        EXPECT_EQ(size.inRange, c.inRange);
        EXPECT_EQ(size.reason.empty(), c.inRange) << size.reason;
    }
}

TEST(PhysicalSize, LimitsAreTheGs1Figures) {
    for (SymbolKind kind : {SymbolKind::J, SymbolKind::S}) {
        EXPECT_DOUBLE_EQ(PermittedModule(kind).nominalMillimetres, 0.330);
        EXPECT_DOUBLE_EQ(PermittedModule(kind).minimumMillimetres, 0.264);
        EXPECT_DOUBLE_EQ(PermittedModule(kind).maximumMillimetres, 0.660);
    }
    for (SymbolKind kind : {SymbolKind::I, SymbolKind::E}) {
        EXPECT_DOUBLE_EQ(PermittedModule(kind).nominalMillimetres, 1.016);
        EXPECT_DOUBLE_EQ(PermittedModule(kind).minimumMillimetres, 0.495);
        EXPECT_DOUBLE_EQ(PermittedModule(kind).maximumMillimetres, 1.016);
    }
}

TEST(PhysicalSize, DescriptionGivesSizeModuleMagnificationAndTheReasonWhenOutside) {
    const struct {
        SymbolKind kind;
        const char* code;
        std::int32_t rate;
        std::string line;
    } cases[] = {
        {SymbolKind::J, kJan13Code, 100,
         "59.80 × 47.10 mm　モジュール 0.529 mm（GS1 標準の 160.4 %）"},
        {SymbolKind::J, kJan13Code, 49,
         "29.10 × 23.02 mm　モジュール 0.258 mm（GS1 標準の 78.0 %）"
         "　範囲外: GS1 の下限 80 %（0.264 mm）より小さい"},
        {SymbolKind::S, kJan8Code, 200,
         "85.72 × 81.49 mm　モジュール 1.058 mm（GS1 標準の 320.7 %）"
         "　範囲外: GS1 の上限 200 %（0.660 mm）より大きい"},
        {SymbolKind::I, kItf14Code, 90,
         "74.35 × 25.40 mm　モジュール 0.475 mm（ITF-14 標準の 46.8 %）"
         "　範囲外: ITF-14 の下限 0.495 mm より小さい"},
        {SymbolKind::E, kItf16Code, 200,
         "182.56 × 56.62 mm　モジュール 1.058 mm（ITF-14 標準の 104.2 %）"
         "　範囲外: ITF-14 の上限 1.016 mm より大きい"},
    };
    for (const auto& c : cases) {
        const PhysicalSize size =
            MeasurePhysicalSize(c.kind, Picture(c.kind, c.code, c.rate), ReferenceDevice{});
        EXPECT_EQ(DescribePhysicalSize(c.kind, size), c.line) << c.rate;
    }
}

// Made for a printer, the module is whole dots and the line says how many: at 300 dpi the
// 6.25 dots of a 100 % module become 6, 0.508 mm; at 203 dpi and 40 % an ITF module 1.69
// dots becomes 2 (ITF modules are even, so that the wide bars are whole dots).
TEST(PhysicalSize, AtAPrinterResolutionTheModuleIsGivenInDots) {
    const struct {
        SymbolKind kind;
        const char* code;
        std::int32_t rate, dpi;
        std::string line;
    } cases[] = {
        {SymbolKind::J, kJan13Code, 100, 300,
         "57.40 × 45.21 mm　モジュール 0.508 mm = 6 ドット（300 dpi、GS1 標準の 153.9 %）"},
        {SymbolKind::I, kItf14Code, 40, 203,
         "39.16 × 13.39 mm　モジュール 0.250 mm = 2 ドット（203 dpi、ITF-14 標準の 24.6 %）"
         "　範囲外: ITF-14 の下限 0.495 mm より小さい"},
    };
    for (const auto& c : cases) {
        SymbolOptions options = FactoryOptions(c.kind);
        options.CopyRate = c.rate;
        options.Dpi = c.dpi;
        const SymbolPicture picture =
            MakeSymbolPicture(c.kind, options, EncodeSymbol(c.kind, c.code), c.code);
        const PhysicalSize size = MeasurePhysicalSize(c.kind, picture, picture.device);
        EXPECT_EQ(DescribePhysicalSize(c.kind, size), c.line) << c.dpi;
    }
}

// A GS1 size fixes the module on paper whatever the magnification, which sizes only the
// raster; with a printer's resolution the module is whole dots near it and the line gives
// the percent those dots make.
TEST(PhysicalSize, AGs1SizeIsTheModuleOnPaperAndTheLineSaysItsPercent) {
    struct Case {
        SymbolKind kind;
        const char* code;
        std::int32_t module;  // nanometres
        std::int32_t rate;
        std::int32_t dpi;
        std::int32_t bwr;
        const char* line;
    };
    const Case cases[] = {
        {SymbolKind::J, kJan13Code, 330'000, 62, 0, 0,
         "37.29 × 29.37 mm　モジュール 0.330 mm（GS1 標準の 100.0 %）"},
        {SymbolKind::J, kJan13Code, 330'000, 250, 0, 20,
         "37.29 × 29.37 mm　モジュール 0.330 mm（GS1 標準の 100.0 %）"},
        {SymbolKind::S, kJan8Code, 305'250, 100, 0, 20,
         "24.73 × 23.50 mm　モジュール 0.305 mm（GS1 標準の 92.5 %）"},
        {SymbolKind::J, kJan13Code, 330'000, 100, 300, 0,
         "38.27 × 30.14 mm　モジュール 0.339 mm = 4 ドット（300 dpi、GS1 標準の 102.6 %）"},
        {SymbolKind::I, kItf14Code, 495'000, 100, 0, 0,
         "77.47 × 26.48 mm　モジュール 0.495 mm（ITF-14 標準の 48.7 %）"},
        {SymbolKind::E, kItf16Code, 1'016'000, 100, 203, 0,
         "172.67 × 53.55 mm　モジュール 1.001 mm = 8 ドット（203 dpi、ITF-14 標準の 98.5 %）"},
    };
    for (const Case& c : cases) {
        SymbolOptions options = FactoryOptions(c.kind);
        options.Gs1Module = c.module;
        options.CopyRate = c.rate;
        options.Dpi = c.dpi;
        options.Bwr = c.bwr;
        const SymbolPicture picture =
            MakeSymbolPicture(c.kind, options, EncodeSymbol(c.kind, c.code), c.code);
        const PhysicalSize size = MeasurePhysicalSize(c.kind, picture, picture.device);
        EXPECT_EQ(DescribePhysicalSize(c.kind, size), c.line) << c.line;
        EXPECT_TRUE(size.inRange) << c.line;
        if (c.dpi == 0) {
            // The raster stays the rate's.
            EXPECT_EQ(picture.outputWidth, PictureWidth(c.kind, options) * c.rate / 100) << c.line;
        }
    }
}

}  // namespace
}  // namespace zelba
