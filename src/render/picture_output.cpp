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
#include <array>
#include <cmath>
#include <new>
#include <vector>

#if ZELBA_HAVE_ZLIB
#include <zlib.h>
#endif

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

namespace {

// CRC-32 of the PNG chunks (ISO/IEC 15948, annex D), one table made once.
std::uint32_t PngCrc(const char* data, qsizetype size, std::uint32_t crc = 0xffffffffu) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ std::uint8_t(data[i])) & 0xff] ^ (crc >> 8);
    return crc;
}

void AppendBigEndian(QByteArray& bytes, std::uint32_t value) {
    const char b[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    bytes.append(b, 4);
}

void AppendChunk(QByteArray& bytes, const char (&type)[5], const char* data, qsizetype size) {
    AppendBigEndian(bytes, std::uint32_t(size));
    const qsizetype start = bytes.size();
    bytes.append(type, 4);
    bytes.append(data, size);
    AppendBigEndian(bytes, PngCrc(bytes.constData() + start, size + 4) ^ 0xffffffffu);
}

#if ZELBA_HAVE_ZLIB
// Run-length matching only: after the "Up" filter a bar code's rows are runs of zeros,
// which it finds as well as a full search does, in a fraction of the time. Each thread
// keeps its compressor, so that no picture allocates and clears zlib's tables anew.
QByteArray Deflate(const QByteArray& raw) {
    struct Stream {
        z_stream z{};
        bool ready = false;
        ~Stream() {
            if (ready)
                deflateEnd(&z);
        }
    };
    thread_local Stream stream;
    if (!stream.ready) {
        if (deflateInit2(&stream.z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
            throw std::bad_alloc();
        stream.ready = true;
    } else {
        deflateReset(&stream.z);
    }
    QByteArray out(qsizetype(deflateBound(&stream.z, uLong(raw.size()))), Qt::Uninitialized);
    stream.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
    stream.z.avail_in = uInt(raw.size());
    stream.z.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.z.avail_out = uInt(out.size());
    if (deflate(&stream.z, Z_FINISH) != Z_STREAM_END)
        throw std::bad_alloc();
    out.truncate(qsizetype(stream.z.total_out));
    return out;
}
#else
QByteArray Deflate(const QByteArray& raw) {
    // qCompress gives a zlib stream behind four bytes of length.
    return qCompress(raw, 6).mid(4);
}
#endif

}  // namespace

// An opaque raster is written here: grey when every pixel is grey (a symbol in black
// and white, its edges shaded), else RGB; each row after the first as its difference
// to the row above (PNG filter "Up"), which leaves a bar code's rows all zeros, quick
// to compress. The decoded pixels are the image's own. Others go through Qt's writer.
QByteArray EncodePng(const QImage& image) {
    QByteArray bytes;
    if (image.isNull()) {
        return bytes;
    }
    if (image.format() != QImage::Format_RGB32) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    const int width = image.width(), height = image.height();
    bool grey = true;
    for (int y = 0; y < height && grey; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = row[x];
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) {
                grey = false;
                break;
            }
        }
    }
    const int channels = grey ? 1 : 3;
    const qsizetype stride = qsizetype(width) * channels + 1;
    QByteArray raw(stride * height, Qt::Uninitialized);
    std::vector<std::uint8_t> previous(std::size_t(stride - 1), 0), current(previous.size());
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* out = current.data();
        for (int x = 0; x < width; ++x) {
            const QRgb p = row[x];
            if (grey) {
                *out++ = std::uint8_t(qRed(p));
            } else {
                *out++ = std::uint8_t(qRed(p));
                *out++ = std::uint8_t(qGreen(p));
                *out++ = std::uint8_t(qBlue(p));
            }
        }
        char* line = raw.data() + stride * y;
        line[0] = y == 0 ? 0 : 2;  // none, then up
        for (std::size_t i = 0; i < current.size(); ++i)
            line[i + 1] = char(std::uint8_t(current[i] - (y == 0 ? 0 : previous[i])));
        std::swap(previous, current);
    }
    const QByteArray compressed = Deflate(raw);

    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    bytes.reserve(compressed.size() + 100);
    bytes.append(kSignature, 8);
    char header[13];
    for (int i = 0; i < 4; ++i) {
        header[i] = char(std::uint32_t(width) >> (24 - 8 * i));
        header[4 + i] = char(std::uint32_t(height) >> (24 - 8 * i));
    }
    header[8] = 8;                   // bits a sample
    header[9] = grey ? char(0) : 2;  // grey or RGB
    header[10] = header[11] = header[12] = 0;
    AppendChunk(bytes, "IHDR", header, 13);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        char density[9];
        for (int i = 0; i < 4; ++i) {
            density[i] = char(std::uint32_t(image.dotsPerMeterX()) >> (24 - 8 * i));
            density[4 + i] = char(std::uint32_t(image.dotsPerMeterY()) >> (24 - 8 * i));
        }
        density[8] = 1;  // per metre
        AppendChunk(bytes, "pHYs", density, 9);
    }
    AppendChunk(bytes, "IDAT", compressed.constData(), compressed.size());
    AppendChunk(bytes, "IEND", nullptr, 0);
    return bytes;
}

}  // namespace zelba
