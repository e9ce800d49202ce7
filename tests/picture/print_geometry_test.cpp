// Pictures made for print: bars narrowed by a bar width reduction, modules of whole printer
// dots at a target resolution, and the quiet-zone marks, checked on the picture's own
// rectangles and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/platform_error.h"
#include "encoding/encoders.h"
#include "encoding/publication_codes.h"
#include "picture/layout.h"
#include "picture/print_geometry.h"
#include "picture/publication_layout.h"
#include "recording_fake.h"
#include "render/picture_making.h"
#include "render/picture_output.h"
#include "render/publication_picture.h"

namespace zelba {
namespace {

using testing::CallRecorder;
using testing::Text;

struct Symbol {
    SymbolKind kind;
    const char* codeDigits;
};
constexpr Symbol kSymbols[] = {{SymbolKind::J, "000491234567890"},
                               {SymbolKind::S, "000000004912345"},
                               {SymbolKind::I, "001491234567890"},
                               {SymbolKind::E, "012123456789012"}};

SymbolPicture Picture(SymbolKind kind, const char* code, const SymbolOptions& options) {
    return MakeSymbolPicture(kind, options, EncodeSymbol(kind, code), code);
}

// The black fills of a picture: the bars and the guard extensions (and an ITF frame).
std::vector<Rect> BlackFills(const SymbolPicture& picture) {
    std::vector<Rect> out;
    for (const Primitive& primitive : picture.primitives) {
        if (const auto* fill = std::get_if<FilledRect>(&primitive)) {
            if (fill->colour == kBlack) {
                out.push_back(fill->rect);
            }
        }
    }
    return out;
}

// A recorded x as micrometres on paper at a magnification: a drawing unit at 100 % is a
// 96 dpi pixel, 25400 / 96 µm.
double Micrometres(const SymbolPicture& picture, int x, std::int32_t rate) {
    return double(x) / picture.fineness * 25400.0 / 96 * rate / 100;
}

// A recorded x in the output picture's pixels (a printer's dots at a target resolution).
double OutputPixels(const SymbolPicture& picture, int x) {
    return x * double(picture.outputWidth) / picture.width;
}

// Every bar edge moves inward by half the reduction, on paper, and every bar keeps its
// centre and its height; without a frame, every black fill is a bar or a guard.
TEST(BarWidthReduction, MovesEveryBarEdgeByHalfTheReductionAndKeepsItsCentre) {
    for (const Symbol& s : kSymbols) {
        for (const std::int32_t rate : {100, 37, 250, 500}) {
            for (const std::int32_t reduction : {5, 30, 80}) {
                SymbolOptions options = FactoryOptions(s.kind);
                options.Fr = false;
                options.CopyRate = rate;
                const SymbolPicture plain = Picture(s.kind, s.codeDigits, options);
                options.Bwr = reduction;
                const SymbolPicture reduced = Picture(s.kind, s.codeDigits, options);
                SCOPED_TRACE(std::string(1, Kind(s.kind).letter) + " at " + std::to_string(rate) +
                             " %, " + std::to_string(reduction) + " µm");
                EXPECT_EQ(reduced.outputWidth, plain.outputWidth);
                EXPECT_EQ(reduced.outputHeight, plain.outputHeight);
                const std::vector<Rect> before = BlackFills(plain), after = BlackFills(reduced);
                ASSERT_EQ(after.size(), before.size());
                for (std::size_t i = 0; i < before.size(); ++i) {
                    const double left = Micrometres(plain, before[i].left, rate);
                    const double right = Micrometres(plain, before[i].right, rate);
                    EXPECT_NEAR(Micrometres(reduced, after[i].left, rate), left + reduction / 2.0,
                                1e-6);
                    EXPECT_NEAR(Micrometres(reduced, after[i].right, rate), right - reduction / 2.0,
                                1e-6);
                    EXPECT_EQ(after[i].top, before[i].top * reduced.fineness);
                    EXPECT_EQ(after[i].bottom, before[i].bottom * reduced.fineness);
                }
            }
        }
    }
}

TEST(BarWidthReduction, LeavesTheItfFrameAndTheTextsWhereTheyStand) {
    SymbolOptions options = FactoryOptions(SymbolKind::I);
    const SymbolPicture plain = Picture(SymbolKind::I, kSymbols[2].codeDigits, options);
    options.Bwr = 40;
    const SymbolPicture reduced = Picture(SymbolKind::I, kSymbols[2].codeDigits, options);
    const Rect frame = BlackFills(plain).front(), reducedFrame = BlackFills(reduced).front();
    const int k = reduced.fineness;
    EXPECT_EQ(reducedFrame,
              (Rect{frame.left * k, frame.top * k, frame.right * k, frame.bottom * k}));
    // The text keeps its centre; measured in the finer units, its width is no longer the
    // sum of advances rounded to whole drawing units.
    const auto centre = [](const SymbolPicture& picture) {
        const auto& text = std::get<PlacedText>(picture.primitives.back());
        int width = 0;
        for (int advance : text.advances) {
            width += advance;
        }
        return Micrometres(picture, 2 * text.x + width, 100) / 2;
    };
    EXPECT_NEAR(centre(reduced), centre(plain), Micrometres(plain, 1, 100));
}

TEST(BarWidthReduction, WithoutOneThePictureIsRecordedAsEver) {
    const SymbolOptions options = FactoryOptions(SymbolKind::J);
    const SymbolPicture picture = Picture(SymbolKind::J, kSymbols[0].codeDigits, options);
    EXPECT_EQ(picture.fineness, 1);
    EXPECT_EQ(picture.width, PictureWidth(SymbolKind::J, options));
    EXPECT_EQ(picture.device, ReferenceDevice{});
    EXPECT_TRUE(GeometryOf(SymbolKind::J, options).Plain());
}

// The narrowest bar keeps at least half a module: at 100 % the module is 529.2 µm, at
// 50 % 264.6 µm, at 300 dpi and 100 % 6 dots (508 µm).
TEST(BarWidthReduction, MoreThanHalfAModuleIsRefused) {
    struct Case {
        std::int32_t rate, dpi, reduction;
        bool refused;
    };
    const Case cases[] = {
        {100, 0, 264, false},
        {100, 0, 265, true},
        {50, 0, 132, false},
        {50, 0, 133, true},
        {10, 0, 26, false},
        {10, 0, 27, true},
        {100, 300, 254, false},
        // 3.07 dots round to 3 of the module's 6, half and no more; 3.54 to 4.
        {100, 300, 260, false},
        {100, 300, 300, true},
        {100, 203, 190, false},
    };
    for (const Case& c : cases) {
        SymbolOptions options = FactoryOptions(SymbolKind::J);
        options.CopyRate = c.rate;
        options.Dpi = c.dpi;
        options.Bwr = c.reduction;
        SCOPED_TRACE(std::to_string(c.rate) + " %, " + std::to_string(c.dpi) + " dpi, " +
                     std::to_string(c.reduction) + " µm");
        EXPECT_EQ(FindExcessReduction(SymbolKind::J, options).has_value(), c.refused);
        if (c.refused) {
            EXPECT_THROW(Picture(SymbolKind::J, kSymbols[0].codeDigits, options), PlatformError);
        } else {
            EXPECT_NO_THROW(Picture(SymbolKind::J, kSymbols[0].codeDigits, options));
        }
    }
    SymbolOptions options = FactoryOptions(SymbolKind::J);
    options.Bwr = 300;
    EXPECT_EQ(ExcessReductionMessage(*FindExcessReduction(SymbolKind::J, options)),
              "バー幅の縮小 300 µm はモジュール 0.529 mm の半分を超えます（細いバーがモジュールの"
              "半分より細くなります）");
}

// At a printer's resolution every bar edge falls on a whole dot, so every module and every
// ITF wide bar is whole dots; the module is the magnification's rounded (ITF: to an even
// number), and a reduction is whole dots too, its odd dot off the bar's right edge.
TEST(TargetResolution, EveryModuleIsWholeDotsAcrossMagnifications) {
    struct Case {
        std::int32_t dpi, rate;
        int janDots, itfDots;
    };
    const Case cases[] = {
        {203, 100, 4, 4},   {203, 50, 2, 2},   {203, 80, 3, 4},    {203, 250, 11, 10},
        {300, 100, 6, 6},   {300, 37, 2, 2},   {300, 160, 10, 10}, {300, 10, 1, 2},
        {600, 100, 13, 12}, {600, 80, 10, 10}, {600, 333, 42, 42}, {1200, 100, 25, 26},
    };
    for (const Case& c : cases) {
        for (const Symbol& s : kSymbols) {
            for (const std::int32_t reduction : {0, 40}) {
                SymbolOptions options = FactoryOptions(s.kind);
                options.CopyRate = c.rate;
                options.Dpi = c.dpi;
                options.Bwr = reduction;
                if (FindExcessReduction(s.kind, options)) {
                    continue;
                }
                SCOPED_TRACE(std::string(1, Kind(s.kind).letter) + " at " + std::to_string(c.rate) +
                             " %, " + std::to_string(c.dpi) + " dpi, " + std::to_string(reduction) +
                             " µm");
                const SymbolPicture picture = Picture(s.kind, s.codeDigits, options);
                const int module = Kind(s.kind).isJan() ? c.janDots : c.itfDots;
                EXPECT_DOUBLE_EQ(2 * picture.UnitScaleX(), module);
                EXPECT_EQ(picture.outputWidth, PictureWidth(s.kind, options) * module / 2);
                EXPECT_NEAR(picture.device.MillimetresPerPixelX(), 25.4 / c.dpi, 1e-12);
                const std::int32_t dots = std::int32_t(std::lround(reduction * c.dpi / 25400.0));
                const std::vector<Rect> bars = BlackFills(picture);
                for (std::size_t i = 1; i < bars.size(); ++i) {  // the first may be a frame
                    const double left = OutputPixels(picture, bars[i].left);
                    const double right = OutputPixels(picture, bars[i].right);
                    EXPECT_NEAR(left, std::round(left), 1e-9);
                    EXPECT_NEAR(right, std::round(right), 1e-9);
                    const long width = std::lround(right - left);
                    EXPECT_EQ((width + dots) % (module % 2 == 0 ? module / 2 : module), 0)
                        << "bar " << i << " of " << width << " dots";
                }
            }
        }
    }
}

TEST(TargetResolution, ThePngSaysItsResolution) {
    for (const std::int32_t dpi : {203, 300, 600, 1200}) {
        SymbolOptions options = FactoryOptions(SymbolKind::S);
        options.Dpi = dpi;
        const std::string png = PictureBytes(
            Picture(SymbolKind::S, kSymbols[1].codeDigits, options), PictureFormat::Png);
        const auto at = png.find("pHYs");
        ASSERT_NE(at, std::string::npos);
        const auto byte = [&](std::size_t i) {
            return std::uint32_t(std::uint8_t(png[at + 4 + i]));
        };
        const std::uint32_t x = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        const std::uint32_t y = byte(4) << 24 | byte(5) << 16 | byte(6) << 8 | byte(7);
        EXPECT_EQ(x, std::uint32_t(std::lround(dpi / 0.0254))) << dpi;
        EXPECT_EQ(y, x) << dpi;
        EXPECT_EQ(byte(8), 1u) << "the unit is the metre";
    }
}

// The quiet zone indicators of the GS1 General Specifications: ">" after a JAN-13 and "<"
// ">" around a JAN-8, in the text line, their outer edges at the quiet zones' outer edges
// (7 modules, 14 units, from the guards); nothing of the kind by default. The fake's
// characters are 10 units wide.
std::vector<Text> Marks(const CallRecorder& recorder) {
    std::vector<Text> marks;
    for (const Text& t : recorder.texts()) {
        if (t.text == "<" || t.text == ">") {
            marks.push_back(t);
        }
    }
    return marks;
}

TEST(QuietZoneMarks, StandWhereGs1PutsThemInEitherLayout) {
    struct Case {
        SymbolKind kind;
        bool standard;
        std::vector<Text> marks;
    };
    // JAN-13: bars from 22 (11 modules) to 212, its text row at 178 - 6 - 20 = 152 in the
    // standard layout, 176 - 6 - 18 in the aligned one (text size 18); JAN-8: bars from 14
    // to 148, row 154 - 6 - 20 = 128, or 152 - 6 - 18.
    const Case cases[] = {
        {SymbolKind::J, true, {{216, 152, ">", 20}}},
        {SymbolKind::S, true, {{152, 128, ">", 20}, {0, 128, "<", 20}}},
        {SymbolKind::J, false, {{216, 152, ">", 18}}},
        {SymbolKind::S, false, {{152, 128, ">", 18}, {0, 128, "<", 18}}},
    };
    for (const Case& c : cases) {
        SymbolOptions options = FactoryOptions(c.kind);
        options.RBtn = c.standard;
        const char* code =
            c.kind == SymbolKind::J ? kSymbols[0].codeDigits : kSymbols[1].codeDigits;
        CallRecorder without;
        DrawSymbol(without, c.kind, options, EncodeSymbol(c.kind, code), code);
        EXPECT_TRUE(Marks(without).empty());
        options.Marks = true;
        CallRecorder with;
        DrawSymbol(with, c.kind, options, EncodeSymbol(c.kind, code), code);
        EXPECT_EQ(Marks(with), c.marks) << Kind(c.kind).letter << (c.standard ? " standard" : "");
        options.RBtn = false;  // the aligned layout without its text line: no marks
        options.Char = true;
        CallRecorder textless;
        DrawSymbol(textless, c.kind, options, EncodeSymbol(c.kind, code), code);
        EXPECT_TRUE(Marks(textless).empty());
    }
}

TEST(QuietZoneMarks, WithAnAddOnTheMarkFollowsTheAddOn) {
    PublicationPicture picture;
    picture.codeDigits = kSymbols[0].codeDigits;
    picture.addOn = "12345";
    SymbolOptions options = FactoryOptions(SymbolKind::J);
    options.Marks = true;
    CallRecorder recorder;
    DrawPublication(recorder, picture, options);
    // The add-on starts 7 modules after the JAN-13's 95 (at 22 + 190 + 14 = 226) and is
    // 47 modules wide; its quiet zone of 5 modules ends at 226 + 94 + 10 = 330. Its digits
    // and the mark stand at the bars' top, 6 units down.
    EXPECT_EQ(Marks(recorder), (std::vector<Text>{{320, 6, ">", 20}}));
}

}  // namespace
}  // namespace zelba
