#include "check/use_rules.h"
#include "encoding/drawing_units.h"

#include <cstdio>
#include <optional>

namespace zelba {

namespace {

// Millimetres compared at a ten-thousandth, so that a size that comes to a limit exactly
// is not lost to the last bit of a division.
constexpr double kTolerance = 1e-4;

std::string Mm(double millimetres, const char* format = "%.3f") {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, millimetres);
    return buffer;
}

using Check = std::optional<RuleWarning> (*)(SymbolKind, const SymbolOptions&,
                                             const SymbolMeasure&);

// GS1 General Specifications, SST 1 (its first symbol table) (EAN/UPC scanned at the retail
// point of sale): X from 0.264 to 0.660 mm, 80 % to 200 % of the nominal 0.330 mm.
constexpr double kJanNominalModule = 0.330;
constexpr double kJanMinimumModule = 0.264;
constexpr double kJanMaximumModule = 0.660;

std::optional<RuleWarning> JanMagnification(SymbolKind, const SymbolOptions&,
                                            const SymbolMeasure& m) {
    if (m.moduleMillimetres >= kJanMinimumModule - kTolerance &&
        m.moduleMillimetres <= kJanMaximumModule + kTolerance) {
        return std::nullopt;
    }
    const std::string rate = Mm(100 * m.moduleMillimetres / kJanNominalModule, "%.1f");
    return RuleWarning{
        "POS 用 JAN の倍率 " + rate + " % は GS1 の 80～200 % の外",
        "JAN at the point of sale: magnification " + rate + " % outside GS1's 80-200 %"};
}

// GS1 General Specifications, SST 1 (its first symbol table): the bars of an EAN-13 are
// 22.85 mm high and those of an EAN-8 18.23 mm at X = 0.330 mm, and the height goes with
// the magnification. A lower bar is truncated, which the point of sale's omnidirectional
// scanners do not allow for.
constexpr double kJan13NominalBarHeight = 22.85;
constexpr double kJan8NominalBarHeight = 18.23;

std::optional<RuleWarning> JanBarHeight(SymbolKind kind, const SymbolOptions&,
                                        const SymbolMeasure& m) {
    const double nominal = kind == SymbolKind::J ? kJan13NominalBarHeight : kJan8NominalBarHeight;
    const double asked = nominal * m.moduleMillimetres / kJanNominalModule;
    if (m.barHeightMillimetres >= asked - kTolerance) {
        return std::nullopt;
    }
    return RuleWarning{
        "POS 用 JAN のバーの高さ " + Mm(m.barHeightMillimetres, "%.2f") +
            " mm はこの倍率での GS1 の高さ " + Mm(asked, "%.2f") + " mm より低い（切り詰め）",
        "JAN at the point of sale: bar height " + Mm(m.barHeightMillimetres, "%.2f") +
            " mm truncated below GS1's " + Mm(asked, "%.2f") + " mm at this magnification"};
}

// GS1 General Specifications, SST 2 (its second symbol table) (ITF-14 in general
// distribution): X from 0.495 to 1.016 mm, bars at least 31.75 mm high.
constexpr double kItfMinimumModule = 0.495;
constexpr double kItfMaximumModule = 1.016;
constexpr double kItfMinimumBarHeight = 31.75;

std::optional<RuleWarning> ItfModule(SymbolKind, const SymbolOptions&, const SymbolMeasure& m) {
    if (m.moduleMillimetres >= kItfMinimumModule - kTolerance &&
        m.moduleMillimetres <= kItfMaximumModule + kTolerance) {
        return std::nullopt;
    }
    const std::string x = Mm(m.moduleMillimetres);
    return RuleWarning{"ITF のモジュール " + x + " mm は GS1 の 0.495～1.016 mm の外",
                       "ITF: module " + x + " mm outside GS1's 0.495-1.016 mm"};
}

std::optional<RuleWarning> ItfBarHeight(SymbolKind, const SymbolOptions&, const SymbolMeasure& m) {
    if (m.barHeightMillimetres >= kItfMinimumBarHeight - kTolerance) {
        return std::nullopt;
    }
    const std::string h = Mm(m.barHeightMillimetres, "%.2f");
    return RuleWarning{"ITF のバーの高さ " + h + " mm は GS1 の 31.75 mm より低い",
                       "ITF: bar height " + h + " mm below GS1's 31.75 mm"};
}

// GS1 General Specifications, ITF-14 bearer bars: a bearer bar surrounds the symbol and is
// at least twice a narrow bar wide.
constexpr int kMinimumBearerModules = 2;

std::optional<RuleWarning> ItfBearers(SymbolKind, const SymbolOptions& o, const SymbolMeasure&) {
    if (!o.Fr) {
        return RuleWarning{"ITF にベアラーバー（枠）がない（GS1 は枠で囲むよう求める）",
                           "ITF: no bearer bars (GS1 asks for a frame around the symbol)"};
    }
    if (o.FrW < kMinimumBearerModules) {
        return RuleWarning{"ITF のベアラーバー（枠）はモジュールの 2 倍以上の幅が要る",
                           "ITF: bearer bars must be at least 2 modules wide"};
    }
    return std::nullopt;
}

// JIS X 0502 (物流商品コード用バーコードシンボル) and GS1 Japan's guide for distribution
// codes: ITF may be reduced to 0.625 of its nominal size (X = 1.016 mm), in width only; the
// bar height stays. The upper bound, 1.0 of the nominal, is GS1's and checked with it.
constexpr double kJapanMinimumWidthFactor = 0.625;

std::optional<RuleWarning> ItfJapaneseWidth(SymbolKind, const SymbolOptions&,
                                            const SymbolMeasure& m) {
    const double factor = m.moduleMillimetres / kItfMaximumModule;
    if (factor >= kJapanMinimumWidthFactor - kTolerance ||
        m.moduleMillimetres < kItfMinimumModule - kTolerance) {
        return std::nullopt;  // within the Japanese range, or already outside GS1's
    }
    const std::string f = Mm(factor, "%.3f");
    return RuleWarning{
        "日本の物流では ITF の縮小は幅方向に 0.625 倍まで（いまは " + f + " 倍）",
        "ITF in Japanese distribution: narrowed in width to 0.625 at most (now " + f + ")"};
}

// GS1 Japan: the 16-digit extended distribution code (ITF-16) was withdrawn in March 2010.
std::optional<RuleWarning> Itf16Withdrawn(SymbolKind kind, const SymbolOptions&,
                                          const SymbolMeasure&) {
    if (kind != SymbolKind::E) {
        return std::nullopt;
    }
    return RuleWarning{"ITF-16 は 2010 年から日本では使えない（GS1 Japan）",
                       "ITF-16 is no longer accepted in Japan since 2010 (GS1 Japan)"};
}

struct UseRule {
    bool jan;  // the rule binds the JAN kinds, else the ITF kinds
    Check check;
};

// Every rule of every use, in the order the status line names them.
constexpr UseRule kUseRules[] = {
    {true, JanMagnification},  {true, JanBarHeight},  {false, Itf16Withdrawn}, {false, ItfModule},
    {false, ItfJapaneseWidth}, {false, ItfBarHeight}, {false, ItfBearers},
};

}  // namespace

SymbolMeasure MeasureSymbol(const SymbolOptions& options, const SymbolPicture& picture,
                            const ReferenceDevice& device) {
    return {kUnitsPerModule * PaperUnitX(picture, device),
            kUnitsPerModule * options.Bh * PaperUnitY(picture, device)};
}

std::vector<RuleWarning> CheckUseRules(SymbolKind kind, const SymbolOptions& options,
                                       const SymbolMeasure& measure) {
    std::vector<RuleWarning> warnings;
    for (const UseRule& rule : kUseRules) {
        if (rule.jan != Kind(kind).isJan()) {
            continue;
        }
        if (auto warning = rule.check(kind, options, measure)) {
            warnings.push_back(std::move(*warning));
        }
    }
    return warnings;
}

std::string JoinWarnings(const std::vector<RuleWarning>& warnings, bool japanese) {
    std::string line;
    for (const RuleWarning& w : warnings) {
        line += (line.empty() ? "" : japanese ? "；" : "; ") + (japanese ? w.japanese : w.english);
    }
    return line;
}

}  // namespace zelba
