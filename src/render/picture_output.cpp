#include "render/picture_output.h"

#include <QBuffer>
#include <QColor>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRawFont>
#include <QScreen>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/platform_error.h"
#include "render/fonts.h"
#include "render/png_writer.h"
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

void RequireRasterSize(const SymbolPicture& picture) {
    if (std::int64_t(picture.outputWidth) * picture.outputHeight > kLargestRasterPixels) {
        throw PlatformError(FormatMessage(
            "%s の大きさのピクチャは作成できません",
            std::to_string(picture.outputWidth) + " × " + std::to_string(picture.outputHeight)));
    }
}

namespace {

bool IsGrey(Colour c) {
    return c.red == c.green && c.green == c.blue;
}

// The raster rule. Every edge is placed at the nearest 256th of a pixel, and every pixel
// is shaded by the share of it a fill covers, counted in 256ths and cut to a level of 0 to
// 255; the fills are laid one over another in drawing order, each level rounded. That is
// how cairo, the renderer under librsvg and most Linux viewers, rasterises the picture's
// SVG, so the PNG reads wherever that rendering does. Tried against ZXing and zbar at
// every rate from 10 to 500 %: the exact share rounded to the nearest level missed a few
// rates where a symbol is on a decoder's limit (the ITF-16 frame leaves a quiet zone of
// exactly ten narrow bars, and one level either way decides it), and sharp edges (each
// edge rounded to a whole pixel, with or without keeping each bar's rounded width) missed
// dozens of rates, most of them below 160 %. Where every edge falls on a whole pixel every pixel is
// black or white: JAN at the multiples of 50 %, ITF at the multiples of 100 %.
//
// Positions in the raster are counted in 256ths of a pixel.
constexpr std::int64_t kSteps = 256;

// A fill in 256ths of a pixel, inside the raster, with its colour's levels.
struct PixelFill {
    std::int64_t left, top, right, bottom;
    std::array<int, 3> colour;
};

// x × a / 255 for levels x and a of 0 to 255, rounded.
int Multiply(int x, int a) {
    const int t = x * a + 0x80;
    return ((t >> 8) + t) >> 8;
}

// The pixels of the picture's fills, one byte a pixel (grey) or four (RGB32), rows of
// stride bytes. A row that no horizontal edge cuts and that starts on no edge is the
// row above again: copied, not painted.
class FillPainter {
  public:
    void Paint(const SymbolPicture& picture, bool grey, std::uint8_t* bits, qsizetype stride);

  private:
    void PaintRow(std::int64_t top, std::uint8_t* out);

