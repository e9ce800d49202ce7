#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "check/physical_size.h"
#include "check/scan_advice.h"
#include "cli/cli_language.h"
#include "encoding/encoders.h"
#include "render/picture_making.h"

namespace zelba::cli {
namespace {

// The warning for a code of the kind drawn with the factory options changed by `change`.
template <typename Change>
std::string WarningFor(SymbolKind kind, std::string_view codeDigits, Change change) {
    SymbolOptions options = FactoryOptions(kind);
    change(options);
    const SymbolPicture picture =
        MakeSymbolPicture(kind, options, EncodeSymbol(kind, codeDigits), codeDigits);
    return ScanWarning(kind, options, codeDigits, picture, kBlack, RunLanguage());
}

bool Mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ScanAdvice, SuggestsTheNearestWholePixelRateThatWasCheckedToReadBack) {
    SetRunLanguage(Language::English);
    EXPECT_EQ(WarningFor(SymbolKind::J, "000491234567890", [](SymbolOptions&) {}), "");
    const std::string small =
        WarningFor(SymbolKind::J, "000491234567890", [](SymbolOptions& o) { o.CopyRate = 20; });
    // At 20 % (a module of 0.106 mm) the exact picture still reads, but no printer's dots
    // come near a module GS1 allows: the remedy is a GS1 size of whole pixels.
    EXPECT_EQ(small,
              "scan warning: the 96 dpi raster does not read, but the SVG, EMF and PDF are exact "
              "and read back; at 50 % the module is exactly 1 pixel and the picture reads back");
}

// Every size a warning names, as a magnification ("at 50 %": a module of 2 pixels of
// 25.4/96 mm at 100 %) or as a module ("(0.339 mm,"), in millimetres.
std::vector<double> NamedModules(const std::string& warning) {
    std::vector<double> modules;
    const std::regex rate("at ([0-9]+) % the module"), module("\\(([0-9.]+) mm,");
    for (std::sregex_iterator it(warning.begin(), warning.end(), rate), end; it != end; ++it) {
        modules.push_back(2 * std::stod((*it)[1]) / 100 * 25.4 / 96);
    }
    for (std::sregex_iterator it(warning.begin(), warning.end(), module), end; it != end; ++it) {
        modules.push_back(std::stod((*it)[1]));
    }
    return modules;
}

// Whatever the rate, a warning names no size outside the range GS1 allows for the kind's
// use (JAN 0.264-0.660 mm, ITF-14 0.495-1.016 mm). Where the module in force is inside it
// and only the 96 dpi raster fails, the warning says the exact formats read and names a
// resolution.
TEST(ScanAdvice, NamesNoSizeOutsideGs1sRange) {
    SetRunLanguage(Language::English);
    const struct {
        SymbolKind kind;
        const char* digits;
    } kinds[] = {
        {SymbolKind::J, "000490123456789"},
        {SymbolKind::S, "000000004901234"},
        {SymbolKind::I, "001490123456789"},
    };
    const std::string exact = "but the SVG, EMF and PDF are exact and read back";
    for (const auto& k : kinds) {
        const ModuleLimits& limits = PermittedModule(k.kind);
        for (const int rate : {20, 30, 40, 50, 55, 62, 63, 70, 90, 110, 125, 130, 250}) {
            const std::string warning =
                WarningFor(k.kind, k.digits, [&](SymbolOptions& o) { o.CopyRate = rate; });
            const std::string label =
                std::to_string(int(k.kind)) + " at " + std::to_string(rate) + " %: " + warning;
            for (const double module : NamedModules(warning)) {
                EXPECT_GE(module, limits.minimumMillimetres - 1e-3) << label;
                EXPECT_LE(module, limits.maximumMillimetres + 1e-3) << label;
            }
            const double inForce = 2.0 * rate / 100 * 25.4 / 96;
            const bool gs1Size =
                inForce >= limits.minimumMillimetres && inForce <= limits.maximumMillimetres;
            if (gs1Size && !warning.empty()) {
                EXPECT_TRUE(Mentions(warning, exact)) << label;
                EXPECT_TRUE(Mentions(warning, " dpi makes the module ")) << label;
            }
        }
    }
}

// At 62 % the warning names 300 dpi, whose 4 dots are GS1's 102.6 %, and never 50 %.
TEST(ScanAdvice, AtAGs1SizeNamesTheResolutionNearIt) {
    for (const Language language : {Language::English, Language::Japanese}) {
        SetRunLanguage(language);
        const std::string warning =
            WarningFor(SymbolKind::J, "000490123456789", [](SymbolOptions& o) { o.CopyRate = 62; });
        EXPECT_TRUE(Mentions(warning, "300 dpi")) << warning;
        EXPECT_TRUE(Mentions(warning, "102.6 %")) << warning;
        EXPECT_TRUE(Mentions(warning, "SVG")) << warning;
        EXPECT_FALSE(Mentions(warning, "50 %")) << warning;
    }
    SetRunLanguage(Language::English);
    // With a resolution already set, the raster is the printer's dots and reads.
    EXPECT_EQ(WarningFor(SymbolKind::J, "000490123456789",
                         [](SymbolOptions& o) {
                             o.CopyRate = 62;
                             o.Dpi = 300;
                         }),
              "");
}

// Every percent a warning names, whatever it is a percent of ("at 50 %", "102.6 % of
// GS1's nominal").
std::vector<double> NamedPercents(const std::string& warning) {
    std::vector<double> percents;
    const std::regex percent("([0-9.]+) %");
    for (std::sregex_iterator it(warning.begin(), warning.end(), percent), end; it != end; ++it) {
        percents.push_back(std::stod((*it)[1]));
    }
    return percents;
}

// With a GS1 size the magnification scales only the screen: the advice never offers a
// magnification and names no percent under GS1's least for the use (JAN 80 %, ITF-14's
// 0.495 mm 48.7 % of its 1.016 mm), and where only the 96 dpi raster fails names the
// resolution whose whole dots come near the GS1 size.
TEST(ScanAdvice, AtAGs1SizeTheAdviceNamesNoMagnificationAndNothingUnderEightyPercent) {
    const struct {
        SymbolKind kind;
        const char* digits;
        std::int32_t module;  // nanometres
    } cases[] = {
        {SymbolKind::J, "000490123456789", 330'000}, {SymbolKind::J, "000490123456789", 264'000},
        {SymbolKind::S, "000000004901234", 330'000}, {SymbolKind::I, "001490123456789", 1'016'000},
        {SymbolKind::I, "001490123456789", 495'000},
    };
    for (const Language language : {Language::English, Language::Japanese}) {
        SetRunLanguage(language);
        for (const auto& c : cases) {
            for (const int rate : {10, 20, 30, 40, 50, 62, 63, 70, 100, 137, 250}) {
                for (const int bars : {0, 72}) {
                    const std::string warning = WarningFor(c.kind, c.digits, [&](SymbolOptions& o) {
                        o.Gs1Module = c.module;
                        o.CopyRate = rate;
                        o.Bh = std::uint8_t(bars);
                    });
                    const std::string label = std::to_string(int(c.kind)) + " " +
                                              std::to_string(c.module) + " nm at " +
                                              std::to_string(rate) + " %: " + warning;
                    const double least = Kind(c.kind).isJan() ? 80.0 : 48.7;
                    for (const double percent : NamedPercents(warning)) {
                        EXPECT_GE(percent, least) << label;
                    }
                    EXPECT_FALSE(Mentions(warning, "at ")) << label;
                    EXPECT_FALSE(Mentions(warning, "倍率 ")) << label;
                }
            }
        }
    }
    SetRunLanguage(Language::English);
}

// GS1's 100 % shown at 62 %: the raster's 1.24-pixel module does not read, the exact
// picture does, and 300 dpi makes the module 4 whole dots (0.339 mm, 102.6 %).
TEST(ScanAdvice, AtGs1HundredOnlyTheRasterFailsAndTheResolutionIsNamed) {
    SetRunLanguage(Language::English);
    SymbolOptions options = FactoryOptions(SymbolKind::J);
    options.Gs1Module = 330'000;
    options.CopyRate = 62;
    const std::string digits = "000490123456789";
    const SymbolPicture picture =
        MakeSymbolPicture(SymbolKind::J, options, EncodeSymbol(SymbolKind::J, digits), digits);
    const ScanAdvice advice =
        AdviseOnScan(SymbolKind::J, options, digits, picture, kBlack, Language::English);
    EXPECT_TRUE(advice.onlyRasterFails);
    EXPECT_TRUE(Mentions(advice.warning, "but the SVG, EMF and PDF are exact and read back"))
        << advice.warning;
    EXPECT_TRUE(Mentions(advice.warning,
                         "a resolution (--dpi) of 300 dpi makes the module 4 whole dots (0.339 "
                         "mm, 102.6 % of GS1's nominal)"))
        << advice.warning;
    // At the magnification's own 100 % the raster's module is 2 pixels and reads.
    options.CopyRate = 100;
    EXPECT_EQ(WarningFor(SymbolKind::J, digits, [](SymbolOptions& o) { o.Gs1Module = 330'000; }),
              "");
}

TEST(ScanAdvice, NamesTheOptionAtFaultWhenNoMagnificationHelps) {
    SetRunLanguage(Language::English);
    for (const int rate : {100, 150}) {
        const std::string flat =
            WarningFor(SymbolKind::J, "000491234567890", [&](SymbolOptions& o) {
                o.Bh = 0;
                o.CopyRate = rate;
            });
        EXPECT_TRUE(Mentions(flat, "no magnification helps: the bar height (Bh) is 0")) << flat;
        EXPECT_FALSE(Mentions(flat, "150 %")) << flat;
        EXPECT_FALSE(Mentions(flat, "200 %")) << flat;
    }
    const std::string framed =
        WarningFor(SymbolKind::I, "001491234567890", [](SymbolOptions& o) { o.Mg = 0; });
    EXPECT_TRUE(Mentions(framed, "the quiet zone left of the bars (Mg) is 0 modules, not 10"))
        << framed;
    EXPECT_FALSE(Mentions(framed, "200 %")) << framed;
}

TEST(ScanAdvice, QuietZonesAreTheStandardsOnesPerKind) {
    SetRunLanguage(Language::English);
    for (const SymbolKind kind : kAllKinds) {
        EXPECT_EQ(OptionsAtFault(kind, FactoryOptions(kind), RunLanguage()), "") << int(kind);
    }
    SymbolOptions jan8 = FactoryOptions(SymbolKind::S);
    jan8.LMg = 6;
    EXPECT_EQ(OptionsAtFault(SymbolKind::S, jan8, RunLanguage()),
              "the quiet zone left of the bars (LMg) is 6 modules, not 7");
    SymbolOptions unframed = FactoryOptions(SymbolKind::E);
    unframed.Fr = false;
    unframed.Mg = 4;
    unframed.LMg = 6;
    unframed.RMg = 3;
    EXPECT_EQ(OptionsAtFault(SymbolKind::E, unframed, RunLanguage()),
              "the quiet zone right of the bars (RMg + Mg) is 7 modules, not 10");
}

TEST(ScanAdvice, SpeaksTheRunsLanguage) {
    SetRunLanguage(Language::Japanese);
    const std::string flat =
        WarningFor(SymbolKind::J, "000491234567890", [](SymbolOptions& o) { o.Bh = 0; });
    EXPECT_EQ(
        flat.rfind(
            "読み取り警告: 画像を読み取れません。倍率では直りません: バーの高さ (Bh) が 0 です", 0),
        0U)
        << flat;
    SetRunLanguage(Language::English);
}

}  // namespace
}  // namespace zelba::cli
