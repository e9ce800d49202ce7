#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "grade/print_grade.h"
#include "render/raster.h"

namespace zelba {

// A PNG file as a grey raster: colour turned to grey, transparency laid on white, the
// levels libpng's simplified reader gives (a partly transparent colour pixel, which it lays
// on white through approximate tables, may differ from its by one level). The resolution
// its pHYs chunk states, in dots per inch, or 0.
struct GreyPicture {
    GreyRaster raster;
    double dotsPerInch = 0;
};

// The largest picture the grade reads: as many pixels as the program's largest raster,
// and rows of at most 2^17 pixels, since a row is graded in memory of up to some 200 bytes
// a pixel (its profile, runs, edges and the symbol search's tables), 26 MB for such a row.
inline constexpr std::int64_t kLargestGradedPixels = kLargestRasterPixels;
inline constexpr std::int64_t kWidestGradedPicture = std::int64_t(1) << 17;
// The largest file read: twice the raw size of the largest picture in the widest pixels a
// PNG has (16-bit RGBA, 8 bytes), room enough for its compression's overhead and its
// other chunks.
inline constexpr std::int64_t kLargestPngFileBytes = 2 * 8 * kLargestGradedPixels;

// Why a file could not be read; what() says it in English.
class PngReadError : public std::runtime_error {
  public:
    enum class Cause {
        Unreadable,       // it cannot be opened or read: reason is the system's, error its number
        NotRegularFile,   // a folder, FIFO, device or socket: reason names which
        TooLargeFile,     // more than kLargestPngFileBytes: size
        TooLargePicture,  // a declared picture over the limits: width and height
        NotPng,           // libpng refuses it: reason is libpng's
    };
    PngReadError(Cause cause, std::string path, std::string reason, std::int64_t size,
                 std::uint32_t width, std::uint32_t height, int error = 0);
    Cause cause;
    std::string path;
    std::string reason;
    std::int64_t size;
    std::uint32_t width, height;
    int error;  // errno behind an Unreadable, so that a caller can say it in its language
};

// Reads the file through one descriptor, opened so that a FIFO cannot block it, and
// refuses any file that is not a regular one; the picture's declared size is checked
// before any of its pixels are held, and libpng's limits on chunks are set. Throws a
// PngReadError.
GreyPicture ReadGreyPng(const std::string& path);

}  // namespace zelba
