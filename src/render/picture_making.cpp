#include "render/picture_making.h"

#include "font/symbol_font.h"
#include "picture/print_geometry.h"

namespace zelba {

SymbolPicture MakeSymbolPicture(SymbolKind kind, const SymbolOptions& options,
                                std::string_view pattern, std::string_view codeDigits,
                                Colour textColour) {
    SymbolPicture picture;
    const PrintGeometry geometry = SizePicture(picture, kind, options, PictureWidth(kind, options),
                                               PictureHeight(kind, options));
    // The background, every bar, the guard extensions and the texts, without regrowing.
    picture.primitives.reserve(std::size_t(Kind(kind).barCount) + 16);
    RecordingSurface surface(picture, SymbolTextMetrics(), textColour);
    if (geometry.Plain()) {
        DrawSymbol(surface, kind, options, pattern, codeDigits);
    } else {
        PrintSurface print(surface, geometry);
        DrawSymbol(print, kind, options, pattern, codeDigits);
    }
    return picture;
}

}  // namespace zelba
