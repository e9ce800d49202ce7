#include "sheets/template_checks.h"

#include <algorithm>
#include <cmath>

namespace zelba {

namespace {

// A sheet is at most a metre across (glabels' largest paper, A0, is 841 × 1189 mm).
constexpr double kLongestSide = 2000;
// Inch and point values rounded in a file put the last label a little past the edge.
constexpr double kRounding = 0.5;

bool Positive(double value) {
    return std::isfinite(value) && value > 0 && value <= kLongestSide;
}

bool NotNegative(double value) {
    return std::isfinite(value) && value >= 0 && value <= kLongestSide;
}

std::string LayoutFault(const LabelTemplate& sheet, const LabelLayout& layout, Language language) {
    if (layout.across < 1 || layout.down < 1 || layout.across > kMostLabelsOnASheet ||
        layout.down > kMostLabelsOnASheet)
        return Say(language, "a layout needs 1 to 10000 labels across and down",
                   "レイアウトの横と縦の枚数は 1～10000 です");
    if (!std::isfinite(layout.left) || !std::isfinite(layout.top) ||
        !NotNegative(layout.stepAcross) || !NotNegative(layout.stepDown))
        return Say(language, "a layout's position or pitch is out of range",
                   "レイアウトの位置か間隔が範囲外です");
    const double right = layout.left + (layout.across - 1) * layout.stepAcross + sheet.labelWidth;
    const double bottom = layout.top + (layout.down - 1) * layout.stepDown + sheet.labelHeight;
    if (layout.left < -kRounding || layout.top < -kRounding ||
        right > sheet.paperWidth + kRounding || bottom > sheet.paperHeight + kRounding)
        return Say(language, "the labels run off the paper", "ラベルが用紙からはみ出します");
    return {};
}

}  // namespace

std::string TemplateGeometryFault(const LabelTemplate& sheet, Language language) {
    if (!Positive(sheet.paperWidth) || !Positive(sheet.paperHeight))
        return Say(language, "the paper's size is not positive",
                   "用紙の大きさが正の値ではありません");
    if (!Positive(sheet.labelWidth) || !Positive(sheet.labelHeight))
        return Say(language, "the label's size is not positive",
                   "ラベルの大きさが正の値ではありません");
    if (!NotNegative(sheet.round) || !NotNegative(sheet.waste) || !NotNegative(sheet.margin))
        return Say(language, "a corner, waste or margin is negative",
                   "角の丸み・はみ出し・余白が負の値です");
    if (2 * sheet.margin >= std::min(sheet.labelWidth, sheet.labelHeight))
        return Say(language, "the margin leaves nothing of the label",
                   "余白がラベル全体を占めます");
    if (sheet.layouts.empty())
        return Say(language, "it has no layout", "レイアウトがありません");
    long long count = 0;
    for (const LabelLayout& layout : sheet.layouts) {
        if (std::string fault = LayoutFault(sheet, layout, language); !fault.empty())
            return fault;
        count += static_cast<long long>(layout.across) * layout.down;
    }
    if (count > kMostLabelsOnASheet)
        return Say(language, "more than 10000 labels on one sheet",
                   "1 枚のラベルが 10000 面を超えます");
    return {};
}

}  // namespace zelba
