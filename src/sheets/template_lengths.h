#pragma once

#include <optional>
#include <string_view>

namespace zelba {

// A length as glabels' template files write it, in millimetres: a number and one of the
// units "mm", "cm", "in", "pt" or "pc" (a pica, 12 points); a number without a unit is in
// points. Nothing for anything else (no number, another unit, not finite).
std::optional<double> TemplateLength(std::string_view text);

// A whole number of a template file (a layout's nx and ny), or nothing.
std::optional<int> TemplateCount(std::string_view text);

struct PaperSize {
    double width = 0, height = 0;  // millimetres
};

// The size of a paper that glabels' templates name (size="A4", "US-Letter"...), or nothing
// for a name it does not know. "Other" is no paper: its template gives the size.
std::optional<PaperSize> NamedPaperSize(std::string_view name);

}  // namespace zelba
