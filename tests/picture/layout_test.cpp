#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/platform_error.h"
#include "encoding/encoders.h"
#include "picture/layout.h"
#include "recording_fake.h"

namespace zelba {
namespace {

using testing::Call;
using testing::CallRecorder;
using testing::Fill;
using testing::Text;

constexpr char kJan13Code[] = "000491234567890";  // check digit 4
constexpr char kJan8Code[] = "000000004912345";   // check digit 6
constexpr char kItf14Code[] = "001491234567890";  // check digit 1
constexpr char kItf16Code[] = "012123456789012";  // check digit 1

// The bars of a pattern from bar start x, walked element by element.
std::vector<Call> Bars(const std::string& pattern, int x, int top, int bottom) {
    std::vector<Call> bars;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const int width = pattern[i] - '0';
        if (i % 2 == 0)
            bars.push_back(Fill{{x, top, x + width, bottom}, kBlack});
        x += width;
    }
    return bars;
}

std::vector<Call> Join(std::initializer_list<std::vector<Call>> parts) {
    std::vector<Call> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Call White(int l, int t, int r, int b) {
    return Fill{{l, t, r, b}, kWhite};
}
Call Black(int l, int t, int r, int b) {
    return Fill{{l, t, r, b}, kBlack};
}

std::vector<Call> Draw(SymbolKind kind, const SymbolOptions& options, const std::string& code,
                       int characterWidth = 10) {
    CallRecorder surface(characterWidth);
    DrawSymbol(surface, kind, options, EncodeSymbol(kind, code), code);
    return surface.calls;
}

TEST(SymbolLayout, Jan13StandardLayoutAtFactoryOptions) {
    const SymbolOptions o = FactoryOptions(SymbolKind::J);
    EXPECT_EQ(PictureWidth(SymbolKind::J, o), 226);
    EXPECT_EQ(PictureHeight(SymbolKind::J, o), 178);
    const std::string pattern = EncodeJan13(kJan13Code);
    const auto expected = Join({
        {White(0, 0, 226, 178)},
        Bars(pattern, 22, 6, 150),
        {Black(22, 6, 24, 161), Black(26, 6, 28, 161), Black(114, 6, 116, 161),
         Black(118, 6, 120, 161), Black(206, 6, 208, 161), Black(210, 6, 212, 161)},
        {Text{0, 152, "4", 20}, Text{29, 152, "912345", 20}, Text{121, 152, "678904", 20}},
    });
    EXPECT_EQ(Draw(SymbolKind::J, o, kJan13Code), expected);
}

TEST(SymbolLayout, Jan13AlignedLayoutCentresOneTextAndDropsTheGuardExtensions) {
    const std::string pattern = EncodeJan13(kJan13Code);
    struct Case {
        bool noText, head;
        int height;
        std::vector<Call> text;
    };
    const Case cases[] = {
        // 13 characters of 10 units: (226 − 130) ÷ 2 = 48; text top 176 − 18 − 6 = 152.
        {false, false, 176, {Text{48, 152, "4912345678904", 18}}},
        {false, true, 176, {Text{43, 152, "T4912345678904", 18}}},
        {true, false, 156, {}},
        {true, true, 156, {}},
    };
    for (const auto& c : cases) {
        SymbolOptions o = FactoryOptions(SymbolKind::J);
        o.RBtn = false;
        o.Char = c.noText;
        o.Head = c.head;
        EXPECT_EQ(PictureHeight(SymbolKind::J, o), c.height) << c.noText << c.head;
        const auto expected =
            Join({{White(0, 0, 226, c.height)}, Bars(pattern, 22, 6, 150), c.text});
        EXPECT_EQ(Draw(SymbolKind::J, o, kJan13Code), expected) << c.noText << c.head;
    }
}

TEST(SymbolLayout, StandardLayoutIgnoresPrefixAndNoTextFlags) {
    SymbolOptions o = FactoryOptions(SymbolKind::J);
    const auto plain = Draw(SymbolKind::J, o, kJan13Code);
    o.Head = true;
    o.Char = true;
    EXPECT_EQ(PictureHeight(SymbolKind::J, o), 178);
    EXPECT_EQ(Draw(SymbolKind::J, o, kJan13Code), plain);
}

TEST(SymbolLayout, Jan8StandardLayoutAtFactoryOptions) {
    const SymbolOptions o = FactoryOptions(SymbolKind::S);
    EXPECT_EQ(PictureWidth(SymbolKind::S, o), 162);
    EXPECT_EQ(PictureHeight(SymbolKind::S, o), 154);
    const auto expected = Join({
        {White(0, 0, 162, 154)},
        Bars(EncodeJan8(kJan8Code), 14, 6, 126),
        {Black(14, 6, 16, 137), Black(18, 6, 20, 137), Black(78, 6, 80, 137), Black(82, 6, 84, 137),
         Black(142, 6, 144, 137), Black(146, 6, 148, 137)},
        {Text{21, 128, "4912", 20}, Text{85, 128, "3456", 20}},
    });
    EXPECT_EQ(Draw(SymbolKind::S, o, kJan8Code), expected);
}

TEST(SymbolLayout, ItfWithFrame) {
    const SymbolOptions o = FactoryOptions(SymbolKind::I);
    EXPECT_EQ(PictureWidth(SymbolKind::I, o), 313);
    EXPECT_EQ(PictureHeight(SymbolKind::I, o), 107);
    // 17 characters of 10 units: (313 − 170) ÷ 2 = 71; text top 107 − 13 − 6 = 88.
    const auto expected = Join({
        {White(0, 0, 313, 107), Black(6, 6, 307, 86), White(16, 16, 297, 76)},
        Bars(EncodeItf14(kItf14Code), 36, 16, 76),
        {Text{71, 88, "149 12345 67890 1", 13}},
    });
    EXPECT_EQ(Draw(SymbolKind::I, o, kItf14Code), expected);
}

TEST(SymbolLayout, Itf16TextStartsWithItsFixedZero) {
    const SymbolOptions o = FactoryOptions(SymbolKind::E);
    EXPECT_EQ(PictureWidth(SymbolKind::E, o), 345);
    EXPECT_EQ(PictureHeight(SymbolKind::E, o), 107);
    const auto expected = Join({
        {White(0, 0, 345, 107), Black(6, 6, 339, 86), White(16, 16, 329, 76)},
        Bars(EncodeItf16(kItf16Code), 36, 16, 76),
        {Text{77, 88, "01212 34567 89012 1", 13}},
    });
    EXPECT_EQ(Draw(SymbolKind::E, o, kItf16Code), expected);
}

TEST(SymbolLayout, ItfWithoutFrameKeepsTheInnerMarginAndIgnoresFrameWidth) {
    SymbolOptions o = FactoryOptions(SymbolKind::I);
    o.Fr = false;
    EXPECT_EQ(PictureWidth(SymbolKind::I, o), 6 + 40 + 241 + 6);
    EXPECT_EQ(PictureHeight(SymbolKind::I, o), 87);
    const auto expected = Join({
        {White(0, 0, 293, 87)},
        Bars(EncodeItf14(kItf14Code), 26, 6, 66),
        {Text{61, 68, "149 12345 67890 1", 13}},
    });
    EXPECT_EQ(Draw(SymbolKind::I, o, kItf14Code), expected);
    o.FrW = 40;
    EXPECT_EQ(Draw(SymbolKind::I, o, kItf14Code), expected);
}

TEST(SymbolLayout, OddGapLengthensGuardBarsByHalfTheGapRoundedDown) {
    SymbolOptions o = FactoryOptions(SymbolKind::J);
    o.Gp = 3;  // (3 + 20) ÷ 2 = 11 below the bar bottom at 150
    const auto calls = Draw(SymbolKind::J, o, kJan13Code);
    EXPECT_EQ(calls[31], Black(22, 6, 24, 161));
    EXPECT_EQ(calls[37], (Call{Text{0, 153, "4", 20}}));
    o.Gp = 4;
    EXPECT_EQ(Draw(SymbolKind::J, o, kJan13Code)[31], Black(22, 6, 24, 162));
}

TEST(SymbolLayout, NarrowLeftMarginPutsTheFirstDigitAtNegativeX) {
    SymbolOptions o = FactoryOptions(SymbolKind::J);
    o.LMg = 5;
    EXPECT_EQ(Draw(SymbolKind::J, o, kJan13Code)[37], (Call{Text{10 - 22, 152, "4", 20}}));
}

TEST(SymbolLayout, TextWiderThanThePictureIsCentredTowardZero) {
    SymbolOptions o = FactoryOptions(SymbolKind::J);
    o.RBtn = false;
    o.LMg = 0;
    o.RMg = 0;
    // 13 characters of 15 units over 190: (190 − 195) ÷ 2 = −2.
    EXPECT_EQ(Draw(SymbolKind::J, o, kJan13Code, 15).back(),
              (Call{Text{-2, 152, "4912345678904", 18}}));
}

TEST(SymbolLayout, ZeroWidthElementsFillNothingAndAdvanceNothing) {
    std::string pattern = EncodeJan8(kJan8Code);
    pattern[0] = '0';  // a zero-width bar
    pattern[3] = '0';  // a zero-width space
    CallRecorder surface;
    DrawSymbol(surface, SymbolKind::S, FactoryOptions(SymbolKind::S), pattern, kJan8Code);
    EXPECT_EQ(surface.calls[1], Black(14, 6, 14, 126));  // empty
    EXPECT_EQ(surface.calls[2], Black(16, 6, 18, 126));
    EXPECT_EQ(surface.calls[3], Black(18, 6, 18 + (pattern[4] - '0'), 126));
}

TEST(SymbolLayout, RefusesAPatternItCannotDrawBeforeDrawingAnything) {
    const std::string good = EncodeJan13(kJan13Code);
    struct Case {
        const char* what;
        std::string pattern, code;
    };
    const Case cases[] = {
        {"one element short", good.substr(0, 58), kJan13Code},
        {"empty", "", kJan13Code},
        {"non-digit element", good.substr(0, 58) + "x", kJan13Code},
        {"blank element", " " + good.substr(1), kJan13Code},
        {"code digits too short", good, "49123456789"},
        {"code digits not digits", good, "00049123456789X"},
    };
    for (const auto& c : cases) {
        CallRecorder surface;
        EXPECT_THROW(
            DrawSymbol(surface, SymbolKind::J, FactoryOptions(SymbolKind::J), c.pattern, c.code),
            PlatformError)
            << c.what;
        EXPECT_TRUE(surface.calls.empty()) << c.what;
    }
}

TEST(SymbolLayout, ReadsNothingBeyondTheKindsElements) {
    const std::string pattern = EncodeJan13(kJan13Code);
    CallRecorder exact, longer;
    DrawSymbol(exact, SymbolKind::J, FactoryOptions(SymbolKind::J), pattern, kJan13Code);
    DrawSymbol(longer, SymbolKind::J, FactoryOptions(SymbolKind::J), pattern + "9x", kJan13Code);
    EXPECT_EQ(exact.calls, longer.calls);
}

TEST(PictureSize, EveryFormulaAndTheFieldsEachFamilyIgnores) {
    SymbolOptions base{};
    base.LMg = 1, base.RMg = 2, base.TMg = 1, base.BMg = 2, base.Bh = 10;
    base.Gp = 3, base.Fh = 7, base.Mg = 3, base.FrW = 4;
    struct Case {
        SymbolKind kind;
        bool rbtn, noText, frame, head;
        int width, height;
    };
    const Case cases[] = {
        // JAN: 2 + symbol + 4 wide; 2 + 20 + 4 high, plus the text row.
        {SymbolKind::J, true, false, false, false, 196, 2 + 20 + 3 + 20 + 4},
        {SymbolKind::J, true, true, true, true, 196, 2 + 20 + 3 + 20 + 4},
        {SymbolKind::J, false, true, false, false, 196, 2 + 20 + 4},
        {SymbolKind::J, false, false, true, false, 196, 2 + 20 + 3 + 7 + 4},
        {SymbolKind::S, false, false, false, true, 140, 2 + 20 + 3 + 7 + 4},
        // ITF: 2 + 12 + symbol + 4 (+ 16 with the frame) wide.
        {SymbolKind::I, false, true, true, false, 2 + 12 + 241 + 4 + 16, 2 + 16 + 20 + 4},
        {SymbolKind::I, true, false, true, true, 2 + 12 + 241 + 4 + 16, 2 + 16 + 20 + 3 + 7 + 4},
        {SymbolKind::E, false, true, false, false, 2 + 12 + 273 + 4, 2 + 20 + 4},
        {SymbolKind::E, true, false, false, false, 2 + 12 + 273 + 4, 2 + 20 + 3 + 7 + 4},
    };
    for (const auto& c : cases) {
        SymbolOptions o = base;
        o.RBtn = c.rbtn, o.Char = c.noText, o.Fr = c.frame, o.Head = c.head;
        EXPECT_EQ(PictureWidth(c.kind, o), c.width) << &c - cases;
        EXPECT_EQ(PictureHeight(c.kind, o), c.height) << &c - cases;
    }
}

}  // namespace
}  // namespace zelba
