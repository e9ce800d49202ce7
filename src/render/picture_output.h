#pragma once

#include <string_view>

#include <QByteArray>
#include <QImage>

#include "render/emf_writer.h"
#include "render/layout.h"
#include "render/picture.h"

class QPainter;

namespace zelba {

// Lays the symbol out at 100 % into a base picture of PictureWidth × PictureHeight
// drawing units and sizes the output picture by the options' CopyRate. The text is
// measured in the symbol text font and takes the window text colour. A picture too
// large to create raises a PlatformError; a rate that leaves nothing gives an output
// picture of zero width or height.
SymbolPicture MakeSymbolPicture(SymbolKind kind, const SymbolOptions& options,
                                std::string_view pattern, std::string_view codeDigits);

// The screen as reference device: its size in pixels and millimetres, or a screen of
// 96 dots per inch when it reports nothing usable.
ReferenceDevice ScreenReferenceDevice();

// The output picture as an enhanced metafile, an SVG document, a raster image of
// outputWidth × outputHeight pixels (null when either is 0) and a PNG file of it.
QByteArray WriteEmf(const SymbolPicture& picture);
QByteArray WriteSvg(const SymbolPicture& picture);
QImage RenderImage(const SymbolPicture& picture);
QByteArray WritePng(const SymbolPicture& picture);

// Paints the output picture with its top-left corner at the painter's origin. Fills
// are moved to whole pixels, each keeping its own width rounded, so that every narrow
// bar comes out as wide as every other.
void PaintPicture(QPainter& painter, const SymbolPicture& picture);

}  // namespace zelba
