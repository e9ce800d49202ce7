#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/scan_check.h"
#include "encoding/code_digits.h"
#include "encoding/encoders.h"
#include "picture/print_geometry.h"
#include "reader/symbol_reader.h"
#include "render/picture_making.h"
#include "render/publication_picture.h"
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
              "読み取り警告: 画像が 4501234567896 と読まれます。倍率 50 % "
              "にするとモジュールがちょうど 1 ピクセルになります");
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

// A raster the reference decode vouches for is not shown to ZXing at all, so ZXing must
// read each of them as the same digits: every kind and layout, every rate up to 160 %
// (modules of one to three pixels, where reading is hardest) and every fifth to 500 %,
// and pictures narrowed for print or made at a printer's resolution. The plain pictures
// whose modules are whole pixels are vouched for: they need no ZXing.
TEST(ScanCheck, WhatTheReferenceDecodeVouchesForZXingReadsAlike) {
    const struct {
        SymbolKind kind;
        const char* code;
        bool flag;  // JAN: the standard layout; ITF: the frame
        Symbology symbology;
    } variants[] = {
        {SymbolKind::J, "000491234567890", true, Symbology::Ean13},
        {SymbolKind::J, "000491234567890", false, Symbology::Ean13},
        {SymbolKind::S, "000000004901234", true, Symbology::Ean8},
        {SymbolKind::S, "000000004901234", false, Symbology::Ean8},
        {SymbolKind::I, "001491234567890", true, Symbology::Itf},
        {SymbolKind::I, "001491234567890", false, Symbology::Itf},
        {SymbolKind::E, "012345678901234", true, Symbology::Itf},
        {SymbolKind::E, "012345678901234", false, Symbology::Itf},
    };
    const struct {
        std::int32_t bwr;
        std::int32_t dpi;
    } prints[] = {{0, 0}, {30, 0}, {0, 300}, {40, 600}};
    int vouched = 0;
    for (const auto& v : variants) {
        const bool jan = v.kind == SymbolKind::J || v.kind == SymbolKind::S;
        const std::string digits = SymbolDigits(v.kind, v.code);
        for (const auto& print : prints) {
            for (std::int32_t rate = 10; rate <= 500; rate += rate < 160 ? 1 : 5) {
                SymbolOptions options = FactoryOptions(v.kind);
                (jan ? options.RBtn : options.Fr) = v.flag;
                options.CopyRate = rate;
                options.Bwr = print.bwr;
                options.Dpi = print.dpi;
                if ((print.bwr != 0 || print.dpi != 0) &&
                    (rate < 80 || rate > 200 || rate % 20 != 0))
                    continue;  // printers' pictures at the sizes they are printed at
                if (FindExcessReduction(v.kind, options))
                    continue;
                const SymbolPicture picture =
                    MakeSymbolPicture(v.kind, options, EncodeSymbol(v.kind, v.code), v.code);
                const Raster raster = RenderRaster(picture, picture.device);
                if (!ReadsByReferenceDecode(raster, v.kind, digits))
                    continue;
                ++vouched;
                const SymbolReading reading = ReadSymbols(raster, {v.symbology});
                ASSERT_FALSE(reading.texts.empty())
                    << digits << (v.flag ? " flag" : "") << " at " << rate << " %, bwr "
                    << print.bwr << ", dpi " << print.dpi;
                EXPECT_EQ(reading.texts.front(), digits) << rate;
            }
        }
        for (const std::int32_t rate : {100, 200, 300, 400, 500}) {
            SymbolOptions options = FactoryOptions(v.kind);
            (jan ? options.RBtn : options.Fr) = v.flag;
            options.CopyRate = rate;
            const SymbolPicture picture =
                MakeSymbolPicture(v.kind, options, EncodeSymbol(v.kind, v.code), v.code);
            EXPECT_TRUE(
                ReadsByReferenceDecode(RenderRaster(picture, picture.device), v.kind, digits))
                << digits << " at " << rate << " %";
        }
    }
    EXPECT_GT(vouched, 0);
}

// A picture checked on its fills alone, where the reference decode vouches for them away
// from every text, reads back as its whole raster does when ZXing reads it: every kind and
// layout, the text right under the bars (no gap), in colour, without text, at sharp and
// blurred rates. The sharp plain pictures are vouched for.
TEST(ScanCheck, WhatTheFillsAreVouchedForTheWholeRasterReadsAlike) {
    const struct {
        SymbolKind kind;
        const char* code;
        bool flag;  // JAN: the standard layout; ITF: the frame
    } variants[] = {
        {SymbolKind::J, "000491234567890", true},  {SymbolKind::J, "000491234567890", false},
        {SymbolKind::S, "000000004901234", true},  {SymbolKind::S, "000000004901234", false},
        {SymbolKind::I, "001491234567890", true},  {SymbolKind::I, "001491234567890", false},
        {SymbolKind::E, "012345678901234", false},
    };
    const Colour red{200, 0, 0};
    for (const auto& v : variants) {
        const bool jan = v.kind == SymbolKind::J || v.kind == SymbolKind::S;
        for (const std::int32_t rate : {20, 50, 83, 100, 137, 200, 500}) {
            for (const int variant : {0, 1, 2}) {  // as made; no gap, in colour; no text
                SymbolOptions options = FactoryOptions(v.kind);
                (jan ? options.RBtn : options.Fr) = v.flag;
                options.CopyRate = rate;
                options.Gp = variant == 1 ? 0 : options.Gp;
                options.Char = variant == 2;
                const SymbolPicture picture =
                    MakeSymbolPicture(v.kind, options, EncodeSymbol(v.kind, v.code), v.code,
                                      variant == 1 ? red : kBlack);
                SCOPED_TRACE(std::string(v.code) + (v.flag ? " flag" : "") + " at " +
                             std::to_string(rate) + " %, variant " + std::to_string(variant));
                const std::optional<ScanCheck> quick =
                    CheckScanByReference(picture, v.kind, v.code);
                const bool sharp = rate % (jan ? 50 : 100) == 0;
                if (sharp && variant == 0) {
                    EXPECT_TRUE(quick.has_value());
                }
                if (!quick)
                    continue;
                const ScanCheck whole = CheckScan(RenderRaster(picture, picture.device), v.kind,
                                                  v.code, picture.DrawingWidth(), rate);
                EXPECT_TRUE(whole.readsBack);
                EXPECT_EQ(quick->readsBack, whole.readsBack);
                EXPECT_EQ(quick->decoded, whole.decoded);
                EXPECT_EQ(quick->message, whole.message);
            }
        }
    }
}

