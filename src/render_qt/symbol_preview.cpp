/*
 * Keeps one ready-made image of the picture and paints it as it is. All scaling happens when a
 * picture is set, so a repaint only draws pixels, and the widget is fixed to the shown size at the
 * same time. A null image means there is nothing to draw.
 */
#include "render_qt/symbol_preview.h"

#include <cmath>

#include <QPainter>

#include "render_qt/qt_picture.h"

namespace zelba {

SymbolPreview::SymbolPreview(QWidget* parent) : QWidget(parent) {
    setFixedSize(0, 0);
}

void SymbolPreview::setPicture(const SymbolPicture& picture) {
    setPicture(picture, RenderImage(picture));
}

QSize SymbolPreview::ShownSize(const SymbolPicture& picture) {
    const ReferenceDevice screen;
    if (picture.device == screen) {
        return {picture.outputWidth, picture.outputHeight};
    }
    // Each axis has its own factor, as a device's two densities may differ. Dots of 0.1 mm on
    // screen pixels of 0.25 mm give 0.4, so 500 dots become 200 pixels.
    const double across = picture.device.MillimetresPerPixelX() / screen.MillimetresPerPixelX();
    const double down = picture.device.MillimetresPerPixelY() / screen.MillimetresPerPixelY();
    return {int(std::lround(picture.outputWidth * across)),
            int(std::lround(picture.outputHeight * down))};
}

void SymbolPreview::setPicture(const SymbolPicture& picture, const QImage& raster) {
    const QSize shown = ShownSize(picture);
    image_ = shown == raster.size() || raster.isNull()
                 ? raster
                 : raster.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    setFixedSize(shown);
    update();
}

void SymbolPreview::clearPicture() {
    image_ = QImage();
    update();
}

void SymbolPreview::paintEvent(QPaintEvent*) {
    if (image_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

}  // namespace zelba
