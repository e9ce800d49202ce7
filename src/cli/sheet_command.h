#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/sheet_arguments.h"
#include "labels/sheet_run.h"
#include "sheets/label_template.h"
#include "sheets/template_catalogue.h"

namespace zelba::cli {

// Where `sheet` takes its templates and its rows from (sheet_sources.cpp): glabels', ours
// and the user's templates, read once in a run.
const TemplateCatalogue& SheetTemplates();
// The template named "maker:part" or by its part alone, in any case; nothing when none is.
std::optional<LabelTemplate> FindSheetTemplate(std::string_view id);
// The rows of the request's list, read as it asks; a list that cannot be opened raises a
// UsageError.
ProductRowSource OpenProductRows(const SheetRequest& request);
// Whether the request's rows bring texts: each row's own columns after the code do, and a
// --columns mapping brings the text columns it names (none for "code=JAN" alone).
bool RowsBringTexts(const SheetRequest& request);

// sheet --templates [FILTER]: one line per template the filter matches (a maker, a
// "maker:part", a label size "40x20", or words of the description, in any case): its id,
// the label's size, its count and the paper.
int ListSheetTemplates(const TemplateCatalogue& templates, std::string_view filter,
                       std::string& out);

// The run on a template from a row source: each refused row and each warning on stderr as
// LIST:LINE: message, the PDF (and report) written, one summary line on out. Exit status 0
// when every row printed, 1 when a row was refused or a file not written. A label that
// prints text lines without their face (IPA Gothic) loaded is a UsageError, before any file
// is made.
int RunSheet(const SheetRequest& request, const LabelTemplate& sheet, const ProductRowSource& rows,
             std::string& out);

// The whole command: the template looked up (an unknown one is a UsageError), then RunSheet.
int RunSheetCommand(const SheetRequest& request, std::string& out);

}  // namespace zelba::cli
