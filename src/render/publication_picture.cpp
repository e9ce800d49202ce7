#include "render/publication_picture.h"

#include "font/symbol_font.h"
#include "picture/print_geometry.h"

namespace zelba {

SymbolPicture MakePublicationPicture(const PublicationPicture& publication,
                                     const SymbolOptions& options, Colour textColour) {
    SymbolPicture picture;
    const PrintGeometry geometry =
        SizePicture(picture, SymbolKind::J, options, PublicationWidth(publication, options),
                    PublicationHeight(publication, options));
    RecordingSurface surface(picture, SymbolTextMetrics(), textColour);
    if (geometry.Plain()) {
        DrawPublication(surface, publication, options);
    } else {
        PrintSurface print(surface, geometry);
        DrawPublication(print, publication, options);
    }
    return picture;
}

}  // namespace zelba
