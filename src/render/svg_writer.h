#pragma once

#include <string>

#include "picture/picture.h"

namespace zelba {

// The output picture as an SVG document: the base picture's drawing units as its
// viewBox, stretched (not letterboxed) to the output size in pixels.
std::string SvgDocument(const SymbolPicture& picture);

}  // namespace zelba
