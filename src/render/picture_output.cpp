#include "render/picture_output.h"

#include <QBuffer>
#include <QColor>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRawFont>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "base/platform_error.h"
#include "render/fonts.h"
#include "render/svg_writer.h"

namespace zelba {

namespace {

// Beyond this many pixels a side, no raster or painter coordinate is safe.
constexpr int kLargestOutputSide = 32767;

QColor ToQColor(Colour c) {
    return QColor(c.red, c.green, c.blue);
}

void PaintText(QPainter& painter, const PlacedText& text, const SymbolPicture& picture,
               QRawFont& raw) {
    raw.setPixelSize(text.emHeight);
    const QString string = QString::fromLatin1(text.text.data(), qsizetype(text.text.size()));
    QList<QPointF> positions;
    double x = text.x;
    const double baseline = text.y + picture.font.Ascent(text.emHeight);
    for (int advance : text.advances) {
        positions.append(QPointF(x, baseline));
        x += advance;
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(raw.glyphIndexesForString(string));
    run.setPositions(positions);
    painter.setPen(ToQColor(text.colour));
    painter.drawGlyphRun(QPointF(0, 0), run);
}

}  // namespace

// The system's window text colour, which the symbol text takes. A theme whose text is
// light would leave the digits invisible on the symbol's white ground: black then.
Colour SymbolTextColour() {
    QColor colour = Qt::black;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        colour = QGuiApplication::palette().color(QPalette::Active, QPalette::Text);
    }
    if (colour.lightnessF() > 0.5) {
        colour = Qt::black;
    }
    return {std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue())};
}

SymbolPicture MakeSymbolPicture(SymbolKind kind, const SymbolOptions& options,
                                std::string_view pattern, std::string_view codeDigits) {
    return MakeSymbolPicture(kind, options, pattern, codeDigits, SymbolTextColour());
}

SymbolPicture MakeSymbolPicture(SymbolKind kind, const SymbolOptions& options,
                                std::string_view pattern, std::string_view codeDigits,
                                Colour textColour) {
    SymbolPicture picture;
    picture.width = PictureWidth(kind, options);
    picture.height = PictureHeight(kind, options);
    const OutputSize output = ScaledSize(picture.width, picture.height, options.CopyRate);
    if (output.width > kLargestOutputSide || output.height > kLargestOutputSide) {
        throw PlatformError(
            FormatMessage("%s の大きさのピクチャは作成できません",
                          std::to_string(output.width) + " × " + std::to_string(output.height)));
    }
    picture.outputWidth = output.width;
    picture.outputHeight = output.height;
    // The background, every bar, the guard extensions and the texts, without regrowing.
    picture.primitives.reserve(std::size_t(Kind(kind).barCount) + 16);
    RecordingSurface surface(picture, SymbolTextMetrics(), textColour);
    DrawSymbol(surface, kind, options, pattern, codeDigits);
    return picture;
}

ReferenceDevice ScreenReferenceDevice() {
    ReferenceDevice device;  // 96 dpi
    // The offscreen platform's screen is made up: it has no size of its own to report.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        return device;
    }
    const QSizeF pixels = QSizeF(screen->geometry().size()) * screen->devicePixelRatio();
    const QSizeF millimetres = screen->physicalSize();
    const auto plausible = [](double px, double mm) {
        // Between 24 and 1200 dots per inch: a screen that reports its size at all.
        return px > 0 && mm > 0 && px / (mm / 25.4) >= 24 && px / (mm / 25.4) <= 1200;
    };
    if (plausible(pixels.width(), millimetres.width()) &&
        plausible(pixels.height(), millimetres.height())) {
        device.widthPixels = int(pixels.width());
        device.heightPixels = int(pixels.height());
        device.widthMillimetres = millimetres.width();
        device.heightMillimetres = millimetres.height();
    } else if (pixels.width() > 0 && pixels.height() > 0) {
        device.widthPixels = int(pixels.width());
        device.heightPixels = int(pixels.height());
        device.widthMillimetres = pixels.width() * 25.4 / 96;
        device.heightMillimetres = pixels.height() * 25.4 / 96;
    }
    return device;
}

QByteArray WriteEmf(const SymbolPicture& picture) {
    return QByteArray::fromStdString(EmfDocument(picture, ScreenReferenceDevice()));
}

QByteArray WriteSvg(const SymbolPicture& picture) {
    return QByteArray::fromStdString(SvgDocument(picture));
}

void PaintPicture(QPainter& painter, const SymbolPicture& picture) {
    const double sx = picture.ScaleX(), sy = picture.ScaleY();
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    // Every edge at its exact place, the pixel it cuts as dark as the share of it
    // that is covered, as a renderer of the vector picture shows it.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QRawFont raw;
    bool haveFont = false;
    for (const auto& primitive : picture.primitives) {
        if (const auto* fill = std::get_if<FilledRect>(&primitive)) {
            const Rect& r = fill->rect;
            painter.fillRect(
                QRectF(r.left * sx, r.top * sy, (r.right - r.left) * sx, (r.bottom - r.top) * sy),
                ToQColor(fill->colour));
            continue;
        }
        if (!haveFont) {
            raw = QRawFont::fromFont(SymbolTextFont());
            haveFont = true;
        }
        // Text is scaled with everything else, never laid out again at the new size.
        painter.save();
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(sx, sy);
        PaintText(painter, std::get<PlacedText>(primitive), picture, raw);
        painter.restore();
    }
    painter.restore();
}

void RequireRasterSize(const SymbolPicture& picture) {
    if (std::int64_t(picture.outputWidth) * picture.outputHeight > kLargestRasterPixels) {
        throw PlatformError(FormatMessage(
            "%s の大きさのピクチャは作成できません",
            std::to_string(picture.outputWidth) + " × " + std::to_string(picture.outputHeight)));
    }
}

QImage RenderImage(const SymbolPicture& picture) {
    if (picture.outputWidth <= 0 || picture.outputHeight <= 0) {
        return {};
    }
    RequireRasterSize(picture);
    QImage image(picture.outputWidth, picture.outputHeight, QImage::Format_RGB32);
    if (image.isNull()) {
        throw PlatformError("ピクチャのイメージを作成できません");
    }
    // The picture's physical size is the reference device's, as in the metafile.
    const ReferenceDevice device = ScreenReferenceDevice();
    image.setDotsPerMeterX(int(std::lround(1000 / device.MillimetresPerPixelX())));
    image.setDotsPerMeterY(int(std::lround(1000 / device.MillimetresPerPixelY())));
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPicture(painter, picture);
    painter.end();
    return image;
}

QByteArray WritePng(const SymbolPicture& picture) {
    return EncodePng(RenderImage(picture));
}

QByteArray EncodePng(const QImage& image) {
    QByteArray bytes;
    if (image.isNull()) {
        return bytes;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace zelba
