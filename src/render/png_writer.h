#pragma once

#include <cstdint>
#include <string>

namespace zelba {

struct Raster;
struct ReferenceDevice;
struct SymbolPicture;

// An opaque raster of 8-bit samples as a PNG file stores it.
struct PngRaster {
    int width = 0;
    int height = 0;
    int channels = 1;       // 1 grey, 3 RGB
    int dotsPerMetreX = 0;  // the density, stored when both are above 0
    int dotsPerMetreY = 0;
};

// Row y of a raster: width × channels samples, valid until row y + 2 is asked for.
using PngRowAt = const std::uint8_t* (*)(const void* context, int y);

// The PNG file (ISO/IEC 15948) of the raster whose rows rowAt(context, y) gives, asked
// for in order, each once. The samples are compressed by a coder made for rasters of
// runs (png_writer.cpp says how): a row that repeats the one above costs a few codes, a
// run of one value a code or two.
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

// The PNG file of a raster: grey samples when every pixel is grey, else RGB; the decoded
// pixels are the raster's own. An empty raster gives no bytes.
std::string RasterPng(const Raster& raster);

// The output picture's PNG file: PaintRaster and RasterPng, in the thread's own raster.
std::string PngDocument(const SymbolPicture& picture, const ReferenceDevice& device);

}  // namespace zelba
