#pragma once

#include <QImage>
#include <QWidget>

#include "picture/picture.h"

namespace zelba {

// Shows an output picture at its physical size on the screen's reference device (96 dpi)
// from the top-left corner: a picture made in a printer's dots is shown scaled to the
// size it prints at, not a screen pixel a dot. Emptying it keeps its size until the next
// picture.
class SymbolPreview : public QWidget {
    Q_OBJECT

  public:
    explicit SymbolPreview(QWidget* parent = nullptr);

    // Takes the picture's size and shows it: its raster (RenderImage of the picture),
    // rendered here or handed in by a caller that has it already.
    void setPicture(const SymbolPicture& picture);
    void setPicture(const SymbolPicture& picture, const QImage& raster);
    // Shows nothing, keeping the size.
    void clearPicture();

    bool hasPicture() const { return !image_.isNull(); }
    // The size it shows the picture at: the picture's pixels on the reference device.
    static QSize ShownSize(const SymbolPicture& picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
};

}  // namespace zelba
