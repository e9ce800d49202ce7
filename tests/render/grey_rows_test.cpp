// A PNG file is coded from the picture's rows as they are painted, each once
// (PaintGreyRows), rather than from a raster painted whole: its bytes must be those of
// the whole raster's file, whatever the layout puts over the bars and wherever the texts
// fall.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "encoding/encoders.h"
#include "render/picture_making.h"
#include "render/png_writer.h"
#include "render/raster.h"

namespace zelba {
namespace {

// One way of laying a symbol out: adjust edits the factory options of kind, and code is both
// encoded into bars and handed on for the text.
struct Layout {
    const char* name;
    SymbolKind kind;
    const char* code;
    std::function<void(SymbolOptions&)> adjust;
};

// Texts under, beside and across the bars' rows, texts cut by the picture's edges,
// frames, quiet-zone marks, printers' devices and bars narrowed for them.
const Layout kLayouts[] = {
    {"jan13", SymbolKind::J, "000491234567890", [](SymbolOptions&) {}},
    {"jan13 without text", SymbolKind::J, "000491234567890",
     [](SymbolOptions& o) { o.Char = true; }},
    {"jan13 with the text at the head", SymbolKind::J, "000491234567890",
     [](SymbolOptions& o) { o.Head = true; }},
    {"jan13 with marks, no margins", SymbolKind::J, "000491234567890",
     [](SymbolOptions& o) {
         o.Marks = true;
         o.LMg = o.RMg = o.TMg = o.BMg = 0;
     }},
    {"jan13 for 300 dpi, bars narrowed", SymbolKind::J, "000491234567890",
     [](SymbolOptions& o) {
         o.Dpi = 300;
         o.Bwr = 30;
     }},
    {"jan8", SymbolKind::S, "000000004901234", [](SymbolOptions&) {}},
    {"itf14 in its frame", SymbolKind::I, "001491234567890", [](SymbolOptions&) {}},
    {"itf14 without frame", SymbolKind::I, "001491234567890",
     [](SymbolOptions& o) { o.Fr = false; }},
    {"itf16", SymbolKind::E, "012345678901234", [](SymbolOptions&) {}},
};

// Paints each picture both ways, as one whole raster and as separate rows, and compares size,
// resolution, row bytes and the finished file. The sizes are asserted first because the row loop
// indexes both results by the raster's height.
TEST(GreyRows, AreThePaintedRastersRowsAndTheFileIsItsFile) {
    for (const Layout& layout : kLayouts) {
        // Steps of 7 up to 164 and of 37 from there to 497 give 32 rates, close together where
        // scaling is coarse and sparse where pictures are large and slow to paint.
        for (int rate = 10; rate <= 500; rate += rate < 160 ? 7 : 37) {
            SCOPED_TRACE(std::string(layout.name) + " at " + std::to_string(rate) + " %");
            SymbolOptions o = FactoryOptions(layout.kind);
            o.CopyRate = rate;
            // Runs after the rate is set, so an adjust that set CopyRate would override the loop's
            // rate and make the trace text wrong.
            layout.adjust(o);
            const SymbolPicture picture = MakeSymbolPicture(
                layout.kind, o, EncodeSymbol(layout.kind, layout.code), layout.code);
            const Raster raster = RenderRaster(picture, picture.device);
            GreyRows rows;
            ASSERT_TRUE(PaintGreyRows(picture, picture.device, rows));
            ASSERT_EQ(rows.width, raster.width);
            ASSERT_EQ(rows.height, raster.height);
            EXPECT_EQ(rows.dotsPerMetreX, raster.dotsPerMetreX);
            EXPECT_EQ(rows.dotsPerMetreY, raster.dotsPerMetreY);
            const auto width = std::size_t(raster.width);
            for (int y = 0; y < raster.height; ++y) {
                // Compares width bytes, one grey byte a dot, so bytes past the row's end play no
                // part.
                ASSERT_EQ(std::memcmp(rows.rows[std::size_t(y)], raster.Row(y), width), 0) << y;
                // The flag must hold in both directions: set for a row equal to the one above,
                // clear for any other. Row 0 has nothing above it and never repeats.
                const bool repeats =
                    y > 0 && std::memcmp(raster.Row(y), raster.Row(y - 1), width) == 0;
                ASSERT_EQ(rows.repeatsAbove[std::size_t(y)], repeats) << y;
            }
            EXPECT_EQ(PngDocument(picture, picture.device), RasterPng(raster));
        }
    }
}

// The channels 200, 20 and 40 differ, so one grey byte cannot hold the text's colour.
// PaintGreyRows must say so by returning false, and PngDocument must still give the whole raster's
// file.
TEST(GreyRows, AreRefusedForAColouredTextWhichIsPaintedInRgb) {
    SymbolOptions o = FactoryOptions(SymbolKind::J);
    const char* code = "000491234567890";
    const SymbolPicture picture = MakeSymbolPicture(
        SymbolKind::J, o, EncodeSymbol(SymbolKind::J, code), code, Colour{200, 20, 40});
    GreyRows rows;
    EXPECT_FALSE(PaintGreyRows(picture, picture.device, rows));
    EXPECT_EQ(PngDocument(picture, picture.device),
              RasterPng(RenderRaster(picture, picture.device)));
}

TEST(GreyRows, OfAnEmptyPictureAreNoneAndItsFileIsEmpty) {
    SymbolOptions o = FactoryOptions(SymbolKind::J);
    o.CopyRate = 0;
    const char* code = "000491234567890";
    const SymbolPicture picture =
        MakeSymbolPicture(SymbolKind::J, o, EncodeSymbol(SymbolKind::J, code), code);
    GreyRows rows;
    // No rows is a success, not a refusal: true with height 0 differs from the false a coloured
    // text gets.
    EXPECT_TRUE(PaintGreyRows(picture, picture.device, rows));
    EXPECT_EQ(rows.height, 0);
    EXPECT_TRUE(PngDocument(picture, picture.device).empty());
}

}  // namespace
}  // namespace zelba
