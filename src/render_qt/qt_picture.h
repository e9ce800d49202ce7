#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QSizeF>

#include "picture/picture.h"
#include "picture/reference_device.h"
#include "render/pdf_writer.h"
#include "render/picture_making.h"
#include "render/picture_output.h"
#include "render/raster.h"

class QPainter;
class QPainterPath;

namespace zelba {

// Maps the Windows Gothic faces the windows ask for onto their metric-compatible IPA
// faces. Call once, after the application object exists. (The symbol text does not go
// through Qt's fonts: see font/symbol_font.h.)
void InstallFontSubstitutions();

// The colour the symbol text takes in the window: the system's window text colour, or
// black where that would be light. Reads the application's palette: call it on its thread.
Colour SymbolTextColour();

// A raster as a Qt image of RGB32 pixels, with its density; a null image for an empty one.
QImage ToQImage(const Raster& raster);
// An image's pixels as a raster (grey when the image is grey, else RGB), made anew or
// into a raster whose memory is reused.
Raster RasterOfImage(const QImage& image);
void RasterOfImage(const QImage& image, Raster& raster);

// The output picture's raster on the program's reference device, as a Qt image: what the
// clipboard, the preview and the window's scan check share.
QImage RenderImage(const SymbolPicture& picture);

// The output picture's bytes (PictureBytes on the program's reference device), for Qt's
// containers.
QByteArray WriteEmf(const SymbolPicture& picture);
QByteArray WriteSvg(const SymbolPicture& picture);
QByteArray WritePng(const SymbolPicture& picture);
QByteArray WritePdf(const SymbolPicture& picture);
// An image's PNG file, as RasterPng writes it.
QByteArray EncodePng(const QImage& image);

inline QSizeF ToQSizeF(Millimetres size) {
    return {size.width, size.height};
}

// A glyph outline as a path Qt fills, by the non-zero rule as fonts are filled.
QPainterPath ToPainterPath(const std::vector<OutlineStep>& outline);

// Paints the picture's fills and its texts' glyph outlines in the painter's present
// transform, one unit a drawing unit: for a caller that places and scales it itself.
void PaintPictureInUnits(QPainter& painter, const SymbolPicture& picture);

// Paints the output picture at its physical size, its top-left corner at topLeft
// millimetres from the origin of the painter's device (a printer, an image that states
// its dots per metre). Fills are exact rectangles and text is filled glyph outlines, so
// nothing depends on the device's pixel grid or font hinting.
void PaintAtPhysicalSize(QPainter& painter, const SymbolPicture& picture,
                         const ReferenceDevice& device, QPointF topLeft = {});

}  // namespace zelba
