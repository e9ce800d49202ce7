#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "labels/label_design.h"
#include "labels/sheet_layout.h"
#include "windows/label_list_panel.h"

namespace zelba {

// One label of a sheet as the window shows and prints it: its place and its art (the
// copies of a row share one).
struct SheetLabel {
    NumberedPlace place;
    std::shared_ptr<const LabelArt> art;
};

struct FilledSheet {
    int number = 0;  // from 1
    std::vector<SheetLabel> labels;
};

// The sheets of a run, one at a time, filled as the PDF of zelba-cli sheet fills them: each
// row laid out once (LayOutLabel), its copies (the row's times the run's) on the next
// labels from the plan's start, across the sheets. A row the list or the layout refuses is
// kept with its line and message, and the labels it would have filled are counted.
class SheetFill {
  public:
    SheetFill(const LabelTemplate& sheet, const LabelDesign& design, const SheetPlan& plan,
              LabelRowSource rows);

    // The next sheet with at least one label, or nothing once the rows are done. Raises a
    // PlatformError when the list cannot be read on.
    std::optional<FilledSheet> next();

    const std::vector<ProductRowError>& refused() const { return refused_; }
    // The rows printed with a line shrunk or cut to fit, each with its layout's warnings.
    const std::vector<ProductRowError>& warnings() const { return warnings_; }
    std::size_t labelsSkipped() const { return labelsSkipped_; }
    std::size_t rowsPrinted() const { return rowsPrinted_; }

  private:
    bool takeRow();

    LabelTemplate sheet_;
    LabelDesign design_;
    SheetPlan plan_;
    LabelRowSource rows_;
    SheetCursor cursor_;
    std::vector<ProductRowError> refused_, warnings_;
    std::size_t labelsSkipped_ = 0, rowsPrinted_ = 0;
    // The row under way and the copies of it still to place.
    std::shared_ptr<const LabelArt> art_;
    int copiesLeft_ = 0;
    // A label taken that belongs to the next sheet.
    std::optional<std::pair<int, SheetLabel>> pending_;
    bool ended_ = false;
};

// A run counted to its end without a sheet kept: what the dialog says before printing.
struct SheetCount {
    int sheets = 0;
    std::size_t labels = 0;
    std::size_t rowsPrinted = 0;
    std::vector<ProductRowError> refused;
    std::size_t labelsSkipped = 0;
    std::vector<ProductRowError> warnings;
};
SheetCount CountSheets(const LabelTemplate& sheet, const LabelDesign& design, const SheetPlan& plan,
                       LabelRowSource rows);

// The one sheet (from 1) of a run, or nothing when the run has fewer.
std::optional<FilledSheet> SheetOfRun(const LabelTemplate& sheet, const LabelDesign& design,
                                      const SheetPlan& plan, LabelRowSource rows, int number);

}  // namespace zelba
