#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "check/scan_check.h"
#include "encoding/code_digits.h"
#include "encoding/drawing_units.h"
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

// The pictures the quick check is held to: every kind and layout, rates from 50 to 200 %
// (modules of whole pixels and of parts of them), bars narrowed by a reduction, and a
// printer's dots.
struct QuickCase {
    SymbolKind kind;
    const char* code;
    bool flag;  // JAN: the standard layout; ITF: the frame
    std::int32_t rate;
    std::int32_t bwr;
    std::int32_t dpi;
};

std::vector<QuickCase> QuickCases() {
    const struct {
        SymbolKind kind;
        const char* code;
        bool flag;
    } variants[] = {
        {SymbolKind::J, "000491234567890", true}, {SymbolKind::J, "000491234567890", false},
        {SymbolKind::S, "000000004901234", true}, {SymbolKind::S, "000000004901234", false},
        {SymbolKind::I, "001491234567890", true}, {SymbolKind::I, "001491234567890", false},
        {SymbolKind::E, "012345678901234", true}, {SymbolKind::E, "012345678901234", false},
    };
    const struct { std::int32_t bwr, dpi; } prints[] = {{0, 0}, {30, 0}, {0, 300}, {40, 600}};
    std::vector<QuickCase> cases;
    for (const auto& v : variants) {
        for (const std::int32_t rate : {50, 61, 83, 100, 117, 137, 150, 173, 200}) {
            for (const auto& print : prints) {
                cases.push_back({v.kind, v.code, v.flag, rate, print.bwr, print.dpi});
            }
        }
    }
    return cases;
}

std::optional<SymbolPicture> QuickPicture(const QuickCase& c) {
    SymbolOptions options = FactoryOptions(c.kind);
    (Kind(c.kind).isJan() ? options.RBtn : options.Fr) = c.flag;
    options.CopyRate = c.rate;
    options.Bwr = c.bwr;
    options.Dpi = c.dpi;
    if (FindExcessReduction(c.kind, options))
        return std::nullopt;
    return MakeSymbolPicture(c.kind, options, EncodeSymbol(c.kind, c.code), c.code);
}

std::string Describe(const QuickCase& c) {
    return std::string(c.code) + (c.flag ? " flag" : "") + " at " + std::to_string(c.rate) +
           " %, bwr " + std::to_string(c.bwr) + ", dpi " + std::to_string(c.dpi);
}

// The fills in bands are the raster of the fills, row for row and pixel for pixel, the
// texts in black or in colour (whose raster is RGB: its grey is the bands' level).
TEST(ScanCheck, TheFillsInBandsAreTheRasterOfTheFills) {
    for (const QuickCase& c : QuickCases()) {
        std::optional<SymbolPicture> picture = QuickPicture(c);
        if (!picture)
            continue;
        for (const Colour text : {kBlack, Colour{200, 0, 0}}) {
            for (auto& primitive : picture->primitives) {
                if (auto* placed = std::get_if<PlacedText>(&primitive))
                    placed->colour = text;
            }
            SCOPED_TRACE(Describe(c) + (text == kBlack ? "" : ", text in colour"));
            const std::optional<RasterBands> bands = RenderFillBands(*picture);
            const Raster fills = RenderFills(*picture, picture->device);
            ASSERT_TRUE(bands.has_value());
            ASSERT_EQ(bands->width, fills.width);
            ASSERT_EQ(bands->height, fills.height);
            ASSERT_FALSE(bands->starts.empty());
            EXPECT_EQ(bands->starts.front(), 0);
            ASSERT_TRUE(std::is_sorted(bands->starts.begin(), bands->starts.end()));
            ASSERT_EQ(bands->rows.size(), bands->starts.size() * std::size_t(bands->width));
            // Fewer bands than rows: the rows between the fills' edges repeat.
            EXPECT_LT(bands->starts.size() * 4, std::size_t(fills.height));
            std::size_t band = 0;
            for (int y = 0; y < fills.height; ++y) {
                while (band + 1 < bands->starts.size() && bands->starts[band + 1] <= y)
                    ++band;
                const std::uint8_t* row = bands->rows.data() + band * std::size_t(bands->width);
                std::vector<std::uint8_t> levels(std::size_t(fills.width));
                for (int x = 0; x < fills.width; ++x) {
                    // Of a pixel in RGB32 its blue, which is its grey.
                    levels[std::size_t(x)] =
                        fills.channels == 1 ? fills.Row(y)[x] : fills.Row(y)[4 * x];
                }
                ASSERT_TRUE(std::equal(levels.begin(), levels.end(), row)) << "row " << y;
            }
        }
    }
}

