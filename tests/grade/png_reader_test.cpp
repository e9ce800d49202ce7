/*
 * Checks ReadGreyPng from two sides: that it gives the right grey levels and resolution, and that
 * it refuses what it should for the right cause. For the first, WritePng turns a PngShape and a
 * seed into a file, which is read both by ReadGreyPng and by libpng's simplified reader and
 * compared pixel by pixel. For the second, hand-made bytes are read in a forked child under a
 * memory limit, whose exit status carries the cause back. Refusals whose details matter are caught
 * in the test process itself, where the exception can be inspected.
 */
#include "grade/png_reader.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/hostile_png.h"
#include "support/memory_limit.h"
#include "support/temporary_folder.h"

namespace zelba {
namespace {

using testing::PngChunkStart;
using testing::PngEmptyData;
using testing::PngHeader;

// A PNG file's make-up, written by libpng's own writer.
struct PngShape {
    // The defaults describe a plain 8-bit grey file, so a test names just the fields in which its
    // file differs.
    int colourType = PNG_COLOR_TYPE_GRAY;
    // PNG ties the depth to the colour type: a palette goes up to 8 bits, and colour or alpha
    // samples have 8 or 16. libpng refuses other pairs.
    int bitDepth = 8;
    bool interlaced = false;
    bool transparency = false;  // tRNS: a colour, or an alpha for each palette entry
    double gamma = 0;           // gAMA when not 0
    bool srgb = false;          // sRGB
    bool chromaticities = false;
    // For example, 23622 dots per metre × 0.0254 = 599.9988 dots per inch.
    std::uint32_t dotsPerMetre = 0;  // pHYs when not 0
};

// Names the shape in a failure's trace. An interlaced palette file of 4 bits reads "colour type 3,
// 4 bits, interlaced".
std::string Describe(const PngShape& s) {
    return "colour type " + std::to_string(s.colourType) + ", " + std::to_string(s.bitDepth) +
           " bits" + (s.interlaced ? ", interlaced" : "") + (s.transparency ? ", tRNS" : "") +
           (s.gamma > 0 ? ", gamma " + std::to_string(s.gamma) : "") + (s.srgb ? ", sRGB" : "") +
           (s.chromaticities ? ", cHRM" : "");
}

// A picture of random samples, every row different, written to path.
void WritePng(const std::string& path, const PngShape& shape, std::uint32_t width,
              std::uint32_t height, unsigned seed) {
    FILE* file = std::fopen(path.c_str(), "wb");
    // A failed ASSERT returns from this function alone, which is why the function returns void;
    // the calling test goes on.
    ASSERT_NE(file, nullptr);
    // The null handlers select libpng's own error handling, which prints a message and jumps to
    // the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 on the first pass. When a later libpng call fails, control comes back here
    // with another value and the assertion fails.
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, shape.bitDepth, shape.colourType,
                 shape.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Palette, alphas and samples are drawn from this one generator in a fixed order. Interlacing
    // takes no part in the draws, so two files that differ in it alone hold the same picture for
    // the same seed.
    std::mt19937 random(seed);
    // A palette of every index the bit depth can write.
    const int entries = 1 << std::min(shape.bitDepth, 8);
    if (shape.colourType == PNG_COLOR_TYPE_PALETTE) {
        // With 4 bits there are 16 entries, with 8 bits 256. Any random sample byte below is thus
        // made of valid indices.
        std::vector<png_color> palette(entries);
        for (png_color& c : palette) {
            c = {png_byte(random()), png_byte(random()), png_byte(random())};
        }
        png_set_PLTE(png, info, palette.data(), entries);
    }
    if (shape.transparency) {
        if (shape.colourType == PNG_COLOR_TYPE_PALETTE) {
            std::vector<png_byte> alphas(entries);
            for (std::size_t i = 0; i < alphas.size(); ++i) {
                // Entries 0, 3, 6 are fully transparent, 1, 4, 7 opaque and the rest random. Even
                // a 1-bit palette has one of each extreme.
                alphas[i] = i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : png_byte(random());
            }
            png_set_tRNS(png, info, alphas.data(), entries, nullptr);
        } else {
            // Without a palette, tRNS names a single colour: pixels that match it exactly are
            // transparent and the others stay opaque.
            png_color_16 colour{};  // black, one of the samples drawn below
            png_set_tRNS(png, info, nullptr, 0, &colour);
        }
    }
    if (shape.gamma > 0) {
        png_set_gAMA(png, info, shape.gamma);
    }
    if (shape.srgb) {
        png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    }
    if (shape.chromaticities) {
        // Rec. 709 primaries with a D65 white, and slightly other ones.
        png_set_cHRM(png, info, 0.3127, 0.329, 0.61, 0.33, 0.3, 0.6, 0.15, 0.06);
    }
    if (shape.dotsPerMetre > 0) {
        png_set_pHYs(png, info, shape.dotsPerMetre, shape.dotsPerMetre, PNG_RESOLUTION_METER);
    }
    // Writes the chunks set so far ahead of the picture data, so the optional ones above must be
    // set before this call.
    png_write_info(png, info);
    // Rows are packed and rounded up to whole bytes: 37 pixels take 5 bytes at 1 bit and 222 as
    // 16-bit RGB.
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_byte> image(rowBytes * height);
    for (png_byte& b : image) {
        // Some samples at the ends, where transparency and rounding show.
        const unsigned r = random() % 8;
        b = r == 0 ? 0 : r == 1 ? 255 : png_byte(random());
    }
    std::vector<png_bytep> rows(height);
    for (std::uint32_t y = 0; y < height; ++y) {
        rows[y] = image.data() + y * rowBytes;
    }
    // Takes the whole picture at once and runs the passes of an interlaced file itself, so both
    // kinds are written alike.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes; the file is complete for a reader from here on.
    std::fclose(file);
}

// libpng's simplified reader, as the grade read files before: grey, on white.
std::vector<std::uint8_t> SimplifiedRead(const std::string& path) {
    // The simplified interface expects a zeroed structure with its version filled in before the
    // first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << image.message;
    // Set after the header is read, which fills in the size and the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it. This format has one byte per pixel, so 37 × 23 gives
    // 851.
    image.format = PNG_FORMAT_GRAY;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    const png_color white{255, 255, 255};
    // The output has no alpha, so transparent pixels are laid on this white. A row stride of 0
    // means rows without gaps.
    EXPECT_NE(png_image_finish_read(&image, &white, pixels.data(), 0, nullptr), 0) << image.message;
    return pixels;
}

// Every colour type and bit depth, with and without transparency, gamma and interlacing,
// reads as the simplified reader reads it: the same levels, except where a colour pixel
// is partly transparent, which the simplified reader lays on white through libpng's
// approximate tables and the reader through the sRGB curve itself: there a level apart.
TEST(PngReader, ReadsEveryKindOfPngAsLibpngsSimplifiedReader) {
    const TemporaryFolder folder;
    // The bit depths that PNG allows for each colour type.
    const std::pair<int, std::vector<int>> kinds[] = {{PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}},
                                                      {PNG_COLOR_TYPE_RGB, {8, 16}},
                                                      {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}},
                                                      {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}},
                                                      {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}}};
    unsigned seed = 1;
    for (const auto& [type, depths] : kinds) {
        for (const int depth : depths) {
            for (int variant = 0; variant < 6; ++variant) {
                // Variant 0 is plain and 1 interlaced; 2 has tRNS with gamma 1/2.2; 3 has tRNS
                // with sRGB, interlaced; 4 has gamma 1.0; 5 has gamma 0.6 with cHRM, interlaced.
                PngShape shape{.colourType = type, .bitDepth = depth};
                shape.interlaced = variant % 2 == 1;
                // PNG forbids tRNS in a file that has an alpha channel, so those types go without.
                shape.transparency = variant >= 2 && variant < 4 && !(type & PNG_COLOR_MASK_ALPHA);
                shape.gamma = variant == 2   ? 1.0 / 2.2
                              : variant == 4 ? 1.0
                              : variant == 5 ? 0.6
                                             : 0;
                shape.srgb = variant == 3;
                shape.chromaticities = variant == 5;
                SCOPED_TRACE(Describe(shape));
                const std::string path = folder / ("p" + std::to_string(seed) + ".png");
                const std::string flat = folder / ("f" + std::to_string(seed) + ".png");
                WritePng(path, shape, 37, 23, seed);
                PngShape flatShape = shape;
                flatShape.interlaced = false;
                // The same seed as the file above, raised only afterwards, gives both files the
                // same samples and the next round new ones and new names.
                WritePng(flat, flatShape, 37, 23, seed++);
                const GreyPicture ours = ReadGreyPng(path);
                // The same samples without interlacing: libpng 1.6.39's simplified reader
                // gives wrong levels for an interlaced 16-bit file.
                const std::vector<std::uint8_t> theirs = SimplifiedRead(flat);
                ASSERT_EQ(ours.raster.width, 37);
                ASSERT_EQ(ours.raster.height, 23);
                // The loop below indexes both pictures by one counter, so a difference in size has
                // to stop the test first.
                ASSERT_EQ(ours.raster.pixels.size(), theirs.size());
                // The colour bit is set for RGB, palette and RGB with alpha, not for the grey
                // types. Grey with transparency must therefore match exactly.
                const bool composed = (type & PNG_COLOR_MASK_COLOR) != 0 &&
                                      ((type & PNG_COLOR_MASK_ALPHA) != 0 || shape.transparency);
                int apart = 0;
                for (std::size_t i = 0; i < theirs.size(); ++i) {
                    const int difference = std::abs(ours.raster.pixels[i] - theirs[i]);
                    EXPECT_LE(difference, composed ? 1 : 0) << "pixel " << i;
                    apart += difference != 0;
                }
                if (!composed) {
                    EXPECT_EQ(apart, 0);
                }
            }
        }
    }
}

