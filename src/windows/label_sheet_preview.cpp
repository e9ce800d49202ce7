// The preview of one label sheet in the dialog.
#include "windows/label_sheet_preview.h"

#include <algorithm>

#include <QPainter>

#include "windows/label_sheet_painting.h"

namespace zelba {

namespace {

// Room around the paper, in pixels, for its edge to show.
constexpr int kBorder = 6;

}  // namespace

LabelSheetPreview::LabelSheetPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SheetPreview"));
    setMinimumSize(200, 280);
}

// Keeps its own copy of what it is given and asks for a repaint, which Qt does later from the
// event loop.
void LabelSheetPreview::showSheet(const std::optional<LabelTemplate>& sheet,
                                  std::optional<FilledSheet> labels, double offsetX,
                                  double offsetY) {
    sheet_ = sheet;
    labels_ = std::move(labels);
    offsetX_ = offsetX;
    offsetY_ = offsetY;
    update();
}

void LabelSheetPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xA0, 0xA0, 0xA0));
    if (!sheet_ || sheet_->paperWidth <= 0 || sheet_->paperHeight <= 0) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // Pixels to a millimetre, the smaller of the two fits so the whole paper shows. A 300 × 420
    // widget and 210 × 297 mm paper give 288 / 210 = 1.371 against 408 / 297 = 1.374, so the width
    // decides.
    const double scale = std::min((width() - 2 * kBorder) / sheet_->paperWidth,
                                  (height() - 2 * kBorder) / sheet_->paperHeight);
    // A widget no larger than its two borders leaves no room, and a negative scale would mirror
    // the sheet.
    if (scale <= 0) {
        return;
    }
    // Centres the paper in pixels, so it must come before the scale.
    painter.translate((width() - sheet_->paperWidth * scale) / 2,
                      (height() - sheet_->paperHeight * scale) / 2);
    painter.scale(scale, scale);
    PaintSheetOutlines(painter, *sheet_);
    if (labels_) {
        PaintSheetLabels(painter, labels_->labels, offsetX_, offsetY_);
    }
}

}  // namespace zelba
