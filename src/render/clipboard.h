#pragma once

#include <QImage>
#include <QMimeData>
#include <memory>

#include "render/picture.h"

namespace zelba {

// The MIME types the output picture is offered under, besides the raster image that
// every toolkit offers as image/png.
inline constexpr char kEmfOfficeMime[] =
    "application/x-openoffice-emf;windows_formatname=\"Image EMF\"";  // LibreOffice
inline constexpr char kEmfMime[] = "image/x-emf";                     // Inkscape
inline constexpr char kSvgMime[] = "image/svg+xml";
inline constexpr char kSvgWindowsMime[] = "image/svg+xml;windows_formatname=\"image/svg+xml\"";

// The output picture in every format at once: EMF and SVG under both their names and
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
