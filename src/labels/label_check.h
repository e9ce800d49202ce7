#pragma once

#include <string>

#include "labels/label_design.h"

namespace zelba {

// What a label's symbol reads back as and grades, printed at a printer's resolution: its
// picture made into the printer's dots at the size it stands on the label, read back as
// the scan check reads a drawn picture and graded by ISO/IEC 15416.
struct LabelReading {
    bool checked = true;  // false when the reader could not be loaded
    bool readsBack = false;
    std::string decoded;
    bool graded = false;
    double grade = 0;
    char letter = 'F';
};

// The resolution the labels are read back at: an office printer's.
inline constexpr int kReadBackDotsPerInch = 600;

LabelReading ReadBackLabel(const LabelArt& art, int dotsPerInch = kReadBackDotsPerInch);

}  // namespace zelba
