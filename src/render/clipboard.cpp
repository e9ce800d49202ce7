#include "render/clipboard.h"

#include <QImage>

#include "render/picture_output.h"

namespace zelba {

std::unique_ptr<QMimeData> PictureMimeData(const SymbolPicture& picture) {
    return PictureMimeData(picture, RenderImage(picture));
}

void PlaceOnClipboard(const SymbolPicture& picture) {
    PlaceOnClipboard(picture, RenderImage(picture));
}

std::unique_ptr<QMimeData> PictureMimeData(const SymbolPicture& picture, const QImage& raster) {
    auto mime = std::make_unique<QMimeData>();
    const QByteArray emf = WriteEmf(picture);
    const QByteArray svg = WriteSvg(picture);
    mime->setData(kEmfOfficeMime, emf);
    mime->setData(kEmfMime, emf);
    mime->setData(kSvgMime, svg);
    mime->setData(kSvgWindowsMime, svg);
    if (!raster.isNull()) {
        mime->setImageData(raster);
    }
    return mime;
}

}  // namespace zelba
