#include "render_qt/symbol_preview.h"

#include <QPainter>

#include "render_qt/qt_picture.h"

namespace zelba {

SymbolPreview::SymbolPreview(QWidget* parent) : QWidget(parent) {
    setFixedSize(0, 0);
}

void SymbolPreview::setPicture(const SymbolPicture& picture) {
    setPicture(picture, RenderImage(picture));
}

void SymbolPreview::setPicture(const SymbolPicture& picture, const QImage& raster) {
    image_ = raster;
    setFixedSize(picture.outputWidth, picture.outputHeight);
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
