#include "render_qt/clipboard.h"

#include <QImage>

#include "render/picture_output.h"
#include "render_qt/qt_picture.h"

namespace zelba {

std::unique_ptr<QMimeData> PictureMimeData(const SymbolPicture& picture) {
    return PictureMimeData(picture, RenderImage(picture));
}

void PlaceOnClipboard(const SymbolPicture& picture) {
    PlaceOnClipboard(picture, RenderImage(picture));
}

std::unique_ptr<QMimeData> PictureMimeData(const SymbolPicture& picture, const QImage& raster) {
    auto mime = std::make_unique<QMimeData>();
    // Every vector format of the table under each of its MIME types; the raster goes on
    // as the toolkit's image, for programs that take an image in any of its forms, and as
    // our own PNG file under image/png, in the fewest bits its levels need, the same bytes
    // a saved PNG holds (the toolkit would encode the image in 8 bits itself).
    for (const PictureFormatFacts& facts : PictureFormats()) {
        if (facts.format == PictureFormat::Png || facts.clipboardMimeTypes.empty())
            continue;
        const std::string bytes = PictureBytes(picture, facts.format);
        const QByteArray data(bytes.data(), qsizetype(bytes.size()));
        for (const char* mimeType : facts.clipboardMimeTypes)
            mime->setData(QString::fromLatin1(mimeType), data);
    }
    if (!raster.isNull()) {
        mime->setImageData(raster);
        mime->setData(QString::fromLatin1(kPngMime), EncodePng(raster));
    }
    return mime;
}

}  // namespace zelba
