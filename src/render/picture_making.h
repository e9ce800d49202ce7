#pragma once

#include <string_view>

#include "picture/picture.h"

namespace zelba {

// Lays the symbol out at 100 % into a base picture of PictureWidth × PictureHeight
// drawing units and sizes the output picture by the options' CopyRate. The text is
// measured in the symbol text font (SymbolTextMetrics) and takes textColour. A picture too
// large to create raises a PlatformError; a rate that leaves nothing gives an output
// picture of zero width or height. Safe on any thread.
SymbolPicture MakeSymbolPicture(SymbolKind kind, const SymbolOptions& options,
                                std::string_view pattern, std::string_view codeDigits,
                                Colour textColour = kBlack);

}  // namespace zelba
