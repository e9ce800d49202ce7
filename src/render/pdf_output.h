#pragma once

#include <string>

#include <QByteArray>
#include <QPointF>
#include <QSizeF>

#include "render/emf_writer.h"
#include "render/picture.h"

class QPainter;

namespace zelba {

// The output picture's physical size in millimetres: its pixels on the reference device,
// the same resolution that gives the metafile its frame.
QSizeF PhysicalSizeMillimetres(const SymbolPicture& picture, const ReferenceDevice& device);

// Paints the output picture at its physical size, its top-left corner at topLeft
// millimetres from the origin of the painter's device (a printer, a PDF writer, an image
// that states its dots per metre). Fills are exact rectangles and text is filled glyph
// outlines, so nothing depends on the device's pixel grid or font hinting.
void PaintAtPhysicalSize(QPainter& painter, const SymbolPicture& picture,
                         const ReferenceDevice& device, QPointF topLeft = {});

// The output picture as a one-page PDF whose page is exactly its physical size (to a
// ten-thousandth of a point, which Qt's PDF writer rounds to whole points): fills as
// rectangles, text as glyph outlines.
std::string PdfDocument(const SymbolPicture& picture, const ReferenceDevice& device);

// PdfDocument on the screen's reference device, as the metafile uses it.
QByteArray WritePdf(const SymbolPicture& picture);

}  // namespace zelba
