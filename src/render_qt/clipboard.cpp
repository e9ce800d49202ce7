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
    // Every format of the table under each of its MIME types, the PNG among them: our own
    // file, in the fewest bits its levels need, the bytes a saved PNG holds (painted into
    // the thread's grey raster, which costs less than taking the image's RGB words apart;
    // the toolkit would encode the image in 8 bits itself). The raster also goes on as the
    // toolkit's image, for programs that take an image in another of its forms.
    for (const PictureFormatFacts& facts : PictureFormats()) {
        if (facts.clipboardMimeTypes.empty())
            continue;
        const std::string bytes = PictureBytes(picture, facts.format);
        if (bytes.empty() && facts.format == PictureFormat::Png)
            continue;  // a raster of no pixels
        const QByteArray data(bytes.data(), qsizetype(bytes.size()));
        for (const char* mimeType : facts.clipboardMimeTypes)
            mime->setData(QString::fromLatin1(mimeType), data);
    }
    if (!raster.isNull()) {
        mime->setImageData(raster);
    }
    return mime;
}

}  // namespace zelba
