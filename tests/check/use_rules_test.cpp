#include "check/use_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "options/symbol_options.h"

namespace zelba {
namespace {

SymbolOptions Framed(bool frame = true, std::uint8_t frameWidth = 5) {
    SymbolOptions o;
    o.Fr = frame;
    o.FrW = frameWidth;
    return o;
}

struct RuleCase {
    const char* label;
    SymbolKind kind;
    SymbolOptions options;
    SymbolMeasure measure;
    std::string english;  // "" when every rule holds
};

TEST(UseRules, EachRuleAtItsLimits) {
    const RuleCase cases[] = {
        // JAN at the point of sale: X 0.264-0.660 mm, bars 22.85 mm (EAN-8 18.23 mm) at 0.330.
        {"jan13 nominal", SymbolKind::J, {}, {0.330, 22.85}, ""},
        {"jan13 at 80 %", SymbolKind::J, {}, {0.264, 18.28}, ""},
        {"jan13 below 80 %",
         SymbolKind::J,
         {},
         {0.263, 18.28},
         "JAN at the point of sale: magnification 79.7 % outside GS1's 80-200 %"},
        {"jan13 at 200 %", SymbolKind::J, {}, {0.660, 45.70}, ""},
        {"jan13 above 200 %",
         SymbolKind::J,
         {},
         {0.661, 45.79},
         "JAN at the point of sale: magnification 200.3 % outside GS1's 80-200 %"},
        {"jan13 truncated",
         SymbolKind::J,
         {},
         {0.330, 22.84},
         "JAN at the point of sale: bar height 22.84 mm truncated below GS1's 22.85 mm at "
         "this magnification"},
        {"jan8 full height", SymbolKind::S, {}, {0.330, 18.23}, ""},
        {"jan8 truncated at 150 %",
         SymbolKind::S,
         {},
         {0.495, 27.0},
         "JAN at the point of sale: bar height 27.00 mm truncated below GS1's 27.34 mm at "
         "this magnification"},
        // ITF-14: X 0.495-1.016 mm, bars 31.75 mm, bearers; Japan: width factor from 0.625.
        {"itf14 nominal", SymbolKind::I, Framed(), {1.016, 31.75}, ""},
        {"itf14 at the Japanese limit", SymbolKind::I, Framed(), {0.635, 31.75}, ""},
        {"itf14 narrower than Japan allows",
         SymbolKind::I,
         Framed(),
         {0.634, 31.75},
         "ITF in Japanese distribution: narrowed in width to 0.625 at most (now 0.624)"},
        {"itf14 at GS1's minimum",
         SymbolKind::I,
         Framed(),
         {0.495, 31.75},
         "ITF in Japanese distribution: narrowed in width to 0.625 at most (now 0.487)"},
        {"itf14 below GS1's minimum",
         SymbolKind::I,
         Framed(),
         {0.494, 31.75},
         "ITF: module 0.494 mm outside GS1's 0.495-1.016 mm"},
        {"itf14 above GS1's maximum",
         SymbolKind::I,
         Framed(),
         {1.017, 31.75},
         "ITF: module 1.017 mm outside GS1's 0.495-1.016 mm"},
        {"itf14 factory height",
         SymbolKind::I,
         Framed(),
         {1.016, 15.88},
         "ITF: bar height 15.88 mm below GS1's 31.75 mm"},
        {"itf14 without bearers",
         SymbolKind::I,
         Framed(false),
         {1.016, 31.75},
         "ITF: no bearer bars (GS1 asks for a frame around the symbol)"},
        {"itf14 thin bearers",
         SymbolKind::I,
         Framed(true, 1),
         {1.016, 31.75},
         "ITF: bearer bars must be at least 2 modules wide"},
        {"itf14 at 2-module bearers", SymbolKind::I, Framed(true, 2), {1.016, 31.75}, ""},
        // ITF-16 is warned of however it is drawn.
        {"itf16",
         SymbolKind::E,
         Framed(),
         {1.016, 31.75},
         "ITF-16 is no longer accepted in Japan since 2010 (GS1 Japan)"},
        {"itf16 and its height",
         SymbolKind::E,
         Framed(),
         {1.016, 20},
         "ITF-16 is no longer accepted in Japan since 2010 (GS1 Japan); ITF: bar height 20.00 "
         "mm below GS1's 31.75 mm"},
    };
    for (const RuleCase& c : cases) {
        const auto warnings = CheckUseRules(c.kind, c.options, c.measure);
        EXPECT_EQ(JoinWarnings(warnings, false), c.english) << c.label;
        for (const RuleWarning& w : warnings) {
            EXPECT_FALSE(w.japanese.empty()) << c.label;
        }
    }
}

TEST(UseRules, JapaneseWarningsJoinWithAFullWidthSemicolon) {
    const auto warnings = CheckUseRules(SymbolKind::E, Framed(false), {1.016, 31.75});
    EXPECT_EQ(JoinWarnings(warnings, true),
              "ITF-16 は 2010 年から日本では使えない（GS1 Japan）；ITF にベアラーバー（枠）がない"
              "（GS1 は枠で囲むよう求める）");
}

}  // namespace
}  // namespace zelba
