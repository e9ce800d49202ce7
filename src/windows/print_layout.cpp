// The picture on paper at its physical size: one copy, or a grid of copies for label
// sheets.
#include "windows/print_layout.h"

#include <algorithm>
#include <cmath>

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "base/platform_error.h"
#include "render_qt/qt_picture.h"

namespace zelba {

namespace {

// Sizes compared at a thousandth of a millimetre, so that a grid that fills the page
// exactly is not lost to the last bit of a sum.
constexpr double kTolerance = 1e-3;

int FitAlong(double picture, double printable, double spacing) {
    if (picture <= 0 || picture > printable + kTolerance) {
        return 0;
    }
    // n pictures and n - 1 gaps: n × picture + (n - 1) × spacing ≤ printable.
    return 1 +
           static_cast<int>(std::floor((printable - picture + kTolerance) / (picture + spacing)));
}

}  // namespace

GridSize CopiesThatFit(QSizeF picture, QSizeF printable, double spacingMillimetres) {
    const double spacing = std::max(0.0, spacingMillimetres);
    GridSize fit{FitAlong(picture.width(), printable.width(), spacing),
                 FitAlong(picture.height(), printable.height(), spacing)};
    if (fit.columns == 0 || fit.rows == 0) {
        return {};
    }
    return fit;
}

std::vector<QPointF> CopyPlaces(QSizeF picture, QSizeF printable, const PrintCopies& copies) {
    const double spacing = copies.grid ? std::max(0.0, copies.spacingMillimetres) : 0.0;
    const GridSize fit = CopiesThatFit(picture, printable, spacing);
    GridSize wanted{1, 1};
    if (copies.grid) {
        wanted = copies.asManyAsFit ? fit : GridSize{copies.columns, copies.rows};
    }
    const int columns = std::min(wanted.columns, fit.columns);
    const int rows = std::min(wanted.rows, fit.rows);
    std::vector<QPointF> places;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            places.emplace_back(column * (picture.width() + spacing),
                                row * (picture.height() + spacing));
        }
    }
    return places;
}

QSizeF PrintableMillimetres(const QPrinter& printer) {
    return printer.pageLayout().paintRect(QPageLayout::Millimeter).size();
}

int PrintPicture(QPrinter& printer, const SymbolPicture& picture, const ReferenceDevice& device,
                 const PrintCopies& copies) {
    const std::vector<QPointF> places = CopyPlaces(
        ToQSizeF(PhysicalSizeMillimetres(picture, device)), PrintableMillimetres(printer), copies);
    if (places.empty()) {
        return 0;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw PlatformError("印刷を開始できません");
    }
    for (const QPointF& place : places) {
        PaintAtPhysicalSize(painter, picture, device, place);
    }
    painter.end();
    return static_cast<int>(places.size());
}

}  // namespace zelba
