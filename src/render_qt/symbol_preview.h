#pragma once

#include <QImage>
#include <QWidget>

#include "picture/picture.h"

namespace zelba {

// Shows an output picture at its own size from the top-left corner. Emptying it keeps
// its size until the next picture.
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

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
};

}  // namespace zelba
