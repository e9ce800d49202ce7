#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <variant>

#include "base/language.h"
#include "labels/label_design.h"
#include "labels/sheet_layout.h"
#include "lists/product_row.h"
#include "sheets/label_template.h"

namespace zelba {

// Everything a run of labels needs: the sheet, the label's design, how the sheets are
// filled, the PDF's path and the report's ("" for none).
struct SheetRunRequest {
    LabelTemplate sheet;
    LabelDesign design;
    SheetPlan plan;
    std::string outputPath;
    std::string reportPath;
    Language language = Language::English;
};

// The rows of a list, one at a time: false at the end. A row that could not be read comes
// as its error, and the run goes on.
using ProductRowSource = std::function<bool(std::variant<ProductRow, ProductRowError>& next)>;

// What a message of the run is about: the row's line and the text.
using RunMessage = std::function<void(std::size_t line, const std::string& message)>;

struct SheetRunResult {
    std::size_t rowsPrinted = 0;
    std::size_t rowsRefused = 0;
    std::size_t labels = 0;
    int sheets = 0;
    std::size_t labelsNotRead = 0;  // read back as something else or nothing
};

// Lays every row out on its labels, sheet after sheet, reads each label back and grades
// it, and writes the PDF (and the report) whole once the last row is done. A refused row
// and a row's warnings are told through message; the other rows print. Raises
// FileWriteError when the PDF or the report cannot be written (neither is then in place),
// and a PlatformError saying TextFaceRefusal's message, before any file is made, when the
// design has text lines and their face cannot be loaded.
SheetRunResult RunSheets(const SheetRunRequest& request, const ProductRowSource& rows,
                         const RunMessage& message);

}  // namespace zelba
