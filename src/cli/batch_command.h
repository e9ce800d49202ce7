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
    std::array<SymbolOptions, 4> options;  // per kind, by ordinal
    unsigned jobs = 0;                     // threads making pictures; 0: one per core
    std::string reportPath;                // a CSV of every line's outcome; "": none
};

// Reads the words after "batch": [KIND] [-i FILE] -o DIR [--format FORMAT] [--rate N]
// [--set FIELD=VALUE]… [--jobs N] [--report FILE]. Without KIND each setting applies to the kinds
// that have its field. Anything wrong raises a UsageError.
BatchRequest ParseBatchArguments(std::span<const std::string_view> args);

// Writes one picture per line of the list into the folder; reports each refused line on
// stderr and a summary on stdout. Returns the exit status: 0 when every line was
// written, 1 otherwise. With a report path, every line's outcome goes into that CSV file
// as well (see ReportHeader in batch_command.cpp), written whole once the run ends. An interruption
// or termination signal stops the run with only whole files written and ends the program by that
// signal.
int RunBatch(const BatchRequest& request);

}  // namespace zelba::cli
