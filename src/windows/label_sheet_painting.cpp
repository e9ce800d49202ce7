// A label sheet painted through Qt: the preview and the print.
#include "windows/label_sheet_painting.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>

#include "base/platform_error.h"
#include "labels/label_font.h"
#include "render_qt/qt_picture.h"

namespace zelba {

namespace {

// Glyph outlines come at this many units an em (labels/label_font.h).
constexpr double kGlyphEm = 1000;

// Maps the picture's own units onto the symbol's box on the label: a picture 100 units wide in a
// 30 mm box is scaled by 0.3. Width and height are scaled separately. The size check keeps an
// empty picture from dividing by zero.
void PaintSymbol(QPainter& painter, const LabelArt& art) {
    const SymbolPicture& picture = art.picture;
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    painter.save();
    // Moved before scaling, so the symbol's left and top are still in millimetres.
    painter.translate(art.symbolLeft, art.symbolTop);
    painter.scale(art.symbolWidth / picture.width, art.symbolHeight / picture.height);
    PaintPictureInUnits(painter, picture);
    painter.restore();
}

void PaintLines(QPainter& painter, const LabelArt& art) {
    const LabelFont& font = LabelTextFont();
    for (const PlacedLine& line : art.lines) {
        for (std::size_t i = 0; i < line.glyphs.size(); ++i) {
            // Saved and restored for each glyph, or the moves and scales would pile up along the
            // line. An em of 3 mm gives a scale of 0.003, so 500 outline units come out 1.5 mm
            // wide.
            painter.save();
            painter.translate(line.x[i], line.baseline);
            painter.scale(line.em / kGlyphEm, line.em / kGlyphEm);
            painter.fillPath(ToPainterPath(font.Outline(line.glyphs[i])), Qt::black);
            painter.restore();
        }
    }
}

}  // namespace

void PaintSheetLabels(QPainter& painter, const std::vector<SheetLabel>& labels, double offsetX,
                      double offsetY) {
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const SheetLabel& label : labels) {
        painter.save();
        // The offset is in millimetres like the place: a label at 10, 20 with an offset of 0.5, -1
        // has its corner at 10.5, 19, which is right and up.
        painter.translate(label.place.place.left + offsetX, label.place.place.top + offsetY);
        PaintSymbol(painter, *label.art);
        PaintLines(painter, *label.art);
        painter.restore();
    }
    painter.restore();
}

void PaintSheetOutlines(QPainter& painter, const LabelTemplate& sheet) {
    painter.save();
    painter.setPen(Qt::NoPen);
    // Covers the whole paper in white, so the outlines must be painted before the labels.
    painter.fillRect(QRectF(0, 0, sheet.paperWidth, sheet.paperHeight), Qt::white);
    QPen die(QColor(0x80, 0x80, 0x80));
    // A cosmetic pen keeps its width in pixels. Without it the line would scale with the sheet and
    // be 1 mm thick.
    die.setCosmetic(true);
    painter.setPen(die);
    painter.setBrush(Qt::NoBrush);
    for (const LabelPlace& place : LabelPlaces(sheet, LabelOrder::Across)) {
        painter.drawRoundedRect(QRectF(place.left, place.top, sheet.labelWidth, sheet.labelHeight),
                                sheet.round, sheet.round);
    }
    painter.restore();
}

void PreparePrinterForSheet(QPrinter& printer, const LabelTemplate& sheet) {
    // ExactMatch keeps the template's size as given, where a fuzzy match could swap in a standard
    // size close to it.
    const QPageSize paper(QSizeF(sheet.paperWidth, sheet.paperHeight), QPageSize::Millimeter,
                          QString(), QPageSize::ExactMatch);
    printer.setPageLayout(
        QPageLayout(paper, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    printer.setFullPage(true);
}

int PrintSheets(QPrinter& printer, SheetFill& fill, double offsetX, double offsetY) {
    QPainter painter;
    int printed = 0;
    while (const std::optional<FilledSheet> sheet = fill.next()) {
        // The painter begins with the first sheet that exists, so an empty run starts no print job
        // and returns 0. New pages come only between sheets, which leaves no blank one at the end.
        if (printed == 0) {
            if (!painter.begin(&printer)) {
                throw PlatformError("印刷を開始できません");
            }
            // Millimetres from the paper's corner: the page is full, its origin the corner.
            painter.scale(painter.device()->logicalDpiX() / 25.4,
                          painter.device()->logicalDpiY() / 25.4);
        } else {
            printer.newPage();
        }
        PaintSheetLabels(painter, sheet->labels, offsetX, offsetY);
        ++printed;
    }
    if (printed > 0) {
        painter.end();
    }
    return printed;
}

}  // namespace zelba
