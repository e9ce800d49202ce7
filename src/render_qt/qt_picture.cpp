/*
 * Carries pictures between the Qt-free renderer and Qt. Rasters and file bytes are made by the
 * render library and converted here into QImage and QByteArray, while the painting functions draw
 * the same primitives directly through a QPainter. RenderImage takes the path from raster to
 * image, and EncodePng the reverse one for opaque images, from image to raster to PNG bytes.
 * Pixels are copied at each crossing, so neither side depends on the other's memory afterwards.
 */
#include "render_qt/qt_picture.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <cstring>

#include "base/window_fonts.h"
#include "render/pdf_writer.h"
#include "render/png_writer.h"

namespace zelba {

namespace {

// The length is passed explicitly because binary formats hold zero bytes, at which a plain C
// string would end.
QByteArray ToQByteArray(const std::string& bytes) {
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

}  // namespace

QPainterPath ToPainterPath(const std::vector<OutlineStep>& outline) {
    QPainterPath path;
    // Font outlines are filled by the non-zero rule (TrueType and CFF alike).
    path.setFillRule(Qt::WindingFill);
    for (const OutlineStep& s : outline) {
        switch (s.kind) {
            case OutlineStep::Move:
                // A move begins the next contour; the one before needs no closing line, since Qt
                // closes open subpaths itself when filling.
                path.moveTo(s.x1, s.y1);
                break;
            case OutlineStep::Line:
                path.lineTo(s.x1, s.y1);
                break;
            case OutlineStep::Curve:
                path.cubicTo(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3);
                break;
        }
    }
    return path;
}

void InstallFontSubstitutions() {
    using namespace window_fonts;
    QFont::insertSubstitution(QString::fromUtf8(kGothic), QString::fromUtf8(kGothicStandIn));
    QFont::insertSubstitution(QString::fromUtf8(kPGothic), QString::fromUtf8(kPGothicStandIn));
}

// A theme whose text is light would leave the digits invisible on the symbol's white
// ground: black then.
Colour SymbolTextColour() {
    QColor colour = Qt::black;
    // The palette needs a GUI application; with none, or only a core one, the cast gives nullptr
    // and black stays.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        colour = QGuiApplication::palette().color(QPalette::Active, QPalette::Text);
    }
    // HSL lightness is the mean of the largest and smallest channel: a grey of 200 gives about
    // 0.78 and turns black, a grey of 100 gives about 0.39 and is kept.
    if (colour.lightnessF() > 0.5) {
        colour = Qt::black;
    }
    return {std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue())};
}

QImage ToQImage(const Raster& raster) {
    if (raster.empty()) {
        return {};
    }
    const QImage::Format format =
        raster.channels == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
    // The view borrows the raster's memory; the image returned owns its own.
    const QImage view(raster.pixels.data(), raster.width, raster.height, qsizetype(raster.stride),
                      format);
    // Converting to a format the image already has would return one still sharing the borrowed
    // memory, so the RGB32 case needs a deep copy.
    QImage image = raster.channels == 1 ? view.convertToFormat(QImage::Format_RGB32) : view.copy();
    image.setDotsPerMeterX(raster.dotsPerMetreX);
    image.setDotsPerMeterY(raster.dotsPerMetreY);
    return image;
}

void RasterOfImage(const QImage& image, Raster& raster) {
    if (image.isNull()) {
        raster = Raster{};
        return;
    }
    const bool grey = image.format() == QImage::Format_Grayscale8;
    const QImage pixels = grey ? image : image.convertToFormat(QImage::Format_RGB32);
    raster.width = pixels.width();
    raster.height = pixels.height();
    raster.channels = grey ? 1 : 4;
    raster.stride = std::size_t(pixels.width()) * std::size_t(raster.channels);
    raster.pixels.resize(raster.stride * std::size_t(raster.height));
    // Copied row by row because QImage pads its scan lines to four bytes and the raster's are
    // tight: a grey row 30 pixels wide takes 32 bytes there and 30 here.
    for (int y = 0; y < raster.height; ++y) {
        std::memcpy(raster.Row(y), pixels.constScanLine(y), raster.stride);
    }
    raster.dotsPerMetreX = image.dotsPerMeterX();
    raster.dotsPerMetreY = image.dotsPerMeterY();
}

Raster RasterOfImage(const QImage& image) {
    Raster raster;
    RasterOfImage(image, raster);
    return raster;
}

QImage RenderImage(const SymbolPicture& picture) {
    return ToQImage(RenderRaster(picture, picture.device));
}

QByteArray WriteEmf(const SymbolPicture& picture) {
    return ToQByteArray(PictureBytes(picture, PictureFormat::Emf));
}

QByteArray WriteSvg(const SymbolPicture& picture) {
    return ToQByteArray(PictureBytes(picture, PictureFormat::Svg));
}

QByteArray WritePng(const SymbolPicture& picture) {
    return ToQByteArray(PictureBytes(picture, PictureFormat::Png));
}

QByteArray WritePdf(const SymbolPicture& picture) {
    return ToQByteArray(PictureBytes(picture, PictureFormat::Pdf));
}

QByteArray EncodePng(const QImage& image) {
    // Our writer stores opaque pixels; an image with alpha goes through Qt's.
    if (image.hasAlphaChannel()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // The thread's own raster: a redraw's image, megabytes at 500 %, is taken over into
    // memory already mapped rather than into new pages each time.
    thread_local Raster raster;
    RasterOfImage(image, raster);
    return ToQByteArray(RasterPng(raster));
}

// The top left corner is in millimetres, so the translation comes before the scaling, which would
// otherwise stretch it too. At 96 dpi, a picture 25.4 mm and 200 units wide is scaled by 96 / 200
// = 0.48 dots per unit.
void PaintAtPhysicalSize(QPainter& painter, const SymbolPicture& picture,
                         const ReferenceDevice& device, QPointF topLeft) {
    if (picture.width <= 0 || picture.height <= 0 || painter.device() == nullptr) {
        return;
    }
    const Millimetres size = PhysicalSizeMillimetres(picture, device);
    const double dotsPerMillimetreX = painter.device()->logicalDpiX() / 25.4;
    const double dotsPerMillimetreY = painter.device()->logicalDpiY() / 25.4;
    painter.save();
    painter.translate(topLeft.x() * dotsPerMillimetreX, topLeft.y() * dotsPerMillimetreY);
    painter.scale(size.width * dotsPerMillimetreX / picture.width,
                  size.height * dotsPerMillimetreY / picture.height);
    painter.setPen(Qt::NoPen);
    PaintPictureInUnits(painter, picture);
    painter.restore();
}

// Coordinates are passed on in drawing units, so the caller sets the painter's scale first.
// Primitives are painted in stored order, later ones covering earlier ones.
void PaintPictureInUnits(QPainter& painter, const SymbolPicture& picture) {
    const auto colour = [](Colour c) { return QColor(c.red, c.green, c.blue); };
    for (const auto& primitive : picture.primitives) {
        if (const auto* fill = std::get_if<FilledRect>(&primitive)) {
            const Rect& r = fill->rect;
            painter.fillRect(QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top),
                             colour(fill->colour));
            continue;
        }
        // Whatever is not a rectangle must be a text: a further kind of primitive would make
        // std::get throw here.
        const auto& text = std::get<PlacedText>(primitive);
        painter.fillPath(ToPainterPath(PlacedTextOutline(text, picture.font)), colour(text.colour));
    }
}

}  // namespace zelba