    int width_ = 0, channels_ = 1;
    std::vector<PixelFill> fills_;
    std::vector<std::int64_t> edges_;
    std::vector<std::uint8_t> levels_;
};

// Each fill over the ones before it, by the share of each pixel it covers.
void FillPainter::PaintRow(std::int64_t top, std::uint8_t* out) {
    const std::int64_t bottom = top + kSteps;
    levels_.assign(std::size_t(width_) * std::size_t(channels_), 255);
    for (const PixelFill& fill : fills_) {
        const std::int64_t cover = std::min(bottom, fill.bottom) - std::max(top, fill.top);
        if (cover <= 0)
            continue;
        const std::int64_t first = fill.left / kSteps;
        const std::int64_t last = (fill.right - 1) / kSteps;
        const auto blend = [&](std::int64_t x) {
            const std::int64_t share =
                (std::min(fill.right, (x + 1) * kSteps) - std::max(fill.left, x * kSteps)) * cover;
            const int alpha = int(std::min<std::int64_t>(255, share / kSteps));
            std::uint8_t* level = levels_.data() + x * channels_;
            for (int c = 0; c < channels_; ++c) {
                level[c] = std::uint8_t(Multiply(fill.colour[std::size_t(c)], alpha) +
                                        Multiply(level[c], 255 - alpha));
            }
        };
        blend(first);
        // The pixels in between are covered whole across: the fill's own colour when it
        // covers the row's height too.
        if (cover == kSteps && channels_ == 1) {
            if (last > first + 1) {
                std::memset(levels_.data() + first + 1, fill.colour[0],
                            std::size_t(last - first - 1));
            }
        } else {
            for (std::int64_t x = first + 1; x < last; ++x)
                blend(x);
        }
        if (last > first)
            blend(last);
    }
    if (channels_ == 1) {
        std::memcpy(out, levels_.data(), levels_.size());
        return;
    }
    auto* pixels = reinterpret_cast<QRgb*>(out);
    for (int x = 0; x < width_; ++x) {
        const std::uint8_t* level = levels_.data() + 3 * x;
        pixels[x] = qRgb(level[0], level[1], level[2]);
    }
}

void FillPainter::Paint(const SymbolPicture& picture, bool grey, std::uint8_t* bits,
                        qsizetype stride) {
    width_ = picture.outputWidth;
    const int height = picture.outputHeight;
    channels_ = grey ? 1 : 3;
    const double sx = picture.ScaleX(), sy = picture.ScaleY();
    const auto place = [](double pixels, int size) {
        return std::clamp<std::int64_t>(std::llround(pixels * kSteps), 0, size * kSteps);
    };
    fills_.clear();
    edges_.clear();
    for (const auto& primitive : picture.primitives) {
        const auto* fill = std::get_if<FilledRect>(&primitive);
        if (fill == nullptr)
            continue;
        const PixelFill f{place(fill->rect.left * sx, width_),
                          place(fill->rect.top * sy, height),
                          place(fill->rect.right * sx, width_),
                          place(fill->rect.bottom * sy, height),
                          {fill->colour.red, fill->colour.green, fill->colour.blue}};
        if (f.left >= f.right || f.top >= f.bottom)
            continue;
        fills_.push_back(f);
        edges_.push_back(f.top);
        edges_.push_back(f.bottom);
    }
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    const std::size_t bytes = std::size_t(width_) * (grey ? 1 : 4);
    auto edge = edges_.begin();
    bool previousWhole = false;
    for (int y = 0; y < height; ++y) {
        const std::int64_t top = y * kSteps, bottom = top + kSteps;
        while (edge != edges_.end() && *edge < top)
            ++edge;
        const bool startsOnEdge = edge != edges_.end() && *edge == top;
        auto next = startsOnEdge ? edge + 1 : edge;
        const bool whole = next == edges_.end() || *next >= bottom;
        std::uint8_t* out = bits + stride * y;
        if (whole && previousWhole && !startsOnEdge) {
            std::memcpy(out, out - stride, bytes);
        } else {
            PaintRow(top, out);
        }
        previousWhole = whole;
    }
}

// A glyph as Qt's rasteriser paints it in one colour at one size, scale and position
// within a pixel (in 64ths, the rasteriser's own step), trimmed to the pixels it touches:
// the pixels it leaves on white, and which pixels it covers at all (a glyph in a light
// colour may cover a pixel and still leave it white).
struct GlyphMask {
    int left = 0, top = 0;  // from the glyph's origin's pixel
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
    std::vector<QRgb> onWhite;
};

// The masks a thread has painted. A symbol's texts repeat the same few glyphs at the same
// few places within a pixel, so a batch paints each once and then only lays it down. A
// mask is a function of its key alone, so the pictures never depend on what was painted
// before or on which thread paints them.
class GlyphMasks {
  public:
    const GlyphMask& Get(QRawFont& raw, char character, int em, double sx, double sy, int fx,
                         int fy, Colour colour) {
        const Key key{character, em, sx, sy, fx, fy, colour};
        if (const auto found = masks_.find(key); found != masks_.end())
            return found->second;
        const GlyphMask& mask = masks_.emplace(key, Paint(raw, key)).first->second;
        pixels_ += mask.coverage.size();
        return mask;
    }

    // Forgets the masks when they hold many pixels: a window that went through many
    // rates. Called between pictures, never while a picture holds masks.
    void Trim() {
        if (pixels_ >= kMostPixels) {
            masks_.clear();
            pixels_ = 0;
        }
    }

  private:
    // About 5 MB a thread: a batch at one rate needs a few hundred masks of a few
    // hundred pixels; a glyph Qt caches is at most 64 × 64 pixels.
    static constexpr std::size_t kMostPixels = std::size_t(1) << 20;

    struct Key {
        char character;
        int em;
        double sx, sy;
        int fx, fy;  // the origin's place within its pixel, in 64ths
        Colour colour;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            const std::size_t scale = std::hash<double>()(k.sx) ^ std::hash<double>()(k.sy) * 31;
            const std::size_t place = std::size_t(std::uint8_t(k.character)) |
                                      std::size_t(k.fx) << 8 | std::size_t(k.fy) << 14 |
                                      std::size_t(k.em) << 20;
            const std::size_t colour = std::size_t(k.colour.red) |
                                       std::size_t(k.colour.green) << 8 |
                                       std::size_t(k.colour.blue) << 16;
            return scale ^ place * 0x9e3779b97f4a7c15ull ^ colour << 40;
        }
    };

