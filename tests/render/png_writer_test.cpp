#include "render/png_writer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "grade/png_reader.h"
#include "render/raster.h"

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
// byte and on into the row, repeated rows before and after other rows, samples with no
// run at all in the nine-bit literals, a row wider than the checksum's modulus and more
// repeated rows than it.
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
        {"a run from the filter byte into the row",
         Make(300, 4, 1, [](int x, int y) { return std::uint8_t(x < 100 + y ? 0 : 255); })},
        {"a row that goes on with the run of the row above",
         Make(300, 3, 1,
              [](int x, int y) {
                  return std::uint8_t(y == 0 ? (x < 150 ? 255 : 0) : y == 1 ? 0 : x % 2 * 255);
              })},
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
        {"more repeated rows than the checksum's modulus",
         Make(5, 70000, 1, [&](int x, int) { return noise[std::size_t(x)]; })},
        {"repeated rows wider than a copy reaches",
         Make(40000, 4, 1, [&](int x, int y) { return noise[std::size_t(x + y / 2)]; })},
    };
    // Stacks of repeated rows whose bytes end a copy at each length around the longest:
    // rows of 1 + 1 bytes (too short for a copy once, 4 bytes twice), 257, 258, 259 + 1.
    std::vector<Case> stacks = cases;
    for (const int width : {1, 2, 64, 256, 257, 258, 259, 300}) {
        for (const int height : {2, 3, 7}) {
            stacks.push_back({"a stack of " + std::to_string(height) + " rows " +
                                  std::to_string(width) + " wide",
                              Make(width, height, 1, [&](int x, int y) {
                                  return std::uint8_t(
                                      y == height - 1 && height > 3 ? 7 : noise[std::size_t(x)]);
                              })});
        }
    }
    for (const Case& c : stacks) {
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

// The raster's picture as the program holds one: grey, or 32-bit words 0xffRRGGBB.
zelba::Raster Picture(int width, int height, int channels,
                      const std::function<std::uint32_t(int x, int y)>& level) {
    zelba::Raster r;
    r.width = width;
    r.height = height;
    r.channels = channels;
    r.stride = std::size_t(width) * std::size_t(channels) + (channels == 1 ? 3 : 0);  // padded
    r.pixels.assign(r.stride * std::size_t(height), 0x5a);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = level(x, y);
            if (channels == 1) {
                r.Row(y)[x] = std::uint8_t(v);
            } else {
                const std::uint32_t word = v <= 255 ? 0xff000000u | v * 0x010101u : v;
                std::memcpy(r.Row(y) + 4 * x, &word, 4);
            }
        }
    }
    return r;
}

// The grey levels libpng's reader (the grade's) gives for a PNG file.
std::vector<std::uint8_t> ReadByLibpng(const std::string& file) {
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/x.png";
    std::ofstream(path, std::ios::binary).write(file.data(), std::streamsize(file.size()));
    return ReadGreyPng(path).raster.pixels;
}

// Cycles through levels, changing every column and every third row, with rows that
// repeat the one above between: the samples pack to bytes that differ at every bit place.
std::function<std::uint32_t(int, int)> Cycling(std::vector<std::uint32_t> levels) {
    return
        [levels](int x, int y) { return levels[std::size_t(x * 7 + y / 3 * 5) % levels.size()]; };
}

TEST(RasterPng, StoresTheFewestBitsThatHoldEveryLevelExactly) {
    std::vector<std::uint32_t> sixteen;
    for (std::uint32_t k = 0; k < 16; ++k)
        sixteen.push_back(17 * k);
    struct Case {
        const char* name;
        int width;
        std::vector<std::uint32_t> levels;
        int channels;
        int depth;       // IHDR's bit depth
        int colourType;  // 0 grey, 2 RGB
    };
    // Widths on and off whole bytes of packed samples: the last byte's padding bits.
    const Case cases[] = {
        {"black and white", 16, {0, 255}, 1, 1, 0},
        {"black and white, 13 wide", 13, {0, 255}, 1, 1, 0},
        {"black and white, 1 wide", 1, {0, 255}, 1, 1, 0},
        {"white only, 9 wide", 9, {255}, 1, 1, 0},
        {"four levels", 12, {0, 85, 170, 255}, 1, 2, 0},
        {"four levels, 7 wide", 7, {0, 85, 170, 255}, 1, 2, 0},
        {"two grey levels, 3 wide", 3, {85, 170}, 1, 2, 0},
        {"sixteen levels", 10, sixteen, 1, 4, 0},
        {"sixteen levels, 5 wide", 5, sixteen, 1, 4, 0},
        {"sixteen levels and one between", 9, {0, 17, 34, 255, 128}, 1, 8, 0},
        {"black, white and 1 off white", 8, {0, 255, 254}, 1, 8, 0},
        {"black and white as RGB words", 11, {0, 255}, 4, 1, 0},
        {"sixteen levels as RGB words", 6, sixteen, 4, 4, 0},
        {"a colour", 6, {0, 255, 0xffff0000u}, 4, 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zelba::Raster raster = Picture(c.width, 12, c.channels, Cycling(c.levels));
        const std::string file = RasterPng(raster);
        ASSERT_GT(file.size(), 26u);
        EXPECT_EQ(int(std::uint8_t(file[24])), c.depth);
        EXPECT_EQ(int(std::uint8_t(file[25])), c.colourType);
        std::vector<std::uint8_t> grey;  // a grey word's lowest byte, blue, is its level
        for (int y = 0; y < raster.height; ++y) {
            for (int x = 0; x < raster.width; ++x)
                grey.push_back(raster.Row(y)[x * c.channels]);
        }
        const QImage decoded = QImage::fromData(QByteArray::fromStdString(file), "PNG");
        ASSERT_EQ(decoded.size(), QSize(c.width, 12));
        for (int y = 0; y < raster.height; ++y) {
            for (int x = 0; x < raster.width; ++x) {
                std::uint32_t word = 0;
                if (c.channels == 4)
                    std::memcpy(&word, raster.Row(y) + 4 * x, 4);
                const QRgb expected =
                    c.channels == 1 ? qRgb(raster.Row(y)[x], raster.Row(y)[x], raster.Row(y)[x])
                                    : QRgb(word);
                ASSERT_EQ(decoded.pixel(x, y), expected) << x << ", " << y;
            }
        }
        if (c.colourType == 0) {
            EXPECT_EQ(ReadByLibpng(file), grey);
        }
    }
}

TEST(LowestGreyDepth, IsTheFewestBitsWhoseLevelsHoldEverySample) {
    struct Case {
        std::vector<std::uint8_t> samples;
        int depth;
    };
    const Case cases[] = {
        {{}, 1},   {{0, 255, 255, 0}, 1}, {{85}, 2}, {{170, 0, 255}, 2},
        {{17}, 4}, {{238, 0, 85}, 4},     {{1}, 8},  {{0, 255, 127}, 8},
        {{16}, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LowestGreyDepth(c.samples.data(), c.samples.size()), c.depth)
            << int(c.samples.size());
}

}  // namespace
}  // namespace zelba
