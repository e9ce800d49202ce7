/*
 * Turns a template's blocks of labels into one list of places and hands them out label by label,
 * sheet after sheet. SheetPlaces numbers the places in template order, finds each one's row and
 * column over the whole sheet, and then sorts if the run goes down the columns. SheetCursor walks
 * that list and starts it again for each new sheet.
 */
#include "sheet_layout.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace zelba {

namespace {

// Two lefts or tops closer than this are one column or row: the templates give their
// lengths to a hundredth of a millimetre.
constexpr double kSameLine = 0.005;

int IndexOf(const std::vector<double>& lines, double value) {
    const auto at = std::lower_bound(lines.begin(), lines.end(), value - kSameLine);
    return int(at - lines.begin()) + 1;
}

// Each value is compared with the last line kept, so the smallest of a close group stands for it.
std::vector<double> DistinctLines(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::vector<double> lines;
    for (double v : values) {
        if (lines.empty() || v - lines.back() > kSameLine)
            lines.push_back(v);
    }
    return lines;
}

}  // namespace

std::vector<NumberedPlace> SheetPlaces(const LabelTemplate& sheet, LabelOrder order) {
    std::vector<NumberedPlace> places;
    for (const LabelLayout& layout : sheet.layouts) {
        for (int y = 0; y < layout.down; ++y) {
            for (int x = 0; x < layout.across; ++x) {
                NumberedPlace numbered;
                numbered.place = {layout.left + x * layout.stepAcross,
                                  layout.top + y * layout.stepDown};
                // Numbered before any sorting, so the number keeps to the template's order even
                // when the run goes down.
                numbered.number = int(places.size()) + 1;
                places.push_back(numbered);
            }
        }
    }
    std::vector<double> lefts, tops;
    for (const NumberedPlace& p : places) {
        lefts.push_back(p.place.left);
        tops.push_back(p.place.top);
    }
    const std::vector<double> columns = DistinctLines(lefts), rows = DistinctLines(tops);
    for (NumberedPlace& p : places) {
        p.row = IndexOf(rows, p.place.top);
        p.column = IndexOf(columns, p.place.left);
    }
    // Two rows of two labels come out as numbers 1, 3, 2, 4.
    if (order == LabelOrder::Down) {
        std::stable_sort(places.begin(), places.end(),
                         [](const NumberedPlace& a, const NumberedPlace& b) {
                             return a.column != b.column ? a.column < b.column : a.row < b.row;
                         });
    }
    return places;
}

SheetCursor::SheetCursor(const LabelTemplate& sheet, const SheetPlan& plan)
    : places_(SheetPlaces(sheet, plan.order)) {
    // A start past the sheet wraps round: 45 on a sheet of 44 is the first label.
    if (!places_.empty())
        next_ = std::size_t(std::max(1, plan.start) - 1) % places_.size();
}

SheetCursor::Position SheetCursor::Next() {
    if (places_.empty())
        return {};
    // The sheet number moves on when a further label is asked for, not when the sheet fills. The
    // pointer returned stays good while the cursor lives.
    if (next_ == places_.size()) {
        next_ = 0;
        ++sheet_;
    }
    return {sheet_, &places_[next_++]};
}

}  // namespace zelba
