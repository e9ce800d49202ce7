#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zelba {

struct Raster;
struct ReferenceDevice;
struct SymbolPicture;

// An opaque raster as a PNG file stores it. Its rows are given in 8-bit samples; a grey
// raster may be stored in fewer bits a sample (1, 2 or 4) when every sample is one of
// the levels those bits hold exactly: the multiples of 255 / (2^bits - 1) (0 and 255;
// 0, 85, 170 and 255; the multiples of 17). LowestGreyDepth finds them.
struct PngRaster {
    int width = 0;
    int height = 0;
    int channels = 1;       // 1 grey, 3 RGB
    int bitDepth = 8;       // bits a stored sample: 8, or 1, 2 or 4 for grey
    int dotsPerMetreX = 0;  // the density, stored when both are above 0
    int dotsPerMetreY = 0;
};

// The fewest bits a grey sample (1, 2, 4 or 8) that hold each of count samples exactly.
int LowestGreyDepth(const std::uint8_t* samples, std::size_t count);

// Row y of a raster: width × channels 8-bit samples, valid until row y + 2 is asked for.
using PngRowAt = const std::uint8_t* (*)(const void* context, int y);

// The PNG file (ISO/IEC 15948) of the raster whose rows rowAt(context, y) gives, asked
// for in order, each once. The samples are compressed by a coder made for rasters of
// runs (png_writer.cpp says how): rows that repeat the one above cost a code per 258
// bytes, a run of one value a code or two. Samples below 8 bits are packed as PNG packs
// them, the first leftmost in its byte, the bits past a row's end zeros.
std::string PngFileOfRows(const PngRaster& raster, PngRowAt rowAt, const void* context);

// The same with the rows from any callable: rowAt(y).
template <typename RowAt>
std::string PngFile(const PngRaster& raster, const RowAt& rowAt) {
    return PngFileOfRows(
        raster,
        [](const void* context, int y) -> const std::uint8_t* {
            return (*static_cast<const RowAt*>(context))(y);
        },
        &rowAt);
}

// The PNG file of a raster: grey samples when every pixel is grey, in the fewest bits
// that hold every level (1 bit for black and white), else RGB; the decoded pixels are
// the raster's own. An empty raster gives no bytes.
std::string RasterPng(const Raster& raster);

// The output picture's PNG file: PaintRaster and RasterPng, in the thread's own raster.
std::string PngDocument(const SymbolPicture& picture, const ReferenceDevice& device);

}  // namespace zelba
