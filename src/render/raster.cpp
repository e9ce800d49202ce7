#include "render/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <variant>

#include "base/platform_error.h"
#include "font/glyph_rasters.h"
#include "render/glyph_cache.h"

namespace zelba {

namespace {

bool IsGrey(Colour c) {
    return c.red == c.green && c.green == c.blue;
}

std::uint32_t RgbWord(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return 0xff000000u | std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | blue;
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

// The pixels of the picture's fills, one byte a pixel (grey) or four (RGB32). A row that
// no horizontal edge cuts and that starts on no edge is the row above again: the rows
// take it as a repeat (Rows::Repeat, a copy in a raster), and paint the others where
// Rows::Start gives room for it.
class FillPainter {
  public:
    template <typename Rows>
    void Paint(const SymbolPicture& picture, bool grey, Rows& rows);

  private:
    void PaintRow(std::int64_t top, std::uint8_t* out);

    int width_ = 0, channels_ = 1;
    std::vector<PixelFill> fills_;
    std::vector<std::int64_t> edges_;
    std::vector<std::uint8_t> levels_;
};

// The rows of a raster, rows of stride bytes.
class RasterRows {
  public:
    RasterRows(std::uint8_t* bits, std::size_t stride, std::size_t bytes)
        : bits_(bits), stride_(stride), bytes_(bytes) {}
    std::uint8_t* Start(int y) { return bits_ + stride_ * std::size_t(y); }
    void Repeat(int y) { std::memcpy(Start(y), Start(y - 1), bytes_); }

  private:
    std::uint8_t* bits_;
    std::size_t stride_, bytes_;
};

// The rows of bands: a row painted starts a band, a repeat lengthens it.
class BandRows {
  public:
    explicit BandRows(RasterBands& bands) : bands_(bands) {}
    std::uint8_t* Start(int y) {
        bands_.starts.push_back(y);
        const std::size_t width = std::size_t(bands_.width);
        bands_.rows.resize(bands_.rows.size() + width);
        return bands_.rows.data() + bands_.rows.size() - width;
    }
    void Repeat(int) {}

  private:
    RasterBands& bands_;
};

// The rows of a grey raster painted once each: a row painted goes at the end of the
// bands, a repeat takes the place of the row above.
class PlacedRows {
  public:
    explicit PlacedRows(GreyRows& rows) : rows_(rows) {}
    std::uint8_t* Start(int y) {
        const std::size_t width = std::size_t(rows_.width);
        rows_.placeInBands[std::size_t(y)] = rows_.bands.size();
        rows_.bands.resize(rows_.bands.size() + width);
        return rows_.bands.data() + rows_.bands.size() - width;
    }
    void Repeat(int y) {
        rows_.placeInBands[std::size_t(y)] = rows_.placeInBands[std::size_t(y) - 1];
        rows_.repeatsAbove[std::size_t(y)] = 1;
    }

  private:
    GreyRows& rows_;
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
                level[c] = std::uint8_t(MultiplyLevel(fill.colour[std::size_t(c)], alpha) +
                                        MultiplyLevel(level[c], 255 - alpha));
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
    for (int x = 0; x < width_; ++x) {
        const std::uint8_t* level = levels_.data() + 3 * x;
        const std::uint32_t word = RgbWord(level[0], level[1], level[2]);
        std::memcpy(out + 4 * x, &word, 4);
    }
}

template <typename Rows>
void FillPainter::Paint(const SymbolPicture& picture, bool grey, Rows& rows) {
    width_ = picture.outputWidth;
    const int height = picture.outputHeight;
    channels_ = grey ? 1 : 3;
    const double sx = picture.ScaleX(), sy = picture.ScaleY();
    // The nearest step, halves away from zero as std::llround rounds them, within the
    // raster; rounded here, where the library's call was most of a fill's placing.
    const auto place = [](double pixels, int size) {
        const double steps = pixels * kSteps;
        const std::int64_t most = std::int64_t(size) * kSteps;
        if (!(steps > 0))
            return std::int64_t(0);
        if (steps >= double(most))
            return most;
        const auto whole = std::int64_t(steps);
        return std::min(most, whole + (steps - double(whole) >= 0.5));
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
    auto edge = edges_.begin();
    bool previousWhole = false;
    for (int y = 0; y < height; ++y) {
        const std::int64_t top = y * kSteps, bottom = top + kSteps;
        while (edge != edges_.end() && *edge < top)
            ++edge;
        const bool startsOnEdge = edge != edges_.end() && *edge == top;
        auto next = startsOnEdge ? edge + 1 : edge;
        const bool whole = next == edges_.end() || *next >= bottom;
        if (whole && previousWhole && !startsOnEdge) {
            rows.Repeat(y);
        } else {
            PaintRow(top, rows.Start(y));
        }
        previousWhole = whole;
    }
}

bool AllGrey(const SymbolPicture& picture) {
    for (const auto& primitive : picture.primitives) {
        const Colour c = std::visit([](const auto& p) { return p.colour; }, primitive);
        if (!IsGrey(c))
            return false;
    }
    return true;
}

bool FillsGrey(const SymbolPicture& picture) {
    return std::all_of(picture.primitives.begin(), picture.primitives.end(),
                       [](const Primitive& primitive) {
                           const auto* fill = std::get_if<FilledRect>(&primitive);
                           return fill == nullptr || IsGrey(fill->colour);
                       });
}

}  // namespace

void RequireRasterSize(const SymbolPicture& picture) {
    if (std::int64_t(picture.outputWidth) * picture.outputHeight > kLargestRasterPixels) {
        throw PictureSizeError(picture.outputWidth, picture.outputHeight);
    }
}

namespace {

// The fills into the raster, sized and laid out as the picture's output.
void PaintFills(const SymbolPicture& picture, const ReferenceDevice& device, Raster& raster) {
    raster.width = std::max(0, picture.outputWidth);
    raster.height = std::max(0, picture.outputHeight);
    if (raster.empty()) {
        raster.width = raster.height = 0;
        raster.pixels.clear();
        return;
    }
    RequireRasterSize(picture);
    const bool grey = AllGrey(picture);
    raster.channels = grey ? 1 : 4;
    // Grey rows padded to 4 bytes, as toolkits lay out their images.
    raster.stride =
        grey ? (std::size_t(raster.width) + 3) & ~std::size_t(3) : std::size_t(raster.width) * 4;
    raster.pixels.resize(raster.stride * std::size_t(raster.height));
    // The picture's physical size is the reference device's, as in the metafile.
    raster.dotsPerMetreX = int(std::lround(1000 / device.MillimetresPerPixelX()));
    raster.dotsPerMetreY = int(std::lround(1000 / device.MillimetresPerPixelY()));
    RasterRows rows(raster.pixels.data(), raster.stride,
                    std::size_t(raster.width) * std::size_t(raster.channels));
    thread_local FillPainter painter;
    painter.Paint(picture, grey, rows);
}

}  // namespace

void PaintRaster(const SymbolPicture& picture, const ReferenceDevice& device, Raster& raster) {
    PaintFills(picture, device, raster);
    if (!raster.empty())
        PaintTexts(picture, raster);
}

bool PaintGreyRows(const SymbolPicture& picture, const ReferenceDevice& device, GreyRows& rows) {
    rows.rows.clear();
    rows.repeatsAbove.clear();
    rows.bands.clear();
    rows.width = std::max(0, picture.outputWidth);
    rows.height = std::max(0, picture.outputHeight);
    if (rows.width == 0 || rows.height == 0) {
        rows.width = rows.height = 0;
        return true;
    }
    RequireRasterSize(picture);
    if (!AllGrey(picture))
        return false;
    const std::size_t width = std::size_t(rows.width), height = std::size_t(rows.height);
    rows.dotsPerMetreX = int(std::lround(1000 / device.MillimetresPerPixelX()));
    rows.dotsPerMetreY = int(std::lround(1000 / device.MillimetresPerPixelY()));
    rows.repeatsAbove.assign(height, 0);
    rows.placeInBands.resize(height);
    PlacedRows placed(rows);
    thread_local FillPainter painter;
    painter.Paint(picture, true, placed);

    // The rows the glyphs cover, copied out of their bands and the glyphs laid over them.
    thread_local std::vector<PlacedGlyph> glyphs;
    PlaceTexts(picture, glyphs);
    int top = rows.height, bottom = 0;
    for (const PlacedGlyph& glyph : glyphs) {
        top = std::min(top, std::max(0, glyph.y));
        bottom = std::max(bottom, std::min(rows.height, glyph.y + glyph.coverage->height));
    }
    Raster& texts = rows.texts;
    texts.width = rows.width;
    texts.height = std::max(0, bottom - top);
    texts.channels = 1;
    texts.stride = width;
    texts.pixels.resize(width * std::size_t(texts.height));
    for (int y = top; y < bottom; ++y)
        std::memcpy(texts.Row(y - top), rows.bands.data() + rows.placeInBands[std::size_t(y)],
                    width);
    LayGlyphs(glyphs, texts, top);

    rows.rows.resize(height);
    for (int y = 0; y < rows.height; ++y) {
        const bool text = y >= top && y < bottom;
        rows.rows[std::size_t(y)] =
            text ? texts.Row(y - top) : rows.bands.data() + rows.placeInBands[std::size_t(y)];
        // A band's repeat is its row again unless a text lies over the one or the other;
        // every other row is compared with the row above.
        std::uint8_t& repeats = rows.repeatsAbove[std::size_t(y)];
        if (y > 0 && (repeats == 0 || text || y == bottom))
            repeats =
                std::memcmp(rows.rows[std::size_t(y)], rows.rows[std::size_t(y) - 1], width) == 0;
    }
    return true;
}

Raster RenderRaster(const SymbolPicture& picture, const ReferenceDevice& device) {
    Raster raster;
    PaintRaster(picture, device, raster);
    return raster;
}

Raster RenderFills(const SymbolPicture& picture, const ReferenceDevice& device) {
    Raster raster;
    PaintFills(picture, device, raster);
    return raster;
}

std::optional<RasterBands> RenderFillBands(const SymbolPicture& picture) {
    if (!FillsGrey(picture)) {
        return std::nullopt;
    }
    RasterBands bands;
    if (picture.outputWidth <= 0 || picture.outputHeight <= 0) {
        return bands;
    }
    RequireRasterSize(picture);
    bands.width = picture.outputWidth;
    bands.height = picture.outputHeight;
    BandRows rows(bands);
    thread_local FillPainter painter;
    painter.Paint(picture, true, rows);
    return bands;
}

bool TextTouchesRows(const SymbolPicture& picture, int first, int last) {
    const double sy = picture.ScaleY();
    for (const auto& primitive : picture.primitives) {
        const auto* text = std::get_if<PlacedText>(&primitive);
        if (text == nullptr || text->text.empty())
            continue;
        const double top = std::floor(text->y * sy) - 1;
        const double bottom = std::ceil((text->y + text->cellHeight) * sy) + 1;
        if (top <= last && bottom >= first)
            return true;
    }
    return false;
}

Raster RgbRaster(const Raster& raster) {
    if (raster.channels == 4 || raster.empty()) {
        return raster;
    }
    Raster rgb = raster;
    rgb.channels = 4;
    rgb.stride = std::size_t(raster.width) * 4;
    rgb.pixels.resize(rgb.stride * std::size_t(raster.height));
    for (int y = 0; y < raster.height; ++y) {
        const std::uint8_t* from = raster.Row(y);
        std::uint8_t* to = rgb.Row(y);
        for (int x = 0; x < raster.width; ++x) {
            const std::uint32_t word = RgbWord(from[x], from[x], from[x]);
            std::memcpy(to + 4 * x, &word, 4);
        }
    }
    return rgb;
}

}  // namespace zelba
