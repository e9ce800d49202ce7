#include "render/picture_making.h"

#include <string>

#include "base/platform_error.h"
#include "render/symbol_font.h"

namespace zelba {

namespace {

// Beyond this many pixels a side, no raster or painter coordinate is safe.
constexpr int kLargestOutputSide = 32767;

}  // namespace

SymbolPicture MakeSymbolPicture(SymbolKind kind, const SymbolOptions& options,
                                std::string_view pattern, std::string_view codeDigits,
                                Colour textColour) {
    SymbolPicture picture;
    picture.width = PictureWidth(kind, options);
    picture.height = PictureHeight(kind, options);
    const OutputSize output = ScaledSize(picture.width, picture.height, options.CopyRate);
    if (output.width > kLargestOutputSide || output.height > kLargestOutputSide) {
        throw PlatformError(
            FormatMessage("%s の大きさのピクチャは作成できません",
                          std::to_string(output.width) + " × " + std::to_string(output.height)));
    }
    picture.outputWidth = output.width;
    picture.outputHeight = output.height;
    // The background, every bar, the guard extensions and the texts, without regrowing.
    picture.primitives.reserve(std::size_t(Kind(kind).barCount) + 16);
    RecordingSurface surface(picture, SymbolTextMetrics(), textColour);
    DrawSymbol(surface, kind, options, pattern, codeDigits);
    return picture;
}

}  // namespace zelba
