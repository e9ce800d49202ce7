#include "render/publication_picture.h"

#include <string>

#include "base/platform_error.h"
#include "render/symbol_font.h"

namespace zelba {

namespace {

// Beyond this many pixels a side, no raster or painter coordinate is safe.
constexpr int kLargestOutputSide = 32767;

}  // namespace

SymbolPicture MakePublicationPicture(const PublicationPicture& publication,
                                     const SymbolOptions& options, Colour textColour) {
    SymbolPicture picture;
    picture.width = PublicationWidth(publication, options);
    picture.height = PublicationHeight(publication, options);
    const OutputSize output = ScaledSize(picture.width, picture.height, options.CopyRate);
    if (output.width > kLargestOutputSide || output.height > kLargestOutputSide) {
        throw PlatformError(
            FormatMessage("%s の大きさのピクチャは作成できません",
                          std::to_string(output.width) + " × " + std::to_string(output.height)));
    }
    picture.outputWidth = output.width;
    picture.outputHeight = output.height;
    RecordingSurface surface(picture, SymbolTextMetrics(), textColour);
    DrawPublication(surface, publication, options);
    return picture;
}

}  // namespace zelba
