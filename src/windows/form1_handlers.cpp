// The main window's handlers, each a line where a page does the work (kind_sheet,
// publication_sheet, window_pages, drawn_picture_files), and RenderSymbol: the picture of
// the current code, a kind's or a magazine's or book's, drawn at 100 %, scaled by the
// page's magnification, handed to the clipboard and shown in the preview.
#include <functional>
#include <optional>

#include "encoding/code_digits.h"
#include "picture/print_geometry.h"
#include "render/publication_picture.h"
#include "render_qt/clipboard.h"
#include "render_qt/qt_picture.h"
#include "render_qt/symbol_preview.h"
#include "windows/Zelba02U.h"
#include "windows/kind_sheet.h"
#include "windows/label_sheet_command.h"
#include "windows/publication_sheet.h"
#include "windows/status_line.h"
#include "windows/window_pages.h"

namespace zelba {

namespace {

// The JAN-13 page's code drawn with its add-on after it, when one was typed.
std::optional<PublicationPicture> AddOnPictureOf(const TForm1& form, SymbolKind kind) {
    if (!SymbolsOf(kind).takesAddOn() || form.AddOn.empty()) {
        return std::nullopt;
    }
    PublicationPicture picture;
    picture.codeDigits = form.CodeDigits;
    picture.addOn = form.AddOn;
    picture.addOnGap = form.Publications.jan13AddOnGap;
    return picture;
}

// A magazine's or book's symbols are JAN-13s, drawn with the page's own options and
// printed as the JAN-13 page's print options say: its bar width reduction, printer
// resolution and quiet-zone marks. At the page's own magnification the reduction may take
// more than half a module: the symbols are then drawn without it, and `reductionDropped`
// says so for the status line.
SymbolOptions PublicationSymbolOptions(const PublicationOptions& options,
                                       const SymbolOptions& jan13, std::string& reductionDropped) {
    SymbolOptions symbol = options.symbol;
    symbol.Bwr = jan13.Bwr;
    symbol.Dpi = jan13.Dpi;
    symbol.Marks = jan13.Marks;
    if (const auto excess = FindExcessReduction(SymbolKind::J, symbol)) {
        reductionDropped = ExcessReductionMessage(*excess) + "（縮小なしで描きました）";
        symbol.Bwr = 0;
    }
    if (symbol.Char) {
        // "文字なし" leaves no text at all: the JAN-13's digits go with the code lines, and
        // the bars, with no digits to stand beside, end on one line.
        symbol.RBtn = false;
    }
    return symbol;
}

// A picture made for the page on view: one raster serves the clipboard, the preview and
// the scan check; the name a save offers is the one batch gives such a file.
struct DrawnPicture {
    SymbolPicture picture;
    Raster raster;
    std::string fileName;
    std::function<void(StatusLine&, const SymbolPicture&, const Raster&)> showStatus;
};

// The kind on view's code, or nothing when none is drawn. The draw buttons set the
// pattern; every change of the entry empties it, so a pattern that is there is the one of
// the code on view.
std::optional<DrawnPicture> KindPictureOf(const TForm1& form) {
    if (form.BarPattern.empty() || form.Mode >= kAllKinds.size()) {
        return std::nullopt;
    }
    const SymbolKind kind = form.Pages->kindOnView();
    const SymbolOptions& options = form.Options[static_cast<std::size_t>(kind)];
    const std::optional<PublicationPicture> addOn = AddOnPictureOf(form, kind);
    DrawnPicture drawn;
    drawn.picture = addOn ? MakePublicationPicture(*addOn, options, SymbolTextColour())
                          : MakeSymbolPicture(kind, options, form.BarPattern, form.CodeDigits,
                                              SymbolTextColour());
    drawn.raster = RenderRaster(drawn.picture, drawn.picture.device);
    // With an add-on, the name carries it: 4901234567894-12.
    drawn.fileName =
        SymbolDigits(kind, form.CodeDigits) + (addOn ? "-" + form.AddOn : std::string());
    drawn.showStatus = [&form, kind, &options, addOn](
                           StatusLine& status, const SymbolPicture& picture, const Raster& raster) {
        status.showSymbol(kind, options, form.CodeDigits, addOn, picture, raster);
    };
    return drawn;
}

// The magazine's or book's code drawn last on its page, or nothing before its first draw.
std::optional<DrawnPicture> PublicationPictureOf(const TForm1& form, PublicationPage page) {
    if (!form.DrawnPublication) {
        return std::nullopt;
    }
    const PublicationOptions& options = form.Publications.of(page);
    PublicationPicture publication = *form.DrawnPublication;
    // The page's one distance is its tiers' gap when it stacks symbols, else its add-on's.
    if (SymbolsOf(page).stacked()) {
        publication.tierGap = options.gap;
    } else {
        publication.addOnGap = options.gap;
    }
    std::string reductionDropped;
    const SymbolOptions symbol = PublicationSymbolOptions(
        options, form.Options[static_cast<std::size_t>(SymbolKind::J)], reductionDropped);
    DrawnPicture drawn;
    drawn.picture = MakePublicationPicture(publication, symbol, SymbolTextColour());
    drawn.raster = RenderRaster(drawn.picture, drawn.picture.device);
    // The upper symbol's digits, a magazine's add-on after a hyphen.
    const std::string upper = SymbolDigits(SymbolKind::J, publication.codeDigits);
    drawn.fileName = publication.addOn.empty() ? upper : upper + "-" + publication.addOn;
    drawn.showStatus = [publication, symbol, reductionDropped](
                           StatusLine& status, const SymbolPicture& picture, const Raster& raster) {
        if (picture.outputWidth <= 0 || picture.outputHeight <= 0) {
            status.clear();
        } else {
            status.showPublication(publication, symbol, picture, raster, reductionDropped);
        }
    };
    return drawn;
}

}  // namespace

// --- code entry ----------------------------------------------------------------------------

void TForm1::CodeEditChange(SymbolKind kind, int field) {
    Pages->kind(kind).changeCode(field);
}

void TForm1::CodeEditPaste(SymbolKind kind, const QString& text) {
    Pages->kind(kind).pasteCode(text);
}

void TForm1::DrawButtonClick(SymbolKind kind) {
    Pages->kind(kind).draw();
}

void TForm1::ClearButtonClick(SymbolKind kind, int field) {
    Pages->kind(kind).clearEdit(field);
}

void TForm1::AllClearButtonClick(SymbolKind kind) {
    Pages->kind(kind).clearAll();
}

void TForm1::N4Click() {
    Pages->clearOnView();
}

// --- option controls -----------------------------------------------------------------------

void TForm1::ValueEditChange(SymbolKind kind, const OptionField& field, ValueEdit* edit) {
    Pages->kind(kind).changeValue(field, edit);
}

void TForm1::Radio1Click(SymbolKind kind) {
    Pages->kind(kind).chooseStandard();
}

void TForm1::Radio2Click(SymbolKind kind) {
    Pages->kind(kind).chooseAligned();
}

void TForm1::Check1Click(SymbolKind kind) {
    Pages->kind(kind).toggleCheck1();
}

void TForm1::Check2Click(SymbolKind kind) {
    Pages->kind(kind).toggleCheck2();
}

// --- page switching and conversions --------------------------------------------------------

bool TForm1::PageControl1Changing() {
    return Pages->leaveOnView(this);
}

void TForm1::PageControl1Change() {
    Pages->followControl();
}

void TForm1::KindMenuClick(SymbolKind target) {
    PageMenuClick(static_cast<int>(target));
}

void TForm1::PageMenuClick(int pageIndex) {
    Pages->switchTo(pageIndex, this);
}

void TForm1::ConversionClick(SymbolKind source, SymbolKind target) {
    Pages->carryCode(source, target, this);
}

void TForm1::ConversionMenuClick(SymbolKind target) {
    Pages->carryFromView(target, this);
}

// --- the picture as a file and on paper ----------------------------------------------------

void TForm1::Save1Click() {
    Files->save();
}

void TForm1::Print1Click() {
    Files->print();
}

void TForm1::Preview1Click() {
    Files->preview();
}

void TForm1::LabelSheet1Click() {
    OpenLabelSheetDialog(*this);
}

// --- the draw ------------------------------------------------------------------------------

void TForm1::RenderSymbol() {
    const auto page = Pages->publicationOnView();
    const std::optional<DrawnPicture> drawn =
        page ? PublicationPictureOf(*this, *page) : KindPictureOf(*this);
    if (!drawn) {
        return;
    }
    const QImage image = ToQImage(drawn->raster);
    PlaceOnClipboard(drawn->picture, image);
    Image1->setPicture(drawn->picture, image);
    Files->keep(drawn->picture, QString::fromStdString(drawn->fileName));
    drawn->showStatus(*Status, drawn->picture, drawn->raster);
    ++renderCount_;
}

void TForm1::clearPreview() {
    Image1->clearPicture();
    Files->clear();
    Status->clear();
}

}  // namespace zelba
