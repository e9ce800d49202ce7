#pragma once

#include <string>

#include "check/print_grade.h"

namespace zelba {

// A PNG file as a grey raster: colour turned to grey, transparency laid on white (libpng's
// simplified reader). The resolution its pHYs chunk states, in dots per inch, or 0.
struct GreyPicture {
    GreyRaster raster;
    double dotsPerInch = 0;
};

// Throws std::runtime_error naming the file and libpng's reason when it cannot be read.
GreyPicture ReadGreyPng(const std::string& path);

}  // namespace zelba