TEST(PngReader, GivesThePhysChunksResolution) {
    const TemporaryFolder folder;
    const std::string with = folder / "with.png";
    const std::string without = folder / "without.png";
    // 23622 × 0.0254 is 599.9988, not quite 600, hence the tolerance in the check. A file without
    // pHYs must give exactly 0.
    WritePng(with, {.dotsPerMetre = 23622}, 8, 8, 1);  // 600 dpi
    WritePng(without, {}, 8, 8, 1);
    EXPECT_NEAR(ReadGreyPng(with).dotsPerInch, 600, 0.01);
    EXPECT_EQ(ReadGreyPng(without).dotsPerInch, 0);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file when
    // the function returns. Opening it empties an older file of that name.
    std::ofstream(path, std::ios::binary) << bytes;
}

// In a child process with at most 512 MB of address space, as a small machine has: the
// reader's cause of failure, or 100 when it read the file.
int CauseUnderAMemoryLimit(const std::string& path) {
    // The limit is set in the child alone, as it would otherwise hold for the tests that follow.
    const pid_t child = fork();
    if (child == 0) {
        testing::LimitAddressSpace();
        try {
            ReadGreyPng(path);
            // _exit leaves at once: the child must not return into the test runner, nor run the
            // exit handlers and flush the buffers it inherited.
            _exit(100);
        } catch (const PngReadError& e) {
            // The cause travels as its number, so it has to stay below 100 to be told from the
            // other results.
            _exit(static_cast<int>(e.cause));
        } catch (...) {
            // Some other exception, such as std::bad_alloc when the limit is hit.
            _exit(101);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives 200 and the signal's number: 211 for SIGSEGV, which is 11 on
    // Linux.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + WTERMSIG(status);
}

TEST(PngReader, RefusesHostileFilesBeforeTheyCostMemory) {
    using Cause = PngReadError::Cause;
    const TemporaryFolder folder;
    const std::string idat = PngEmptyData();
    // The sizes break different limits: 131073 × 1 is too wide with few pixels, 65535 × 65535 has
    // over four thousand million pixels with neither side beyond 2^17. The chunk lengths of
    // 0x7ffffff0, nearly 2 GB, exceed the child's address space, so allocating the declared length
    // up front could not succeed.
    const struct {
        const char* label;
        std::string bytes;
        Cause cause;
    } cases[] = {
        {"65535 × 65535 declared", PngHeader(65535, 65535) + idat, Cause::TooLargePicture},
        {"a row of 2^17 + 1", PngHeader((1 << 17) + 1, 1) + idat, Cause::TooLargePicture},
        {"2^25 + 1 pixels", PngHeader(1, (1 << 25) + 1) + idat, Cause::TooLargePicture},
        {"PNG's largest, 2^31 - 1 square", PngHeader(0x7fffffff, 0x7fffffff),
         Cause::TooLargePicture},
        {"tEXt of 0x7ffffff0 bytes", PngHeader(10, 10) + PngChunkStart("tEXt", 0x7ffffff0),
         Cause::NotPng},
        {"zTXt of 0x7ffffff0 bytes", PngHeader(10, 10) + PngChunkStart("zTXt", 0x7ffffff0),
         Cause::NotPng},
        {"iCCP of 0x7ffffff0 bytes", PngHeader(10, 10) + PngChunkStart("iCCP", 0x7ffffff0),
         Cause::NotPng},
        {"PLTE of 0x7ffffff0 bytes", PngHeader(10, 10, 3) + PngChunkStart("PLTE", 0x7ffffff0),
         Cause::NotPng},
        {"an unknown chunk of 0x7ffffff0 bytes",
         PngHeader(10, 10) + PngChunkStart("quUx", 0x7ffffff0), Cause::NotPng},
        {"IDAT of 0x7ffffff0 bytes", PngHeader(10, 10) + PngChunkStart("IDAT", 0x7ffffff0),
         Cause::NotPng},
        {"cut in the header", PngHeader(10, 10).substr(0, 20), Cause::NotPng},
        {"no PNG", "hello\n", Cause::NotPng},
        {"empty", "", Cause::NotPng},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = folder / "hostile.png";
        WriteBytes(path, c.bytes);
        // On a mismatch the number tells what happened instead: 100 for a file that was read, 101
        // for another exception, above 200 for a signal.
        EXPECT_EQ(CauseUnderAMemoryLimit(path), static_cast<int>(c.cause));
    }
    // A file larger than any picture within the limits can need (a sparse one, which
    // costs no disk) is refused before a byte is read.
    const std::string sparse = folder / "sparse.png";
    // The header declares a harmless 10 × 10 picture, so the file's length is what has to bring
    // about the refusal.
    WriteBytes(sparse, PngHeader(10, 10) + idat);
    ASSERT_EQ(truncate(sparse.c_str(), kLargestPngFileBytes + 1), 0);
    EXPECT_EQ(CauseUnderAMemoryLimit(sparse), static_cast<int>(Cause::TooLargeFile));

    // The declared size is named, whichever limit refused it.
    WriteBytes(folder / "huge.png", PngHeader(65535, 65535) + idat);
    // 200000 × 3 is just 600000 pixels, so this one is refused for its row's width and the other
    // for its area.
    WriteBytes(folder / "wide.png", PngHeader(200000, 3) + idat);
    for (const auto& [name, width, height] :
         {std::tuple{"huge.png", 65535u, 65535u}, std::tuple{"wide.png", 200000u, 3u}}) {
        try {
            ReadGreyPng(folder / name);
            // Without this, a file that was read and threw nothing would pass unnoticed.
            ADD_FAILURE() << name << " was read";
        } catch (const PngReadError& e) {
            EXPECT_EQ(e.width, width);
            EXPECT_EQ(e.height, height);
            EXPECT_NE(std::string(e.what()).find(std::to_string(width) + " × " +
                                                 std::to_string(height) + " pixels"),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST(PngReader, RefusesWhatIsNoRegularFileWithoutWaiting) {
    const TemporaryFolder folder;
    const std::string fifo = folder / "fifo.png";
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here: a
    // reader that did so would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* kind;
    } cases[] = {{fifo, "FIFO"},
                 {folder.path(), "folder"},
                 {"/dev/zero", "device"},
                 {"/dev/null", "device"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            ReadGreyPng(c.path);
            ADD_FAILURE() << "read";
        } catch (const PngReadError& e) {
            EXPECT_EQ(e.cause, PngReadError::Cause::NotRegularFile);
            EXPECT_EQ(e.reason, c.kind);
        }
    }
}

}  // namespace
}  // namespace zelba
