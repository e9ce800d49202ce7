#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zelba::cli {

// What `grade` needs: the PNG to grade, the resolution to give the module in millimetres
// (0: the file's own, if it states one) and whether to answer in JSON.
struct GradeRequest {
    std::string path;
    int dotsPerInch = 0;
    bool json = false;
};

// Reads the words after "grade": FILE [--dpi N] [--json]; anything wrong raises a UsageError.
GradeRequest ParseGradeArguments(std::span<const std::string_view> args);

// Grades the picture and prints one line per parameter (its worst value over the scan
// lines and its lowest grade), then the symbol's grade, or the same as JSON, into out. Returns 0
// when a symbol was graded, 1 when none was found (a line on stderr says so).
int RunGrade(const GradeRequest& request, std::string& out);

}  // namespace zelba::cli
