#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "labels/label_design.h"
#include "labels/sheet_layout.h"

namespace zelba::cli {

// Everything `sheet` needs, checked: the template, the list and how it is read, the
// label's design, how the sheets are filled, and the PDF and report.
struct SheetRequest {
    // sheet --templates [FILTER]: list the templates instead.
    bool listTemplates = false;
    std::string filter;

    std::string templateId;
    std::string inputPath;
    std::string outputPath;
    std::string reportPath;
    std::string encoding;  // "utf-8", "cp932", or "" to tell by the bytes
    std::string columns;   // the column mapping as given, "" for the default
    LabelDesign design;
    SheetPlan plan;
};

// Reads the words after "sheet": --templates [FILTER], or --template ID -i LIST -o FILE.pdf
// [--start N] [--offset X,Y] [--order across|down] [--copies N] [--encoding utf-8|cp932]
// [--columns …] [--report FILE.csv] [--kind KIND] [--line PT[,ALIGN][,above|below]]…
// [--price-line N] [--price yen|en] [--rate …] [--set …] and the print options, as draw
// takes them. Anything wrong raises a UsageError.
SheetRequest ParseSheetArguments(std::span<const std::string_view> args);

// The first label's number on the template's sheet is checked once the template is
// known: a start beyond its labels raises a UsageError.
void CheckStart(const SheetPlan& plan, int labelsOnSheet);

}  // namespace zelba::cli
