// The exact bytes of every writer for a table of pictures, kept as hashes named after
// their case: any change to the EMF, the SVG or the raster's pixels shows here. When a
// change is meant, the failure prints the new hash to put in the table. (The rasters'
// hashes were taken anew once, when the texts' glyphs came to be FreeType's instead of
// Qt's; the bars' pixels, the EMF and the SVG stayed as they were.)
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>
#include <functional>
#include <string>

#include "encoding/encoders.h"
#include "render/emf_writer.h"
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
     "1bc86a90df1f1051", "bcd6baf9cfd96eb9", "39ba6cc5e633cd4d"},
    {"jan13_standard_33", SymbolKind::J, "000491234567890",
     [](SymbolOptions& o) { o.CopyRate = 33; }, "3969622f7adcb64f", "921979aca53d1af0",
     "ad803c5137e9b609"},
    {"jan13_aligned_head_fh18_150", SymbolKind::J, "000450123456789",
     [](SymbolOptions& o) {
         o.RBtn = false;
         o.Head = true;
         o.Fh = 18;
         o.CopyRate = 150;
     },
     "7fc58de766835467", "7b256f78da4dc5f6", "75d1a102f0ccfe5f"},
    {"jan13_aligned_no_text_100", SymbolKind::J, "000491234567890",
     [](SymbolOptions& o) {
         o.RBtn = false;
         o.Char = true;
     },
     "605866e5782ad6f6", "670727085028b3a4", "05b6ce96188ab9b4"},
    {"jan8_standard_100", SymbolKind::S, "000000004901234", [](SymbolOptions&) {},
     "c8ed090ff1a4d9e4", "f26c2f60e78cff63", "1a8686141752ccc6"},
    {"jan8_aligned_head_250", SymbolKind::S, "000000004901234",
     [](SymbolOptions& o) {
         o.RBtn = false;
         o.Head = true;
         o.CopyRate = 250;
     },
     "3d6fe0d8579db965", "43df27d6c3524fae", "1c85d7be8aa5164b"},
    {"itf14_frame_100", SymbolKind::I, "001491234567890", [](SymbolOptions& o) { o.Fr = true; },
     "9a250c29674b059a", "33cf5040f7405e83", "b45961c5a6e22361"},
    {"itf14_no_frame_73", SymbolKind::I, "001491234567890",
     [](SymbolOptions& o) {
         o.Fr = false;
         o.CopyRate = 73;
     },
     "1058241be702813b", "efdd44f39f459000", "d1966b5e41326a0e"},
    {"itf16_frame_500", SymbolKind::E, "012345678901234",
     [](SymbolOptions& o) {
         o.Fr = true;
         o.CopyRate = 500;
     },
     "16bf85c838152bc2", "cb33b04ab0e444a7", "24ccef7b7c2a026f"},
};

TEST(GoldenBytes, EveryWriterGivesTheRecordedBytes) {
    for (const GoldenCase& c : kCases) {
        SymbolOptions options = FactoryOptions(c.kind);
        c.adjust(options);
        const SymbolPicture picture =
            MakeSymbolPicture(c.kind, options, EncodeSymbol(c.kind, c.code), c.code);
        EXPECT_EQ(Hash(QByteArray::fromStdString(EmfDocument(picture, ReferenceDevice{}))), c.emf)
            << c.name << " EMF";
        EXPECT_EQ(Hash(QByteArray::fromStdString(SvgDocument(picture))), c.svg) << c.name << " SVG";
        EXPECT_EQ(PixelHash(RenderImage(picture)), c.raster) << c.name << " raster";
    }
}

}  // namespace
}  // namespace zelba
