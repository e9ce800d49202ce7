#pragma once

#include <vector>

#include <QPointF>
#include <QSizeF>

#include "picture/picture.h"
#include "render/emf_writer.h"

class QPainter;
class QPrinter;

namespace zelba {

// How a page is filled: one copy of the picture, or copies in a grid for label sheets,
// columns × rows or as many as fit, with a gap between neighbours.
struct PrintCopies {
    bool grid = false;
    bool asManyAsFit = true;
    int columns = 2;
    int rows = 2;
    double spacingMillimetres = 2.0;
};

// Columns and rows of pictures of the given size that fit a printable area, the spacing
// between them; 0 × 0 when not even one fits.
struct GridSize {
    int columns = 0;
    int rows = 0;
};
GridSize CopiesThatFit(QSizeF picture, QSizeF printable, double spacingMillimetres);

// The top-left corners, in millimetres from the printable area's corner, of the copies on
// one page, row by row: one copy, or the grid asked for cut to what fits. Empty when the
// picture does not fit the printable area at all.
std::vector<QPointF> CopyPlaces(QSizeF picture, QSizeF printable, const PrintCopies& copies);

// Prints one page of the picture at its physical size on the printer's printable area, as
// the copies ask; returns how many copies it painted (0: nothing fits, nothing printed).
// A printer that cannot start raises a PlatformError.
int PrintPicture(QPrinter& printer, const SymbolPicture& picture, const ReferenceDevice& device,
                 const PrintCopies& copies);

// The printer's printable area in millimetres.
QSizeF PrintableMillimetres(const QPrinter& printer);

}  // namespace zelba
