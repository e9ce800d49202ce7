// The picture of the current code: drawn at 100 %, scaled by the kind's magnification,
// handed to the clipboard and shown in the preview.
#include "render/clipboard.h"
#include "render/publication_picture.h"
#include "render/qt_picture.h"
#include "render/symbol_preview.h"
#include "windows/Zelba02U.h"

namespace zelba {

void TForm1::RenderSymbol() {
    if (publicationOnView()) {
        renderPublication();
        return;
    }
    // The draw buttons set the pattern; every change of the entry empties it, so a
    // pattern that is there is the one of the code on view.
    if (BarPattern.empty() || Mode >= kAllKinds.size()) {
        return;
    }
    const SymbolKind kind = kindOnView();
    const SymbolPicture picture =
        hasAddOn() ? MakePublicationPicture(addOnPicture(), KindOptions(kind), SymbolTextColour())
                   : MakeSymbolPicture(kind, KindOptions(kind), BarPattern, CodeDigits,
                                       SymbolTextColour());
    // One raster serves the clipboard, the preview and the scan check.
    const Raster raster = RenderRaster(picture, picture.device);
    const QImage image = ToQImage(raster);
    PlaceOnClipboard(picture, image);
    Image1->setPicture(picture, image);
    keepDrawnPicture(kind, picture, raster);
    ++renderCount_;
    if (onRender) {
        onRender(picture);
    }
}

bool TForm1::hasAddOn() const {
    return kindOnView() == SymbolKind::J && !AddOn.empty();
}

PublicationPicture TForm1::addOnPicture() const {
    PublicationPicture picture;
    picture.codeDigits = CodeDigits;
    picture.addOn = AddOn;
    picture.addOnGap = Publications.jan13AddOnGap;
    return picture;
}

}  // namespace zelba
