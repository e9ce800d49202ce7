#pragma once

#include <QImage>
#include <QMimeData>
#include <memory>

#include "picture/picture.h"
#include "render/picture_output.h"

namespace zelba {

// The output picture in every format at once: each vector format of the picture-output
// table under every MIME type the table gives it (EMF and SVG under two names each) and
// the raster image (left out for a picture of zero width or height). The raster is
// RenderImage of the picture, rendered here or handed in by a caller that shows it too.
std::unique_ptr<QMimeData> PictureMimeData(const SymbolPicture& picture);
std::unique_ptr<QMimeData> PictureMimeData(const SymbolPicture& picture, const QImage& raster);

// Replaces the clipboard's contents with the output picture. A clipboard that cannot be
// taken raises a PlatformError and leaves everything as it was.
void PlaceOnClipboard(const SymbolPicture& picture);
void PlaceOnClipboard(const SymbolPicture& picture, const QImage& raster);

// The message of that error.
inline constexpr char kClipboardErrorMessage[] = "クリップボードを開けません";

}  // namespace zelba