    // The glyph painted alone in colour on white, its origin at (-left, -top) and the
    // given 64ths.
    static QImage PaintOnWhite(QRawFont& raw, const QList<quint32>& glyphs, const Key& key,
                               QColor colour, int left, int top, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setTransform(
            QTransform(key.sx, 0, 0, key.sy, -left + key.fx / 64.0, -top + key.fy / 64.0));
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions({QPointF(0, 0)});
        painter.setPen(colour);
        painter.drawGlyphRun(QPointF(0, 0), run);
        return image;
    }

    static GlyphMask Paint(QRawFont& raw, const Key& key) {
        raw.setPixelSize(key.em);
        const QList<quint32> glyphs =
            raw.glyphIndexesForString(QString(QLatin1Char(key.character)));
        GlyphMask mask;
        if (glyphs.isEmpty())
            return mask;
        // Room all round the glyph's box for its antialiased fringe.
        const QRectF box = raw.boundingRect(glyphs.front());
        const int left = int(std::floor(box.left() * key.sx)) - 3;
        const int top = int(std::floor(box.top() * key.sy)) - 3;
        const int width = int(std::ceil(box.right() * key.sx)) + 5 - left;
        const int height = int(std::ceil(box.bottom() * key.sy)) + 5 - top;
        // In black, the coverage is what the white lost.
        const QImage black = PaintOnWhite(raw, glyphs, key, Qt::black, left, top, width, height);
        const Colour c = key.colour;
        const QImage coloured = c == kBlack
                                    ? black
                                    : PaintOnWhite(raw, glyphs, key, QColor(c.red, c.green, c.blue),
                                                   left, top, width, height);
        QRect touched;
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(black.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (qRed(row[x]) != 255)
                    touched |= QRect(x, y, 1, 1);
            }
        }
        mask.left = left + touched.x();
        mask.top = top + touched.y();
        mask.width = touched.width();
        mask.height = touched.height();
        const std::size_t size = std::size_t(mask.width) * std::size_t(mask.height);
        mask.coverage.resize(size);
        mask.onWhite.resize(size);
        for (int y = 0; y < mask.height; ++y) {
            const auto* blackRow =
                reinterpret_cast<const QRgb*>(black.constScanLine(touched.y() + y));
            const auto* colouredRow =
                reinterpret_cast<const QRgb*>(coloured.constScanLine(touched.y() + y));
            for (int x = 0; x < mask.width; ++x) {
                const std::size_t i = std::size_t(y * mask.width + x);
                mask.coverage[i] = std::uint8_t(255 - qRed(blackRow[touched.x() + x]));
                mask.onWhite[i] = colouredRow[touched.x() + x] | 0xff000000u;
            }
        }
        return mask;
    }

    std::unordered_map<Key, GlyphMask, KeyHash> masks_;
    std::size_t pixels_ = 0;
};

// A glyph's mask where it falls: its first pixel at (x, y).
struct PlacedMask {
    const GlyphMask* mask;
    int x, y;
    QRect Box() const { return {x, y, mask->width, mask->height}; }
};

// Lays the glyphs' pixels on white into the image, clipped, each where every pixel it
// covers is still white: there a glyph's pixels are its mask's own, as Qt would lay them.
// Elsewhere (glyphs crowded at a small size, a text over a bar) Qt blends glyph over
// glyph in its own way: then the pixels laid are made white again, which they were, and
// the answer is false.
bool LayOnWhite(QImage& image, const std::vector<PlacedMask>& glyphs) {
    const QRect bounds = image.rect();
    const bool grey = image.format() == QImage::Format_Grayscale8;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // Visits the covered pixels of the glyphs in order, up to the pixel where visit
    // answers false; true when it never did.
    const auto each = [&](const auto& visit) {
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const PlacedMask& g = glyphs[i];
            const QRect box = g.Box() & bounds;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                const std::size_t from = std::size_t((y - g.y) * g.mask->width);
                const std::uint8_t* coverage = g.mask->coverage.data() + from;
                const QRgb* onWhite = g.mask->onWhite.data() + from;
                uchar* row = bits + y * stride;
                for (int x = box.left(); x <= box.right(); ++x) {
                    const std::size_t at = std::size_t(x - g.x);
                    if (coverage[at] != 0 && !visit(i, row, x, onWhite[at]))
                        return false;
                }
            }
        }
        return true;
    };
    // Where the laying stopped, a glyph and its pixel: the pixels before it were laid.
    std::size_t stopGlyph = 0;
    const uchar* stopRow = nullptr;
    int stopX = 0;
    const bool laid = each([&](std::size_t glyph, uchar* row, int x, QRgb level) {
        const bool white =
            grey ? row[x] == 255 : (reinterpret_cast<QRgb*>(row)[x] & 0xffffffu) == 0xffffffu;
        if (!white) {
            stopGlyph = glyph, stopRow = row, stopX = x;
            return false;
        }
        if (grey)
            row[x] = std::uint8_t(qRed(level));
        else
            reinterpret_cast<QRgb*>(row)[x] = level;
        return true;
    });
    if (laid)
        return true;
    each([&](std::size_t glyph, uchar* row, int x, QRgb) {
        if (glyph == stopGlyph && row == stopRow && x == stopX)
            return false;
        if (grey)
            row[x] = 255;
        else
            reinterpret_cast<QRgb*>(row)[x] = 0xffffffffu;
        return true;
    });
    return false;
}

