// The picture of the current code, a kind's or a magazine's or book's: drawn at 100 %,
// scaled by the page's magnification, handed to the clipboard and shown in the preview.
#include "encoding/code_digits.h"
#include "picture/print_geometry.h"
#include "render/publication_picture.h"
#include "render_qt/clipboard.h"
#include "render_qt/qt_picture.h"
#include "render_qt/symbol_preview.h"
#include "windows/Zelba02U.h"
#include "windows/status_line.h"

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
    return SymbolsOf(kindOnView()).takesAddOn() && !AddOn.empty();
}

PublicationPicture TForm1::addOnPicture() const {
    PublicationPicture picture;
    picture.codeDigits = CodeDigits;
    picture.addOn = AddOn;
    picture.addOnGap = Publications.jan13AddOnGap;
    return picture;
}

void TForm1::renderPublication() {
    if (!DrawnPublication) {
        return;
    }
    const PublicationOptions& options = Publications.of(*publicationOnView());
    PublicationPicture publication = *DrawnPublication;
    // The page's one distance is its tiers' gap when it stacks symbols, else its add-on's.
    if (SymbolsOf(publication.form).stacked()) {
        publication.tierGap = options.gap;
    } else {
        publication.addOnGap = options.gap;
    }
    SymbolOptions symbol = options.symbol;
    // The symbols are JAN-13s, printed as the JAN-13 page's print options say: its bar
    // width reduction, printer resolution and quiet-zone marks.
    const SymbolOptions& jan13 = KindOptions(SymbolKind::J);
    symbol.Bwr = jan13.Bwr;
    symbol.Dpi = jan13.Dpi;
    symbol.Marks = jan13.Marks;
    // At this page's own magnification the reduction may take more than half a module:
    // the symbols are then drawn without it, and the status line says so.
    std::string reductionDropped;
    if (const auto excess = FindExcessReduction(SymbolKind::J, symbol)) {
        reductionDropped = ExcessReductionMessage(*excess) + "（縮小なしで描きました）";
        symbol.Bwr = 0;
    }
    if (symbol.Char) {
        // "文字なし" leaves no text at all: the JAN-13's digits go with the code lines, and
        // the bars, with no digits to stand beside, end on one line.
        symbol.RBtn = false;
    }
    const SymbolPicture picture = MakePublicationPicture(publication, symbol, SymbolTextColour());
    const Raster raster = RenderRaster(picture, picture.device);
    const QImage image = ToQImage(raster);
    PlaceOnClipboard(picture, image);
    Image1->setPicture(picture, image);
    // Named as batch names such files: the upper symbol's digits, a magazine's add-on after
    // a hyphen.
    const std::string upper = SymbolDigits(SymbolKind::J, publication.codeDigits);
    Files->keep(picture, QString::fromStdString(
                             publication.addOn.empty() ? upper : upper + "-" + publication.addOn));
    if (picture.outputWidth <= 0 || picture.outputHeight <= 0) {
        Status->clear();
    } else {
        Status->showPublication(publication, symbol, picture, raster, reductionDropped);
    }
    ++renderCount_;
    if (onRender) {
        onRender(picture);
    }
}

}  // namespace zelba