// The rows a picture's texts may touch: none across the bars, each text's cell with a
// pixel's margin below them.
TEST(ScanCheck, TheTextsOfAPictureTouchOnlyTheRowsOfTheirCells) {
    SymbolOptions options = FactoryOptions(SymbolKind::J);
    options.RBtn = false;
    const SymbolPicture picture = MakeSymbolPicture(
        SymbolKind::J, options, EncodeSymbol(SymbolKind::J, "000491234567890"), "000491234567890");
    int top = picture.outputHeight, bottom = 0;
    for (const auto& primitive : picture.primitives) {
        if (const auto* text = std::get_if<PlacedText>(&primitive)) {
            top = std::min(top, text->y);
            bottom = std::max(bottom, text->y + text->cellHeight);
        }
    }
    ASSERT_LT(top, bottom);  // at 100 % a drawing unit is a pixel
    EXPECT_FALSE(TextTouchesRows(picture, 0, top - 2));
    EXPECT_TRUE(TextTouchesRows(picture, 0, top - 1));
    EXPECT_TRUE(TextTouchesRows(picture, top + 1, top + 1));
    EXPECT_TRUE(TextTouchesRows(picture, bottom + 1, picture.outputHeight));
    EXPECT_FALSE(TextTouchesRows(picture, bottom + 2, picture.outputHeight));
    options.Char = true;
    const SymbolPicture bare = MakeSymbolPicture(
        SymbolKind::J, options, EncodeSymbol(SymbolKind::J, "000491234567890"), "000491234567890");
    EXPECT_FALSE(TextTouchesRows(bare, 0, bare.outputHeight));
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

// The remedy named to the user keeps to GS1's range for the use: a JAN module of 0.264 to
// 0.660 mm (50 % and 100 %, not 150 %'s 0.794 mm), an ITF-14 one of 0.495 to 1.016 mm
// (of the whole hundreds that alone make whole pixels of its odd width, only 100 %).
TEST(ScanCheck, NearestWholePixelRateInsideGs1sRange) {
    const struct {
        SymbolKind kind;
        int baseWidth;
        std::int32_t rate, nearest;
    } cases[] = {
        {SymbolKind::J, 226, 20, 50},   {SymbolKind::J, 226, 62, 50},
        {SymbolKind::J, 226, 100, 50},  {SymbolKind::J, 226, 130, 100},
        {SymbolKind::J, 226, 480, 100}, {SymbolKind::I, 313, 30, 100},
        {SymbolKind::I, 313, 100, 0},   {SymbolKind::I, 313, 250, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NearestWholePixelRate(c.baseWidth, c.rate, PermittedModule(c.kind)), c.nearest)
            << int(c.kind) << ": " << c.baseWidth << " units at " << c.rate << " %";
    }
}

// A book's two tiers and a magazine's add-on, each read and compared with what they hold.
TEST(ScanCheck, EverySymbolOfAPictureOfSeveralIsRead) {
    PublicationPicture book;
    book.form = PublicationForm::Book;
    book.codeDigits = "000978406123456";
    book.lowerCodeDigits = "000192009301500";
    book.upperText = "ISBN978-4-06-123456-7";
    book.lowerText = "C0093";
    PublicationPicture magazine;
    magazine.form = PublicationForm::Magazine;
    magazine.codeDigits = "000491012345066";
    magazine.addOn = "00580";
    magazine.upperText = "12345-06";
    const SymbolOptions options = FactoryOptions(SymbolKind::J);
    const auto check = [&](const PublicationPicture& p, std::vector<std::string> expected) {
        const SymbolPicture picture = MakePublicationPicture(p, options);
        return CheckScanOfAll(RenderRaster(picture, ReferenceDevice{}), expected, picture.width,
                              100);
    };
    EXPECT_TRUE(check(book, {"9784061234567", "1920093015004"}).readsBack);
    EXPECT_TRUE(check(magazine, {"4910123450667 00580"}).readsBack);
    const ScanCheck wrong = check(magazine, {"4910123450667 00590"});
    EXPECT_FALSE(wrong.readsBack);
    // Above the add-on's bars the rows hold the JAN-13 alone: it is read twice.
    EXPECT_NE(wrong.decoded.find("4910123450667 00580"), std::string::npos) << wrong.decoded;
    EXPECT_NE(wrong.message.find("4910123450667 00590 を読み取れません"), std::string::npos)
        << wrong.message;
}

}  // namespace
}  // namespace zelba
