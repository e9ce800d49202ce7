#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/draw_command.h"

namespace zelba::cli {

// Everything `batch` needs, checked.
struct BatchRequest {
    std::optional<SymbolKind> kind;  // the kind of lines that hold digits alone
    std::string inputPath = "-";     // "-": standard input
    std::string outputDirectory;
    PictureFormat format = PictureFormat::Svg;
    TextForm textForm = TextForm::Font;    // how the SVGs write their texts
    std::array<SymbolOptions, 4> options;  // per kind, by ordinal
    // The JAN-13's options for the magazine and book lines, set in each page's own ranges
    // (a magazine's right margin from 5), by PublicationPage.
    std::array<SymbolOptions, 2> pageOptions;
    unsigned jobs = 0;       // threads making pictures; 0: one per core
    std::string reportPath;  // a CSV of every line's outcome; "": none
};

// Reads the words after "batch": [KIND] [-i FILE] -o DIR [--format FORMAT] [--text FORM]
// [--rate N] [--set FIELD=VALUE]… [--jobs N] [--report FILE]. Without KIND each setting
// applies to the kinds and pages that have its field. Anything wrong raises a UsageError.
BatchRequest ParseBatchArguments(std::span<const std::string_view> args);

}  // namespace zelba::cli
