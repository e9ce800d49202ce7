#pragma once

#include <cstddef>
#include <vector>

#include "sheets/label_places.h"
#include "sheets/label_template.h"

namespace zelba {

// How a run fills its sheets: from which label of the first sheet (1 is the first, in
// the run's order), in which order, how many labels each row fills, and how far the
// printer's feed is to be made up for (millimetres, right and down).
struct SheetPlan {
    int start = 1;
    LabelOrder order = LabelOrder::Across;
    int copies = 1;
    double offsetX = 0, offsetY = 0;
};

// One label's place with what the report names it by: its row and column on the sheet
// and its number in the template's own order (across, from 1).
struct NumberedPlace {
    LabelPlace place;
    int row = 0, column = 0;
    int number = 0;
};

// Every label of a sheet in the order the run fills them: across the rows (the template's
// order) or down the columns. Rows and columns count the distinct tops and lefts.
std::vector<NumberedPlace> SheetPlaces(const LabelTemplate& sheet, LabelOrder order);

// Where the run's labels go, one after the other: the first at the plan's start.
class SheetCursor {
  public:
    SheetCursor(const LabelTemplate& sheet, const SheetPlan& plan);
    const std::vector<NumberedPlace>& Places() const { return places_; }
    // The sheet (from 1) and place of the next label, moving on past it.
    struct Position {
        int sheet = 0;
        const NumberedPlace* place = nullptr;
    };
    Position Next();

  private:
    std::vector<NumberedPlace> places_;
    std::size_t next_ = 0;
    int sheet_ = 1;
};

}  // namespace zelba
