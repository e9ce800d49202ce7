/*
 * Computes label corners from a sheet's grids, as a whole list or for one number. Both functions
 * go layout after layout and use the same order inside each, so a number finds the same label
 * either way; a change to the order must be made in both.
 */
#include "sheets/label_places.h"

namespace zelba {

namespace {

LabelPlace PlaceIn(const LabelLayout& layout, int column, int row) {
    return {layout.left + column * layout.stepAcross, layout.top + row * layout.stepDown};
}

}  // namespace

std::vector<LabelPlace> LabelPlaces(const LabelTemplate& sheet, LabelOrder order) {
    std::vector<LabelPlace> places;
    places.reserve(std::size_t(sheet.LabelCount()));
    for (const LabelLayout& layout : sheet.layouts) {
        if (order == LabelOrder::Across) {
            for (int row = 0; row < layout.down; ++row)
                for (int column = 0; column < layout.across; ++column)
                    places.push_back(PlaceIn(layout, column, row));
        } else {
            for (int column = 0; column < layout.across; ++column)
                for (int row = 0; row < layout.down; ++row)
                    places.push_back(PlaceIn(layout, column, row));
        }
    }
    return places;
}

std::optional<LabelPlace> LabelPlaceOf(const LabelTemplate& sheet, LabelOrder order, int number) {
    for (const LabelLayout& layout : sheet.layouts) {
        const int inLayout = layout.across * layout.down;
        // Past this test the layout holds at least one label, so the divisions below never divide
        // by zero.
        if (number >= 1 && number <= inLayout) {
            const int index = number - 1;
            // With 3 across and 4 down, label 5 has index 4: column 1, row 1 going across, but
            // column 1, row 0 going down.
            if (order == LabelOrder::Across)
                return PlaceIn(layout, index % layout.across, index / layout.across);
            return PlaceIn(layout, index / layout.down, index % layout.down);
        }
        number -= inLayout;
    }
    return std::nullopt;
}

}  // namespace zelba
