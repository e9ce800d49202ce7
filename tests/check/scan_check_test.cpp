#include <gtest/gtest.h>

#include "check/scan_check.h"
#include "encoding/encoders.h"
#include "render/picture_making.h"
#include "render/raster.h"

namespace zelba {
namespace {

struct Drawn {
    SymbolPicture picture;
    Raster raster;
};

Drawn Draw(SymbolKind kind, const std::string& code, std::int32_t rate) {
    SymbolOptions options = FactoryOptions(kind);
    options.CopyRate = rate;
    Drawn drawn{MakeSymbolPicture(kind, options, EncodeSymbol(kind, code), code), {}};
    drawn.raster = RenderRaster(drawn.picture, ReferenceDevice{});
    return drawn;
}

ScanCheck Check(SymbolKind kind, const std::string& code, std::int32_t rate) {
    const Drawn drawn = Draw(kind, code, rate);
    return CheckScan(drawn.raster, kind, code, drawn.picture.width, rate);
}

TEST(ScanCheck, EveryKindReadsBackAsItsDigitsAtFullAndDoubleSize) {
    const struct {
        SymbolKind kind;
        const char* code;
        const char* digits;
    } cases[] = {
        {SymbolKind::J, "000491234567890", "4912345678904"},
        {SymbolKind::S, "000000004912345", "49123456"},
        {SymbolKind::I, "001491234567890", "14912345678901"},
        {SymbolKind::E, "012123456789012", "0121234567890121"},
    };
    for (const auto& c : cases) {
        for (std::int32_t rate : {100, 200}) {
            SCOPED_TRACE(std::string(Kind(c.kind).commandName) + " at " + std::to_string(rate));
            const ScanCheck check = Check(c.kind, c.code, rate);
            EXPECT_TRUE(check.readsBack);
            EXPECT_EQ(check.decoded, c.digits);
            EXPECT_EQ(check.message, std::string("読み取り確認: OK（") + c.digits + "）");
        }
    }
}

TEST(ScanCheck, ARasterTooSmallToReadWarnsAndNamesTheNearestWholePixelRate) {
    const struct {
        SymbolKind kind;
        const char* code;
        std::int32_t rate;
        const char* message;
    } cases[] = {
        // JAN pictures are an even number of units wide: every 50 % makes whole pixels
        {SymbolKind::J, "000491234567890", 20,
         "読み取り警告: 画像を読み取れません。倍率 50 % にするとモジュールがちょうど 1 "
         "ピクセルになります"},
        {SymbolKind::S, "000000004912345", 15,
         "読み取り警告: 画像を読み取れません。倍率 50 % にするとモジュールがちょうど 1 "
         "ピクセルになります"},
        // ITF pictures are an odd number wide: only whole hundreds do
        {SymbolKind::I, "001491234567890", 25,
         "読み取り警告: 画像を読み取れません。倍率 100 % にするとモジュールがちょうど 2 "
         "ピクセルになります"},
    };
    for (const auto& c : cases) {
        const ScanCheck check = Check(c.kind, c.code, c.rate);
        EXPECT_FALSE(check.readsBack) << c.rate;
        EXPECT_EQ(check.decoded, "");
        EXPECT_EQ(check.message, c.message);
    }
}

TEST(ScanCheck, ARasterOfOtherDigitsOrOfAnotherSymbologyDoesNotPass) {
    const Drawn other = Draw(SymbolKind::J, "000450123456789", 100);
    const ScanCheck misread = CheckScan(other.raster, SymbolKind::J, "000491234567890", 226, 100);
    EXPECT_FALSE(misread.readsBack);
    EXPECT_EQ(misread.decoded, "4501234567896");
    EXPECT_EQ(misread.message,
              "読み取り警告: 画像が 4501234567896 と読まれます。倍率 150 % "
              "にするとモジュールがちょうど 3 ピクセルになります");
    // An EAN-8 raster is not the EAN-13 it is checked as.
    const Drawn jan8 = Draw(SymbolKind::S, "000000004912345", 100);
    EXPECT_FALSE(CheckScan(jan8.raster, SymbolKind::J, "000000004912345", 162, 100).readsBack);
    EXPECT_FALSE(CheckScan(Raster{}, SymbolKind::J, "000491234567890", 226, 100).readsBack);
}

TEST(ScanCheck, AGreyRasterAndItsRgbCopyReadAlike) {
    const Drawn drawn = Draw(SymbolKind::I, "001491234567890", 100);
    ASSERT_EQ(drawn.raster.channels, 1);
    const Raster rgb = RgbRaster(drawn.raster);
    ASSERT_EQ(rgb.channels, 4);
    for (const Raster* raster : {&drawn.raster, &rgb}) {
        EXPECT_TRUE(CheckScan(*raster, SymbolKind::I, "001491234567890", drawn.picture.width, 100)
                        .readsBack)
            << raster->channels;
    }
}

TEST(ScanCheck, NearestWholePixelRate) {
    const struct {
        int baseWidth;
        std::int32_t rate, nearest;
    } cases[] = {
        {226, 33, 50},   {226, 10, 50},   {226, 120, 100}, {226, 130, 150},
        {226, 100, 150},  // the rate itself does not count; a tie goes to the larger
        {226, 480, 500}, {226, 900, 500}, {313, 50, 100},  {313, 130, 100},
        {313, 150, 200}, {313, 100, 200}, {345, 499, 500}, {0, 100, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NearestWholePixelRate(c.baseWidth, c.rate), c.nearest)
            << c.baseWidth << " units at " << c.rate << " %";
    }
}

}  // namespace
}  // namespace zelba
