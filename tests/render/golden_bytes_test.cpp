// The exact bytes of every writer for a table of pictures, kept as hashes named after
// their case: any change to the EMF, the SVG or the raster's pixels shows here. When a
// change is meant, the failure prints the new hash to put in the table. (The rasters'
// hashes were taken anew once, when the texts' glyphs came to be FreeType's instead of
// Qt's, and again when the glyphs' antialiasing was quantized to 16 levels; both times the
// bars' pixels, the EMF and the SVG stayed as they were, which GoldenRasters holds.)
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "encoding/encoders.h"
#include "render/emf_writer.h"
#include "render/raster.h"
#include "render/svg_writer.h"
#include "render_qt/qt_picture.h"

namespace zelba {
namespace {

struct GoldenCase {
    const char* name;
    SymbolKind kind;
    const char* code;
    std::function<void(SymbolOptions&)> adjust;
    const char* emf;
    const char* svg;
    const char* raster;
};

std::string Hash(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)
        .toHex()
        .left(16)
        .toStdString();
}

// The pixels alone, row by row: the raster's content whatever the PNG encoder does.
std::string PixelHash(const QImage& image) {
    QByteArray pixels;
    for (int y = 0; y < image.height(); ++y) {
        pixels.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
    }
    return Hash(pixels);
}

const GoldenCase kCases[] = {
    {"jan13_standard_100", SymbolKind::J, "000491234567890", [](SymbolOptions&) {},
     "1bc86a90df1f1051", "bcd6baf9cfd96eb9", "bcb4edfa2c2f8f63"},
    {"jan13_standard_33", SymbolKind::J, "000491234567890",
     [](SymbolOptions& o) { o.CopyRate = 33; }, "3969622f7adcb64f", "921979aca53d1af0",
     "491d5432b6bc8944"},
    {"jan13_aligned_head_fh18_150", SymbolKind::J, "000450123456789",
     [](SymbolOptions& o) {
         o.RBtn = false;
         o.Head = true;
         o.Fh = 18;
         o.CopyRate = 150;
     },
     "7fc58de766835467", "7b256f78da4dc5f6", "acea00392d5858e2"},
    {"jan13_aligned_no_text_100", SymbolKind::J, "000491234567890",
     [](SymbolOptions& o) {
         o.RBtn = false;
         o.Char = true;
     },
     "605866e5782ad6f6", "670727085028b3a4", "05b6ce96188ab9b4"},
    {"jan8_standard_100", SymbolKind::S, "000000004901234", [](SymbolOptions&) {},
     "c8ed090ff1a4d9e4", "f26c2f60e78cff63", "a8898941f23fdd7d"},
    {"jan8_aligned_head_250", SymbolKind::S, "000000004901234",
     [](SymbolOptions& o) {
         o.RBtn = false;
         o.Head = true;
         o.CopyRate = 250;
     },
     "3d6fe0d8579db965", "43df27d6c3524fae", "ef9703950506d366"},
    {"itf14_frame_100", SymbolKind::I, "001491234567890", [](SymbolOptions& o) { o.Fr = true; },
     "9a250c29674b059a", "33cf5040f7405e83", "8046a7803dca0027"},
    {"itf14_no_frame_73", SymbolKind::I, "001491234567890",
     [](SymbolOptions& o) {
         o.Fr = false;
         o.CopyRate = 73;
     },
     "1058241be702813b", "efdd44f39f459000", "9e7c7ac58116a3bb"},
    {"itf16_frame_500", SymbolKind::E, "012345678901234",
     [](SymbolOptions& o) {
         o.Fr = true;
         o.CopyRate = 500;
     },
     "16bf85c838152bc2", "cb33b04ab0e444a7", "3da44129343dcb06"},
};

SymbolPicture PictureOf(const GoldenCase& c) {
    SymbolOptions options = FactoryOptions(c.kind);
    c.adjust(options);
    return MakeSymbolPicture(c.kind, options, EncodeSymbol(c.kind, c.code), c.code);
}

TEST(GoldenBytes, EveryWriterGivesTheRecordedBytes) {
    for (const GoldenCase& c : kCases) {
        const SymbolPicture picture = PictureOf(c);
        EXPECT_EQ(Hash(QByteArray::fromStdString(EmfDocument(picture, ReferenceDevice{}))), c.emf)
            << c.name << " EMF";
        EXPECT_EQ(Hash(QByteArray::fromStdString(SvgDocument(picture))), c.svg) << c.name << " SVG";
        EXPECT_EQ(PixelHash(RenderImage(picture)), c.raster) << c.name << " raster";
    }
}

// The grey level of each pixel of a grey picture, row after row.
std::vector<int> Levels(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<int> levels;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            levels.push_back(qRed(row[x]));
    }
    return levels;
}

std::string GoldenRasterPath(const GoldenCase& c) {
    return std::string(ZELBA_TEST_DATA_DIR) + "/rasters/" + c.name + ".png";
}

// Compares decoded pixels, not bytes: a pixel where no glyph showed in the golden raster
// (it was the fills' own) is the same now, bars, spaces and frame among them; a pixel of a
// glyph's edge may have moved by at most the texts' quantizing step.
void ExpectSameBarsAndTextWithin(const std::vector<int>& golden, const std::vector<int>& now,
                                 const std::vector<int>& fills, int step, const char* name) {
    ASSERT_EQ(now.size(), golden.size()) << name;
    ASSERT_EQ(fills.size(), golden.size()) << name;
    int moved = 0;
    for (std::size_t i = 0; i < golden.size(); ++i) {
        const int allowed = golden[i] == fills[i] ? 0 : step;
        if (std::abs(now[i] - golden[i]) > allowed && ++moved <= 5) {
            ADD_FAILURE() << name << ": pixel " << i << " is " << now[i] << ", was " << golden[i]
                          << " (fills " << fills[i] << ")";
        }
    }
    EXPECT_EQ(moved, 0) << name;
}

// The golden rasters in tests/data/rasters were painted before the texts' antialiasing
// was quantized to the levels a 4-bit grey PNG holds; they are the yardstick every later
// raster is held to. ZELBA_UPDATE_GOLDEN=1 writes them anew from today's rasters.
TEST(GoldenRasters, BarsStayAndTextMovesByAtMostTheQuantizingStep) {
    const bool update = std::getenv("ZELBA_UPDATE_GOLDEN") != nullptr;
    for (const GoldenCase& c : kCases) {
        const SymbolPicture picture = PictureOf(c);
        const QImage now = RenderImage(picture);
        if (update) {
            ASSERT_TRUE(QImage::fromData(WritePng(picture), "PNG")
                            .save(QString::fromStdString(GoldenRasterPath(c)), "PNG"));
            continue;
        }
        const QImage golden(QString::fromStdString(GoldenRasterPath(c)), "PNG");
        ASSERT_FALSE(golden.isNull()) << GoldenRasterPath(c);
        ASSERT_EQ(golden.size(), now.size()) << c.name;
        const QImage fills = ToQImage(RenderFills(picture, picture.device));
        ExpectSameBarsAndTextWithin(Levels(golden), Levels(now), Levels(fills), 8, c.name);
        // The PNG file holds the raster exactly.
        EXPECT_EQ(Levels(QImage::fromData(WritePng(picture), "PNG")), Levels(now)) << c.name;
    }
}

}  // namespace
}  // namespace zelba
