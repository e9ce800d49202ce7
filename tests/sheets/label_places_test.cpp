/*
 * Checks how label numbers turn into positions on a sheet. One template with two layouts serves
 * the tests: numbers start at 1, run through the first layout and go on into the second, and the
 * single lookup must agree with the full list.
 */
#include <gtest/gtest.h>

#include "sheets/label_places.h"

namespace zelba {
namespace {

// A sheet of 3 across and 2 down at 10 mm, pitch 50 × 30 mm, and a second layout of 2
// across below it, made directly as a template file would give it.
LabelTemplate TwoLayouts() {
    LabelTemplate sheet;
    sheet.paperWidth = 210;
    sheet.paperHeight = 297;
    sheet.labelWidth = 40;
    sheet.labelHeight = 20;
    // Each layout is across, down, left, top, step across, step down. The second has one row, so
    // its step down of 0 is never used.
    sheet.layouts = {{3, 2, 10, 10, 50, 30}, {2, 1, 15, 200, 60, 0}};
    return sheet;
}

TEST(LabelPlaces, CountsTheLabelsOfEveryLayout) {
    EXPECT_EQ(TwoLayouts().LabelCount(), 8);
}

TEST(LabelPlaces, NumbersLabelsAcrossOrDownLayoutAfterLayout) {
    struct Case {
        LabelOrder order;
        int number;
        double left, top;
    };
    // Across 6 is the third label of the second row: left 10 + 2 × 50 = 110, top 10 + 30 = 40.
    // Down 3 starts the second column, as a column holds two: left 60, top 10.
    const Case cases[] = {
        {LabelOrder::Across, 1, 10, 10},  {LabelOrder::Across, 2, 60, 10},
        {LabelOrder::Across, 3, 110, 10}, {LabelOrder::Across, 4, 10, 40},
        {LabelOrder::Across, 6, 110, 40}, {LabelOrder::Across, 7, 15, 200},
        {LabelOrder::Across, 8, 75, 200}, {LabelOrder::Down, 1, 10, 10},
        {LabelOrder::Down, 2, 10, 40},    {LabelOrder::Down, 3, 60, 10},
        {LabelOrder::Down, 6, 110, 40},   {LabelOrder::Down, 7, 15, 200},
        {LabelOrder::Down, 8, 75, 200},
    };
    const LabelTemplate sheet = TwoLayouts();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.order == LabelOrder::Across ? "across " : "down ") << c.number);
        const auto place = LabelPlaceOf(sheet, c.order, c.number);
        ASSERT_TRUE(place.has_value());
        EXPECT_DOUBLE_EQ(place->left, c.left);
        EXPECT_DOUBLE_EQ(place->top, c.top);
        const std::vector<LabelPlace> all = LabelPlaces(sheet, c.order);
        ASSERT_EQ(all.size(), 8u);
        EXPECT_DOUBLE_EQ(all[std::size_t(c.number - 1)].left, c.left);
        EXPECT_DOUBLE_EQ(all[std::size_t(c.number - 1)].top, c.top);
    }
}

TEST(LabelPlaces, HasNoLabelBeforeTheFirstOrAfterTheLast) {
    const LabelTemplate sheet = TwoLayouts();
    // 0 and 9 lie just outside the range 1 to 8.
    for (int number : {0, -1, 9, 1000}) {
        EXPECT_FALSE(LabelPlaceOf(sheet, LabelOrder::Across, number).has_value()) << number;
        EXPECT_FALSE(LabelPlaceOf(sheet, LabelOrder::Down, number).has_value()) << number;
    }
    EXPECT_TRUE(LabelPlaces(LabelTemplate{}, LabelOrder::Across).empty());
}

}  // namespace
}  // namespace zelba
