#include "render/png_writer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#if ZELBA_HAVE_ZLIB
#include <zlib.h>
#endif

namespace zelba {
namespace {

// A raster held whole, its rows one after another.
struct Raster {
    PngRaster shape;
    std::vector<std::uint8_t> samples;

    std::size_t RowLength() const { return std::size_t(shape.width) * std::size_t(shape.channels); }
    const std::uint8_t* Row(int y) const { return samples.data() + std::size_t(y) * RowLength(); }
};

Raster Make(int width, int height, int channels,
            const std::function<std::uint8_t(int x, int y)>& sample) {
    Raster r{.shape = {.width = width, .height = height, .channels = channels}, .samples = {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * channels; ++x)
            r.samples.push_back(sample(x, y));
    return r;
}

QByteArray Png(const Raster& raster) {
    return QByteArray::fromStdString(PngFile(raster.shape, [&](int y) { return raster.Row(y); }));
}

// The file read back by Qt's PNG reader, sample for sample.
std::vector<std::uint8_t> Decoded(const QByteArray& file, int channels) {
    QImage image = QImage::fromData(file, "PNG");
    if (image.isNull())
        return {};
    image =
        image.convertToFormat(channels == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    const std::size_t length = std::size_t(image.width()) * std::size_t(channels);
    std::vector<std::uint8_t> samples;
    for (int y = 0; y < image.height(); ++y)
        samples.insert(samples.end(), image.constScanLine(y), image.constScanLine(y) + length);
    return samples;
}

#if ZELBA_HAVE_ZLIB
// The image data inflated by zlib, which also checks the stream's Adler-32; empty when
// the stream is not whole and sound or inflates to more than most bytes.
std::vector<std::uint8_t> Inflated(const QByteArray& file, std::size_t most) {
    std::vector<std::uint8_t> compressed;
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const auto length =
            qsizetype(std::uint8_t(file[at]) << 24 | std::uint8_t(file[at + 1]) << 16 |
                      std::uint8_t(file[at + 2]) << 8 | std::uint8_t(file[at + 3]));
        if (file.mid(at + 4, 4) == "IDAT")
            compressed.insert(compressed.end(), file.begin() + at + 8,
                              file.begin() + at + 8 + length);
        at += length + 12;
    }
    std::vector<std::uint8_t> raw(most + 1);
    uLongf rawLength = uLongf(raw.size());
    if (uncompress(raw.data(), &rawLength, compressed.data(), uLong(compressed.size())) != Z_OK)
        return {};
    raw.resize(rawLength);
    return raw;
}
#endif

// Rasters that take each of the coder's paths: lone samples, runs at and around the
// longest copy (258), a run carried from one row's end through the next row's filter
// byte, repeated rows before and after other rows, samples with no run at all in the
// nine-bit literals, a row wider than the checksum's modulus.
TEST(PngFile, DecodesToTheRastersSamples) {
    std::mt19937 random(7);
    const std::vector<int> runs = {1, 2, 3, 4, 257, 258, 259, 260, 516, 517, 1000};
    int runsWidth = 0;
    for (int n : runs)
        runsWidth += n;
    std::vector<std::uint8_t> noise(400000);
    for (auto& s : noise)
        s = std::uint8_t(144 + random() % 112);
    struct Case {
        std::string name;
        Raster raster;
    };
    const std::vector<Case> cases = {
        {"one black pixel", Make(1, 1, 1, [](int, int) { return 0; })},
        {"one long run", Make(1000, 1, 1, [](int, int) { return 255; })},
        {"runs of each length", Make(runsWidth, 2, 1,
                                     [&](int x, int y) {
                                         int run = 0;
                                         for (int end = runs[0]; x >= end;
                                              end += runs[std::size_t(++run)]) {
                                         }
                                         return std::uint8_t((run + y) % 2 == 0 ? 0 : 255);
                                     })},
        {"black run through the filter byte",
         Make(300, 4, 1, [](int x, int y) { return std::uint8_t(x < 200 + y ? 255 : 0); })},
        {"repeated rows, then others, then repeated again",
         Make(300, 40, 1,
              [](int x, int y) {
                  if (y < 15 || y >= 25)
                      return std::uint8_t((x / 7) % 2 == 0 ? 0 : 255);
                  return std::uint8_t(x * y);
              })},
        {"grey samples with no runs",
         Make(500, 30, 1, [&](int x, int y) { return noise[std::size_t(y * 500 + x)]; })},
        {"RGB samples with no runs",
         Make(400, 20, 3, [&](int x, int y) { return noise[std::size_t(y * 1200 + x)]; })},
        {"a row wider than the checksum's modulus",
         Make(70000, 3, 1,
              [&](int x, int y) { return noise[std::size_t(y * 70000 + x) % noise.size()]; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = Png(c.raster);
        EXPECT_EQ(Decoded(file, c.raster.shape.channels), c.raster.samples);
#if ZELBA_HAVE_ZLIB
        const std::size_t filtered =
            std::size_t(c.raster.shape.height) * (c.raster.RowLength() + 1);
        EXPECT_EQ(Inflated(file, filtered).size(), filtered);
#endif
    }
}

TEST(PngFile, StoresTheDensityOnlyWhenGiven) {
    Raster raster = Make(3, 2, 1, [](int x, int) { return std::uint8_t(x * 100); });
    EXPECT_FALSE(Png(raster).contains("pHYs"));
    raster.shape.dotsPerMetreX = 3780;   // 96 dpi
    raster.shape.dotsPerMetreY = 11811;  // 300 dpi
    const QImage image = QImage::fromData(Png(raster), "PNG");
    EXPECT_EQ(image.dotsPerMeterX(), 3780);
    EXPECT_EQ(image.dotsPerMeterY(), 11811);
}

TEST(PngFile, AsksForEachRowOnceInOrderAndIsTheSameWhenMadeAgain) {
    const Raster raster =
        Make(64, 50, 1, [](int x, int y) { return std::uint8_t(x * y % 3 * 120); });
    std::vector<int> asked;
    const QByteArray first = QByteArray::fromStdString(PngFile(raster.shape, [&](int y) {
        asked.push_back(y);
        return raster.Row(y);
    }));
    std::vector<int> inOrder(50);
    for (int y = 0; y < 50; ++y)
        inOrder[std::size_t(y)] = y;
    EXPECT_EQ(asked, inOrder);
    // The coder keeps its buffers from one file to the next: nothing of the one before
    // may show in the next.
    Png(Make(3000, 3, 3, [](int x, int) { return std::uint8_t(x); }));
    EXPECT_EQ(Png(raster), first);
}

}  // namespace
}  // namespace zelba
