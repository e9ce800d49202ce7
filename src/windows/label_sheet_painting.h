#pragma once

#include <vector>

#include "sheets/label_template.h"
#include "windows/label_sheet_fill.h"

class QPainter;
class QPrinter;

namespace zelba {

// Paints a sheet's labels on a painter whose units are millimetres from the paper's
// top-left corner, as the templates measure: each symbol's fills and digits and each text
// line's glyphs as filled outlines at the places the PDF gives them, moved by the offset.
void PaintSheetLabels(QPainter& painter, const std::vector<SheetLabel>& labels, double offsetX,
                      double offsetY);

// The paper and each label's outline (its die-cut, rounded as the template says), for the
// preview: the printed sheet has neither.
void PaintSheetOutlines(QPainter& painter, const LabelTemplate& sheet);

// A printer made ready for the sheet: the page the sheet's paper size, whole (no margins,
// the origin at the paper's corner), portrait.
void PreparePrinterForSheet(QPrinter& printer, const LabelTemplate& sheet);

// Prints every sheet of the run, one page each, at the template's geometry with no
// scaling; returns the sheets printed. A printer that cannot start raises a PlatformError.
int PrintSheets(QPrinter& printer, SheetFill& fill, double offsetX, double offsetY);

}  // namespace zelba
