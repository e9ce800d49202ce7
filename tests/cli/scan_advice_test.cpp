#include <gtest/gtest.h>

#include <string>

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
    EXPECT_EQ(small,
              "scan warning: the picture does not read; at 50 % the module is exactly 1 pixel "
              "and the picture reads back");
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