TEST(ScanCheck, FillsInColourAreNotKeptInBands) {
    SymbolPicture picture = Draw(SymbolKind::J, "000491234567890", 100).picture;
    for (auto& primitive : picture.primitives) {
        if (auto* fill = std::get_if<FilledRect>(&primitive); fill && fill->colour == kBlack) {
            fill->colour = Colour{0, 0, 120};
            break;
        }
    }
    EXPECT_FALSE(RenderFillBands(picture).has_value());
}

// The quick check of the fills in bands gives the verdict the reference decode gives on the
// raster of the fills: the same pictures vouched for, and for each the confirmation that
// the whole raster read by ZXing gives.
TEST(ScanCheck, TheQuickCheckGivesTheVerdictOfTheWholeRasterOfTheFills) {
    int vouched = 0;
    for (const QuickCase& c : QuickCases()) {
        const std::optional<SymbolPicture> picture = QuickPicture(c);
        if (!picture)
            continue;
        SCOPED_TRACE(Describe(c));
        const std::string digits = SymbolDigits(c.kind, c.code);
        const std::optional<ScanCheck> quick = CheckScanByReference(*picture, c.kind, c.code);
        // The factory layouts keep their texts clear of the bars' scan lines.
        EXPECT_EQ(quick.has_value(),
                  ReadsByReferenceDecode(RenderFills(*picture, picture->device), c.kind, digits));
        const bool jan = Kind(c.kind).isJan();
        if (c.bwr == 0 && c.dpi == 0 && c.rate % (jan ? 50 : 100) == 0) {
            EXPECT_TRUE(quick.has_value());
        }
        if (!quick)
            continue;
        ++vouched;
        const ScanCheck whole = CheckScan(RenderRaster(*picture, picture->device), c.kind, c.code,
                                          picture->DrawingWidth(), c.rate);
        EXPECT_TRUE(whole.readsBack);
        EXPECT_EQ(quick->decoded, whole.decoded);
        EXPECT_EQ(quick->message, whole.message);
    }
    EXPECT_GT(vouched, 40);
}

// Broken pictures the quick check must not vouch for: a bar missing, a bar a module wider,
// the bars of other digits, the quiet zone cut; the whole check then warns.
TEST(ScanCheck, TheQuickCheckVouchesForNoBrokenPicture) {
    const std::string code = "000491234567890";
    const SymbolPicture good = Draw(SymbolKind::J, code, 200).picture;
    ASSERT_TRUE(CheckScanByReference(good, SymbolKind::J, code).has_value());
    const auto bar = [](SymbolPicture& picture, std::size_t n) -> FilledRect& {
        std::size_t seen = 0;
        for (auto& primitive : picture.primitives) {
            if (auto* fill = std::get_if<FilledRect>(&primitive);
                fill && fill->colour == kBlack && seen++ == n)
                return *fill;
        }
        throw std::out_of_range("no such bar");
    };
    std::vector<std::pair<std::string, SymbolPicture>> broken;
    SymbolPicture missing = good;
    bar(missing, 10).rect.bottom = bar(missing, 10).rect.top;  // drawn as nothing
    broken.emplace_back("a bar missing", missing);
    SymbolPicture wider = good;
    bar(wider, 12).rect.right += kUnitsPerModule;
    broken.emplace_back("a bar a module wider", wider);
    SymbolPicture cut = good;
    cut.primitives.emplace_back(FilledRect{{0, 0, bar(cut, 0).rect.left - 4, cut.height}, kBlack});
    broken.emplace_back("the left quiet zone cut", cut);
    for (const auto& [name, picture] : broken) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(CheckScanByReference(picture, SymbolKind::J, code).has_value());
        EXPECT_FALSE(CheckScanOfPicture(picture, SymbolKind::J, code, picture.DrawingWidth(), 200)
                         .readsBack);
    }
    EXPECT_FALSE(CheckScanByReference(good, SymbolKind::J, "000491234567883").has_value());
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