// Texts painted by Qt as runs on RGB32 pixels. A grey image lends the pixels under its
// texts to an RGB32 patch and takes them back, the same levels as on an RGB32 image: a
// grey text on grey comes out grey.
void PaintTextRuns(QImage& image, const SymbolPicture& picture,
                   const std::vector<const PlacedText*>& texts, QRawFont& raw) {
    const double sx = picture.ScaleX(), sy = picture.ScaleY();
    QRect area;
    for (const PlacedText* text : texts) {
        const int width = std::accumulate(text->advances.begin(), text->advances.end(), 0);
        // The cell, and around it an eighth of the em and two pixels for any overhang
        // and the antialiased fringe of the glyphs.
        const double margin = text->emHeight / 8.0 + 2 / std::min(sx, sy);
        const QRectF cell(text->x - margin, text->y - margin, width + 2 * margin,
                          text->cellHeight + 2 * margin);
        area |= QRectF(cell.x() * sx, cell.y() * sy, cell.width() * sx, cell.height() * sy)
                    .toAlignedRect();
    }
    area &= image.rect();
    if (area.isEmpty())
        return;
    const bool grey = image.format() == QImage::Format_Grayscale8;
    thread_local QImage patch;
    if (grey) {
        if (patch.width() < area.width() || patch.height() < area.height()) {
            patch = QImage(std::max(patch.width(), area.width()),
                           std::max(patch.height(), area.height()), QImage::Format_RGB32);
        }
        const int width = area.width();
        for (int y = 0; y < area.height(); ++y) {
            const std::uint8_t* from = image.constScanLine(area.y() + y) + area.x();
            auto* to = reinterpret_cast<QRgb*>(patch.scanLine(y));
            for (int x = 0; x < width; ++x)
                to[x] = 0xff000000u | std::uint32_t(from[x]) * 0x010101u;
        }
    }
    QPainter painter(grey ? &patch : &image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (grey)
        painter.translate(-area.x(), -area.y());
    painter.scale(sx, sy);
    for (const PlacedText* text : texts)
        PaintText(painter, *text, picture, raw);
    painter.end();
    if (grey) {
        const int width = area.width();
        for (int y = 0; y < area.height(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(patch.constScanLine(y));
            std::uint8_t* to = image.scanLine(area.y() + y) + area.x();
            for (int x = 0; x < width; ++x)
                to[x] = std::uint8_t(from[x]);  // grey: any of the three levels
        }
    }
}

// The texts over the fills, each scaled with everything else, never laid out again, in
// the pixels Qt paints them. Qt lays a glyph of up to 64 pixels from its glyph cache, its
// origin to a 64th of a pixel: such a glyph's mask is painted by Qt once a thread and laid
// wherever the glyph falls. Larger glyphs Qt fills as outlines: their texts are painted by
// Qt as runs.
void PaintTexts(QImage& image, const SymbolPicture& picture) {
    const double sx = picture.ScaleX(), sy = picture.ScaleY();
    // Made once a thread: finding the font is far dearer than painting its glyphs.
    thread_local QRawFont raw = QRawFont::fromFont(SymbolTextFont());
    thread_local GlyphMasks masks;
    thread_local std::vector<PlacedMask> glyphs;
    masks.Trim();
    std::vector<const PlacedText*> runs;
    for (const auto& primitive : picture.primitives) {
        const auto* text = std::get_if<PlacedText>(&primitive);
        if (text == nullptr)
            continue;
        // Once a text is painted as a run, the texts after it are too: each over the ones
        // before, as Qt lays them.
        if (!runs.empty() || double(text->emHeight) * text->emHeight * sx * sy > 64.0 * 64.0) {
            runs.push_back(text);
            continue;
        }
        const auto y =
            std::int64_t(std::floor((text->y + picture.font.Ascent(text->emHeight)) * sy * 64));
        double x = text->x;
        glyphs.clear();
        for (std::size_t i = 0; i < text->text.size(); ++i) {
            const auto at = std::int64_t(std::floor(x * sx * 64));
            const GlyphMask& mask = masks.Get(raw, text->text[i], text->emHeight, sx, sy,
                                              int(at & 63), int(y & 63), text->colour);
            glyphs.push_back({&mask, int(at >> 6) + mask.left, int(y >> 6) + mask.top});
            x += text->advances[i];
        }
        if (!LayOnWhite(image, glyphs))
            runs.push_back(text);
    }
    if (!runs.empty())
        PaintTextRuns(image, picture, runs, raw);
}

bool AllGrey(const SymbolPicture& picture) {
    for (const auto& primitive : picture.primitives) {
        const Colour c = std::visit([](const auto& p) { return p.colour; }, primitive);
        if (!IsGrey(c))
            return false;
    }
    return true;
}

void SetDensity(QImage& image) {
    // The picture's physical size is the reference device's, as in the metafile.
    const ReferenceDevice device = ScreenReferenceDevice();
    image.setDotsPerMeterX(int(std::lround(1000 / device.MillimetresPerPixelX())));
    image.setDotsPerMeterY(int(std::lround(1000 / device.MillimetresPerPixelY())));
}

// Paints the picture into an image of its output size: grey, one byte a pixel, when every
// fill and text is grey, else RGB32. The grey image lives in the thread's own buffer,
// valid until the thread paints again, so that no picture allocates its pixels anew.
QImage PaintRaster(const SymbolPicture& picture) {
    thread_local FillPainter painter;
    thread_local std::vector<std::uint8_t> buffer;
    const bool grey = AllGrey(picture);
    const int width = picture.outputWidth, height = picture.outputHeight;
    QImage image;
    if (grey) {
        const qsizetype stride = (qsizetype(width) + 3) & ~qsizetype(3);
        buffer.resize(std::size_t(stride) * std::size_t(height));
        image = QImage(buffer.data(), width, height, stride, QImage::Format_Grayscale8);
    } else {
        image = QImage(width, height, QImage::Format_RGB32);
        if (image.isNull()) {
            throw PlatformError("ピクチャのイメージを作成できません");
        }
    }
    painter.Paint(picture, grey, image.bits(), image.bytesPerLine());
    PaintTexts(image, picture);
    SetDensity(image);
    return image;
}

}  // namespace

QImage RenderImage(const SymbolPicture& picture) {
    if (picture.outputWidth <= 0 || picture.outputHeight <= 0) {
        return {};
    }
    RequireRasterSize(picture);
    QImage image = PaintRaster(picture);
    if (image.format() == QImage::Format_Grayscale8) {
        image = image.convertToFormat(QImage::Format_RGB32);
    }
    return image;
}

namespace {

QByteArray GreyPng(const QImage& image) {
    const PngRaster raster{.width = image.width(),
                           .height = image.height(),
                           .channels = 1,
                           .dotsPerMetreX = image.dotsPerMeterX(),
                           .dotsPerMetreY = image.dotsPerMeterY()};
    return PngFile(raster, [&](int y) { return image.constScanLine(y); });
}

}  // namespace

QByteArray WritePng(const SymbolPicture& picture) {
    if (picture.outputWidth <= 0 || picture.outputHeight <= 0) {
        return {};
    }
    RequireRasterSize(picture);
    const QImage image = PaintRaster(picture);
    return image.format() == QImage::Format_Grayscale8 ? GreyPng(image) : EncodePng(image);
}

// An opaque raster is written here: grey when every pixel is grey (a symbol in black
// and white, its edges shaded), else RGB. The decoded pixels are the image's own.
// Others go through Qt's writer.
QByteArray EncodePng(const QImage& image) {
    QByteArray bytes;
    if (image.isNull()) {
        return bytes;
    }
    if (image.format() == QImage::Format_Grayscale8) {
        return GreyPng(image);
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
    thread_local std::vector<std::uint8_t> rows[2];
    const PngRaster raster{.width = width,
                           .height = height,
                           .channels = grey ? 1 : 3,
                           .dotsPerMetreX = image.dotsPerMeterX(),
                           .dotsPerMetreY = image.dotsPerMeterY()};
    return PngFile(raster, [&](int y) {
        std::vector<std::uint8_t>& samples = rows[y & 1];
        samples.resize(std::size_t(width) * (grey ? 1 : 3));
        std::uint8_t* out = samples.data();
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            *out++ = std::uint8_t(qRed(row[x]));
            if (!grey) {
                *out++ = std::uint8_t(qGreen(row[x]));
                *out++ = std::uint8_t(qBlue(row[x]));
            }
        }
        return static_cast<const std::uint8_t*>(samples.data());
    });
}

}  // namespace zelba
