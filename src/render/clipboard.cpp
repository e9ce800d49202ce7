#include "render/clipboard.h"

#include <QImage>

#include "render/picture_output.h"

namespace zelba {

std::unique_ptr<QMimeData> PictureMimeData(const SymbolPicture& picture) {
    auto mime = std::make_unique<QMimeData>();
    const QByteArray emf = WriteEmf(picture);
    const QByteArray svg = WriteSvg(picture);
    mime->setData(kEmfOfficeMime, emf);
    mime->setData(kEmfMime, emf);
    mime->setData(kSvgMime, svg);
    mime->setData(kSvgWindowsMime, svg);
    if (const QImage image = RenderImage(picture); !image.isNull()) {
        mime->setImageData(image);
    }
    return mime;
}

}  // namespace zelba
