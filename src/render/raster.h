#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture/picture.h"
#include "picture/reference_device.h"

namespace zelba {

// An opaque raster: rows of stride bytes, each pixel one grey level (channels 1) or one
// 32-bit word 0xffRRGGBB in the machine's byte order (channels 4, the layout of Qt's
// RGB32 images), with the density the reference device gives it.
struct Raster {
    int width = 0, height = 0;
    int channels = 1;
    std::size_t stride = 0;
    std::vector<std::uint8_t> pixels;
    int dotsPerMetreX = 0, dotsPerMetreY = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* Row(int y) const { return pixels.data() + stride * std::size_t(y); }
    std::uint8_t* Row(int y) { return pixels.data() + stride * std::size_t(y); }
};

// x × a / 255 for levels x and a of 0 to 255, rounded: a level under a cover of a.
inline int MultiplyLevel(int x, int a) {
    const int t = x * a + 0x80;
    return ((t >> 8) + t) >> 8;
}

// The most pixels a raster may have: 2^25, 128 MiB at 4 bytes a pixel, so that the
// raster, its PNG and the clipboard's hand-over of it stay well under 512 MB. The vector
// formats are bound only by the side limit of MakeSymbolPicture.
inline constexpr std::int64_t kLargestRasterPixels = std::int64_t(1) << 25;

// Raises a PictureSizeError when the picture's raster would be larger.
void RequireRasterSize(const SymbolPicture& picture);

// Paints the output picture into raster, outputWidth × outputHeight pixels, reusing the
// raster's memory: grey when every fill and text is grey, else RGB. An empty picture
// gives an empty raster; one too large raises RequireRasterSize's error first.
//
// The fills follow the rule cairo, the renderer under librsvg, follows for our SVG
// (raster.cpp says how): a pixel an edge cuts is as dark as the share of it the bar
// covers, so the raster reads wherever a rendering of the vector picture does. Where every
// edge falls on a whole pixel the edges are sharp: JAN at the rates that are multiples of
// 50 % (every module a whole number of pixels), ITF, whose wide bars are 2.5 modules, at
// multiples of 100 %. The texts are the symbol font's glyphs, antialiased by FreeType,
// laid over the fills (glyph_cache.h).
void PaintRaster(const SymbolPicture& picture, const ReferenceDevice& device, Raster& raster);
Raster RenderRaster(const SymbolPicture& picture, const ReferenceDevice& device);

// A grey raster as its rows, each painted once: a row that repeats the one above is the
// same pixels again rather than a copy of them. rows[y] is row y's width pixels and
// repeatsAbove[y] is 1 when they are row y - 1's (0 for row 0), as comparing them would
// find; the rows live in the buffers behind them until they are painted again.
struct GreyRows {
    int width = 0, height = 0;
    int dotsPerMetreX = 0, dotsPerMetreY = 0;
    std::vector<const std::uint8_t*> rows;
    std::vector<std::uint8_t> repeatsAbove;

    // The fills' bands, each row painted once, and the rows the texts lie over, copied
    // from their bands with the glyphs laid over them.
    std::vector<std::uint8_t> bands;
    Raster texts;
    std::vector<std::size_t> placeInBands;
};

// The picture's raster as PaintRaster paints it, pixel for pixel, as rows: what a PNG
// file is coded from, with no row painted, copied or compared twice. false (and rows
// left half made) when a fill or a text is not grey, which PaintRaster paints in RGB. An
// empty picture gives no rows; one too large raises RequireRasterSize's error.
bool PaintGreyRows(const SymbolPicture& picture, const ReferenceDevice& device, GreyRows& rows);

// The raster of the picture's fills alone (the bars, the frame, the background), as
// PaintRaster paints them: what a scan line across the bars crosses, made without the
// glyphs' work. TextTouchesRows tells where the texts would lie over it.
Raster RenderFills(const SymbolPicture& picture, const ReferenceDevice& device);

// The grey levels of RenderFills kept as bands of equal rows, as they are painted: each
// band's first row (starts, rising from 0) and its row of width pixels (rows, band after
// band). A row that repeats the one above lengthens its band; a band may still repeat the
// band before it. A picture's few bands are what the scan check reads, without a raster
// of its whole height.
struct RasterBands {
    int width = 0, height = 0;
    std::vector<int> starts;
    std::vector<std::uint8_t> rows;
};

// The picture's fills in bands, on the picture's own device, as RenderFills paints them and
// GreyOf would read them; nothing when a fill is not grey. An empty picture gives empty
// bands; one too large for a raster raises RequireRasterSize's error.
std::optional<RasterBands> RenderFillBands(const SymbolPicture& picture);

// Whether a text of the picture may touch a raster row from first to last (both
// included): its cell as PaintRaster scales it, with a pixel more above and below for the
// antialiasing. A glyph keeps within its cell, the font's ascent plus descent as Windows
// counts them (usWinAscent and usWinDescent bound every glyph of a face).
bool TextTouchesRows(const SymbolPicture& picture, int first, int last);

// The same raster with 4-byte pixels: what a toolkit image of RGB32 takes over as it is.
Raster RgbRaster(const Raster& raster);

}  // namespace zelba
