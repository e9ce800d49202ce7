#pragma once

// The rows of a grey raster as the grade reads them, whole or kept in bands, and the band
// of bars the grade finds in them (print_grade.cpp's one user).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "grade/print_grade.h"

namespace zelba::bar_rows {

// A raster whose darkest and lightest pixels differ by less than this holds no symbol.
constexpr int kMinimumGreySpread = 20;
// A row crossing fewer dark/light edges is no row of bars: EAN-8, the smallest symbol,
// has 22 bars and so 44 edges; stripes of ten bars still count as an attempt at one.
constexpr int kMinimumEdgesPerRow = 20;

inline int EdgeCount(const std::uint8_t* row, int width, int threshold) {
    int edges = 0;
    for (int x = 1; x < width; ++x) {
        edges += (row[x] < threshold) != (row[x - 1] < threshold);
    }
    return edges;
}

inline int Differences(const std::uint8_t* a, const std::uint8_t* b, int width, int threshold) {
    int differences = 0;
    for (int x = 0; x < width; ++x) {
        differences += (a[x] < threshold) != (b[x] < threshold);
    }
    return differences;
}

// The rows of a raster as the grade reads them: each row's pixels, and in turn the rows
// that are not the one above them again (most rows of a picture are), each with its pixels
// and those of the row above (none above the first).
class RasterRows {
  public:
    explicit RasterRows(const GreyRaster& raster) : raster_(raster) {}
    int Width() const { return raster_.width; }
    int Height() const { return raster_.height; }
    const std::uint8_t* Row(int y) const {
        return raster_.pixels.data() + std::size_t(y) * std::size_t(raster_.width);
    }
    template <typename Visit>
    void ForEachNewRow(Visit visit) const {
        for (int y = 0; y < raster_.height; ++y) {
            if (y == 0) {
                visit(y, Row(y), nullptr);
            } else if (std::memcmp(Row(y), Row(y - 1), std::size_t(raster_.width)) != 0) {
                visit(y, Row(y), Row(y - 1));
            }
        }
    }

  private:
    const GreyRaster& raster_;
};

// The same of a raster kept in bands: a row inside a band is the one above it, and only a
// band's first row is compared with the band before.
class BandRows {
  public:
    explicit BandRows(const GreyBands& bands) : bands_(bands) {}
    int Width() const { return bands_.width; }
    int Height() const { return bands_.height; }
    const std::uint8_t* Row(int y) const { return bands_.Row(y); }
    template <typename Visit>
    void ForEachNewRow(Visit visit) const {
        const std::size_t width = std::size_t(bands_.width);
        for (std::size_t band = 0; band < bands_.starts.size(); ++band) {
            const std::uint8_t* row = bands_.rows.data() + band * width;
            if (band == 0) {
                visit(bands_.starts[band], row, nullptr);
            } else if (std::memcmp(row, row - width, width) != 0) {
                visit(bands_.starts[band], row, row - width);
            }
        }
    }

  private:
    const GreyBands& bands_;
};

// The bars: the longest stretch of rows with enough edges, each row like the one above
// it (a spot or a little noise aside). Text and guard bars below them change from row to row.
template <typename Rows>
std::optional<std::pair<int, int>> FindBars(const Rows& raster) {
    const int width = raster.Width(), height = raster.Height();
    if (width == 0 || height == 0) {
        return std::nullopt;
    }
    // The darkest and lightest pixels, looked for in the rows that differ from the one
    // above; a row the same as the one above changes nothing below either.
    std::uint8_t lo = 255, hi = 0;
    raster.ForEachNewRow([&](int, const std::uint8_t* row, const std::uint8_t*) {
        for (const std::uint8_t* p = row; p != row + width; ++p) {
            lo = std::min(lo, *p);
            hi = std::max(hi, *p);
        }
    });
    if (hi - lo < kMinimumGreySpread) {
        return std::nullopt;
    }
    const int threshold = (lo + hi + 1) / 2;
    const int tolerance = std::max(2, width / 50);
    std::optional<std::pair<int, int>> best;
    const auto close = [&](int start, int end) {
        if (start >= 0 && (!best || end - start > best->second - best->first)) {
            best = std::pair{start, end};
        }
    };
    int start = -1;
    raster.ForEachNewRow([&](int y, const std::uint8_t* row, const std::uint8_t* above) {
        if (EdgeCount(row, width, threshold) < kMinimumEdgesPerRow) {
            close(start, y);
            start = -1;
        } else if (start < 0 || Differences(row, above, width, threshold) > tolerance) {
            close(start, y);
            start = y;
        }
    });
    close(start, height);
    return best;
}

}  // namespace zelba::bar_rows
