#pragma once

#include <string_view>

namespace zelba {

// The drawing unit that the encoders' element widths, the layout and the recorded picture
// count in: one module is 2 units, so that ITF's wide element of 2.5 modules is a whole 5.
inline constexpr int kUnitsPerModule = 2;

// The modules of elements given as widths in drawing units ("224": 1 + 1 + 2 modules).
constexpr int ModulesOfWidths(std::string_view widths) {
    int units = 0;
    for (char width : widths) {
        units += width - '0';
    }
    return units / kUnitsPerModule;
}

}  // namespace zelba
