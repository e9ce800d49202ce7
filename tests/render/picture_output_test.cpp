#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <cmath>
#include <functional>
#include <numeric>
#include <thread>

#include "base/platform_error.h"
#include "encoding/encoders.h"
#include "render/emf_writer.h"
#include "render/svg_writer.h"
#include "render_qt/clipboard.h"
#include "render_qt/qt_picture.h"
#include "render_qt/symbol_preview.h"

namespace zelba {
namespace {

constexpr char kJan13Code[] = "000491234567890";
constexpr char kItf14Code[] = "001491234567890";

SymbolPicture Picture(SymbolKind kind, SymbolOptions options, const std::string& code) {
    return MakeSymbolPicture(kind, options, EncodeSymbol(kind, code), code);
}

SymbolPicture Jan13(std::int32_t rate) {
    SymbolOptions o = FactoryOptions(SymbolKind::J);
    o.CopyRate = rate;
    return Picture(SymbolKind::J, o, kJan13Code);
}

TEST(SymbolPicture, OutputSizeOfFactoryJan13AtEachRate) {
    struct Case {
        std::int32_t rate;
        int width, height;
    };
    for (const Case& c :
         {Case{100, 226, 178}, Case{33, 74, 58}, Case{500, 1130, 890}, Case{10, 22, 17}}) {
        const SymbolPicture p = Jan13(c.rate);
        EXPECT_EQ(p.width, 226);
        EXPECT_EQ(p.height, 178);
        EXPECT_EQ(p.outputWidth, c.width) << c.rate;
        EXPECT_EQ(p.outputHeight, c.height) << c.rate;
        const QImage image = RenderImage(p);
        EXPECT_EQ(image.size(), QSize(c.width, c.height)) << c.rate;
        EXPECT_EQ(QImage::fromData(WritePng(p), "PNG").size(), QSize(c.width, c.height));
    }
}

TEST(SymbolPicture, PngDecodesToTheRastersOwnPixels) {
    // Grey symbols at sharp and shaded rates, a coloured text, an image with alpha.
    std::vector<QImage> images;
    for (const std::int32_t rate : {100, 33, 137, 500})
        images.push_back(RenderImage(Jan13(rate)));
    SymbolOptions o = FactoryOptions(SymbolKind::J);
    images.push_back(
        RenderImage(MakeSymbolPicture(SymbolKind::J, o, EncodeSymbol(SymbolKind::J, kJan13Code),
                                      kJan13Code, Colour{200, 20, 40})));
    QImage translucent(7, 5, QImage::Format_ARGB32);
    translucent.fill(qRgba(10, 200, 30, 128));
    images.push_back(translucent);
    for (const QImage& image : images) {
        const QImage decoded = QImage::fromData(EncodePng(image), "PNG");
        ASSERT_FALSE(decoded.isNull()) << image.width();
        EXPECT_EQ(decoded.convertToFormat(image.format()), image) << image.width();
        EXPECT_EQ(decoded.dotsPerMeterX(), image.dotsPerMeterX());
    }
}

TEST(SymbolPicture, PngFileHasTheRastersPixelsGreyUnlessATextIsColoured) {
    // The file is painted on its own way (grey samples straight from the fills) and must
    // hold the same pixels as the image the window shows, at sharp and shaded rates.
    struct Case {
        SymbolKind kind;
        const char* code;
        std::int32_t rate;
        Colour text;
        char colourType;  // PNG: 0 grey, 2 RGB
    };
    const Case cases[] = {
        {SymbolKind::J, kJan13Code, 100, kBlack, 0},
        {SymbolKind::J, kJan13Code, 33, kBlack, 0},
        {SymbolKind::J, kJan13Code, 137, Colour{90, 90, 90}, 0},
        {SymbolKind::S, "000000004901234", 65, kBlack, 0},
        {SymbolKind::I, kItf14Code, 265, kBlack, 0},
        {SymbolKind::E, "012345678901234", 500, kBlack, 0},
        {SymbolKind::J, kJan13Code, 150, Colour{200, 20, 40}, 2},
        {SymbolKind::I, kItf14Code, 73, Colour{0, 0, 160}, 2},
    };
    for (const Case& c : cases) {
        SymbolOptions o = FactoryOptions(c.kind);
        o.CopyRate = c.rate;
        const SymbolPicture p =
            MakeSymbolPicture(c.kind, o, EncodeSymbol(c.kind, c.code), c.code, c.text);
        const QByteArray png = WritePng(p);
        ASSERT_GT(png.size(), 26) << c.rate;
        EXPECT_EQ(png[25], c.colourType) << c.rate;
        const QImage decoded = QImage::fromData(png, "PNG");
        const QImage raster = RenderImage(p);
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), raster) << c.rate;
        EXPECT_EQ(decoded.dotsPerMeterX(), raster.dotsPerMeterX());
        // The text is painted where it belongs: some pixel of its colour's hue is there.
        if (c.colourType == 2) {
            bool coloured = false;
            for (int y = 0; y < raster.height() && !coloured; ++y) {
                for (int x = 0; x < raster.width() && !coloured; ++x) {
                    const QRgb px = raster.pixel(x, y);
                    coloured = qRed(px) != qGreen(px) || qGreen(px) != qBlue(px);
                }
            }
            EXPECT_TRUE(coloured) << c.rate;
        }
    }
}

TEST(SymbolPicture, TextPixelsDependOnThePictureAloneWhateverWasPaintedBefore) {
    // Each glyph is rendered once a thread and laid where it falls afterwards: the pixels
    // must be the same on a thread that has rendered nothing yet and after every other
    // case, at sharp and shaded rates, in black, grey and colour, and every text leaves ink
    // of its own colour in its cell.
    struct Case {
        SymbolKind kind;
        const char* code;
        std::int32_t rate;
        Colour text;
    };
    const Case cases[] = {
        {SymbolKind::J, kJan13Code, 12, kBlack},
        {SymbolKind::S, "000000004901234", 21, Colour{90, 90, 90}},
        {SymbolKind::J, kJan13Code, 33, kBlack},
        {SymbolKind::J, kJan13Code, 100, kBlack},
        {SymbolKind::J, "000450123456789", 137, Colour{90, 90, 90}},
        {SymbolKind::S, "000000004901234", 76, kBlack},
        {SymbolKind::I, kItf14Code, 73, Colour{0, 0, 160}},
        {SymbolKind::E, "012345678901234", 265, kBlack},
        {SymbolKind::J, kJan13Code, 500, Colour{200, 20, 40}},
        {SymbolKind::J, kJan13Code, 500, kBlack},
        {SymbolKind::J, kJan13Code, 300, kBlack},
    };
    const auto picture = [](const Case& c) {
        SymbolOptions o = FactoryOptions(c.kind);
        o.CopyRate = c.rate;
        return MakeSymbolPicture(c.kind, o, EncodeSymbol(c.kind, c.code), c.code, c.text);
    };
    for (const Case& c : cases) {
        const SymbolPicture p = picture(c);
        QImage fresh;
        std::thread([&] { fresh = RenderImage(p); }).join();
        SymbolPicture fills = p;
        std::erase_if(fills.primitives, [](const Primitive& primitive) {
            return std::holds_alternative<PlacedText>(primitive);
        });
        const QImage bare = RenderImage(fills);
        ASSERT_EQ(fresh.size(), bare.size());
        int inked = 0;
        for (const Primitive& primitive : p.primitives) {
            const auto* text = std::get_if<PlacedText>(&primitive);
            if (text == nullptr)
                continue;
            const int width = std::accumulate(text->advances.begin(), text->advances.end(), 0);
            const QRect cell = QRectF(text->x * p.ScaleX(), text->y * p.ScaleY(),
                                      width * p.ScaleX(), text->cellHeight * p.ScaleY())
                                   .toAlignedRect() &
                               fresh.rect();
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    inked += fresh.pixel(x, y) != bare.pixel(x, y);
                }
            }
        }
        EXPECT_GT(inked, 0) << int(c.kind) << " at " << c.rate << " %";
    }
    std::vector<QImage> first;
    for (const Case& c : cases)
        first.push_back(RenderImage(picture(c)));
    for (std::size_t i = std::size(cases); i-- > 0;) {
        EXPECT_EQ(RenderImage(picture(cases[i])), first[i])
            << int(cases[i].kind) << " at " << cases[i].rate << " %";
    }
}

TEST(SymbolPicture, TextIsSetInOcrBAndCentredByItsMeasuredAdvances) {
    // The face found for "OCRB" is Debian's OCR-B itself.
    EXPECT_EQ(SymbolTextFont().File().path, "/usr/share/fonts/opentype/ocr-b/OCRB.otf");
    EXPECT_TRUE(SymbolTextFont().HasGlyphs());
    SymbolOptions o = FactoryOptions(SymbolKind::I);
    const SymbolPicture p = Picture(SymbolKind::I, o, kItf14Code);
    const auto& text = std::get<PlacedText>(p.primitives.back());
    EXPECT_EQ(text.text, "149 12345 67890 1");
    ASSERT_EQ(text.advances.size(), text.text.size());
    // OCR-B is fixed-pitch: every character, the space too, advances alike.
    for (int advance : text.advances)
        EXPECT_EQ(advance, text.advances.front());
    EXPECT_GT(text.advances.front(), 0);
    const int width = std::accumulate(text.advances.begin(), text.advances.end(), 0);
    EXPECT_EQ(text.x, (p.width - width) / 2);
    EXPECT_EQ(text.y, 88);
    EXPECT_EQ(text.emHeight, p.font.EmHeight(13));
    // The em height gives the wanted cell: within one unit of 13.
    EXPECT_NEAR(text.emHeight * p.font.cellPerEm, 13.0, 1.0);
}

// The run lengths of dark pixels along one row.
std::vector<int> DarkRuns(const QImage& image, int y) {
    std::vector<int> runs;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0)
        runs.push_back(run);
    return runs;
}

TEST(SymbolPicture, RasterShadesEachPixelByTheShareOfItTheBarsCover) {
    SymbolOptions o = FactoryOptions(SymbolKind::I);
    o.Fr = false;
    for (const std::int32_t rate : {61, 73, 100, 103, 150, 250, 377, 500}) {
        o.CopyRate = rate;
        const SymbolPicture p = Picture(SymbolKind::I, o, kItf14Code);
        const QImage image = RenderImage(p);
        const double scale = p.ScaleX();
        std::vector<double> cover(std::size_t(image.width()), 0.0);
        for (const auto& primitive : p.primitives) {
            const auto* f = std::get_if<FilledRect>(&primitive);
            if (f == nullptr || f->colour != kBlack)
                continue;
            const double left = f->rect.left * scale, right = f->rect.right * scale;
            for (int x = int(left); x < int(std::ceil(right)); ++x) {
                cover[std::size_t(x)] += std::min(right, x + 1.0) - std::max(left, double(x));
            }
        }
        // Every edge on a whole pixel: the wide bars of 5 units need a whole 100 %.
        const bool sharp = rate % 100 == 0;
        const int y = image.height() / 3;
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            EXPECT_NEAR(grey, 255 * (1 - cover[std::size_t(x)]), 3) << rate << " at " << x;
            if (sharp) {
                EXPECT_TRUE(grey == 0 || grey == 255) << rate << " at " << x;
            }
        }
    }
}

TEST(SymbolPicture, AtFullSizeEveryPixelIsTheRecordedFill) {
    const SymbolPicture p = Jan13(100);
    const QImage image = RenderImage(p);
    const int y = 100;  // through the bars, above the guard extensions
    for (int x = 0; x < p.width; ++x) {
        bool black = false;
        for (const auto& primitive : p.primitives) {
            if (const auto* f = std::get_if<FilledRect>(&primitive)) {
                const Rect& r = f->rect;
                if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
                    black = f->colour == kBlack;
                }
            }
        }
        EXPECT_EQ(image.pixel(x, y), black ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x;
    }
}

TEST(SymbolPicture, RateLeavingNothingMakesAnEmptyPictureThatEveryWriterTakes) {
    for (const std::int32_t rate : {0, -100}) {
        const SymbolPicture p = Jan13(rate);
        EXPECT_EQ(p.outputWidth, 0);
        EXPECT_EQ(p.outputHeight, 0);
        EXPECT_TRUE(RenderImage(p).isNull());
        EXPECT_TRUE(WritePng(p).isEmpty());
        EXPECT_TRUE(WriteEmf(p).startsWith(QByteArray("\x01\0\0\0", 4)));
        EXPECT_TRUE(WriteSvg(p).contains("width=\"0\" height=\"0\""));
    }
}

TEST(SymbolPicture, RefusesPicturesTooLargeToCreateAndPatternsItCannotDraw) {
    EXPECT_THROW(Jan13(100000), PlatformError);
    EXPECT_THROW(MakeSymbolPicture(SymbolKind::J, FactoryOptions(SymbolKind::J), "222", kJan13Code),
                 PlatformError);
}

TEST(SymbolPicture, RasterOfTooManyPixelsIsRefusedBeforeItIsMadeAndNamesItsSize) {
    // 6780 × 5340 is 36 million pixels: each side is fine, the whole is not.
    const SymbolPicture large = Jan13(3000);
    ASSERT_EQ(large.outputWidth, 6780);
    ASSERT_EQ(large.outputHeight, 5340);
    for (const auto& make : std::initializer_list<std::function<void()>>{
             [&] { RenderImage(large); }, [&] { WritePng(large); }, [&] { PictureMimeData(large); },
             [&] { RequireRasterSize(large); }}) {
        try {
            make();
            ADD_FAILURE() << "a raster of 6780 × 5340 was made";
        } catch (const PlatformError& e) {
            EXPECT_STREQ(e.what(), "6780 × 5340 の大きさのピクチャは作成できません");
        }
    }
    // The vector formats hold no pixels and keep only their own limit.
    EXPECT_TRUE(WriteSvg(large).contains("width=\"6780\" height=\"5340\""));
    EXPECT_FALSE(WriteEmf(large).isEmpty());
    // Just under the limit is allowed: 2^25 pixels exactly.
    SymbolPicture limit = large;
    limit.outputWidth = 8192;
    limit.outputHeight = 4096;
    EXPECT_NO_THROW(RequireRasterSize(limit));
    limit.outputHeight = 4097;
    EXPECT_THROW(RequireRasterSize(limit), PlatformError);
}

TEST(SymbolPicture, RecordsNoEmptyFill) {
    std::string pattern = EncodeJan13(kJan13Code);
    pattern[0] = '0';
    const SymbolPicture p =
        MakeSymbolPicture(SymbolKind::J, FactoryOptions(SymbolKind::J), pattern, kJan13Code);
    for (const auto& primitive : p.primitives) {
        if (const auto* f = std::get_if<FilledRect>(&primitive)) {
            EXPECT_FALSE(f->rect.empty());
        }
    }
    // The background, 29 bars left and the 6 guard extensions.
    EXPECT_EQ(
        std::count_if(p.primitives.begin(), p.primitives.end(),
                      [](const Primitive& x) { return std::holds_alternative<FilledRect>(x); }),
        1 + 29 + 6);
}

TEST(SymbolPicture, ThreadsDrawingAtOnceGiveTheSameBytesAsOneThread) {
    // As a batch does: the colour and the reference device read once, then pictures,
    // vector documents and rasters made on several threads at the same time.
    const Colour colour = SymbolTextColour();
    const ReferenceDevice device{};
    struct Output {
        std::string svg, emf;
        QImage raster;
        QByteArray png;
    };
    const auto draw = [&](int i) {
        const SymbolKind kind = kAllKinds[std::size_t(i) % kAllKinds.size()];
        std::string code = "000000000000000";
        code[14] = char('0' + i % 10);
        code[13] = char('0' + i / 10 % 10);
        SymbolOptions options = FactoryOptions(kind);
        options.CopyRate = 50 + 7 * i;
        const SymbolPicture p =
            MakeSymbolPicture(kind, options, EncodeSymbol(kind, code), code, colour);
        return Output{SvgDocument(p), EmfDocument(p, device), RenderImage(p), WritePng(p)};
    };
    constexpr int kPictures = 40;
    std::vector<Output> alone;
    for (int i = 0; i < kPictures; ++i)
        alone.push_back(draw(i));
    std::vector<Output> together(kPictures);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = t; i < kPictures; i += 4)
                together[std::size_t(i)] = draw(i);
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int i = 0; i < kPictures; ++i) {
        EXPECT_EQ(together[std::size_t(i)].svg, alone[std::size_t(i)].svg) << i;
        EXPECT_EQ(together[std::size_t(i)].emf, alone[std::size_t(i)].emf) << i;
        EXPECT_EQ(together[std::size_t(i)].raster, alone[std::size_t(i)].raster) << i;
        EXPECT_EQ(together[std::size_t(i)].png, alone[std::size_t(i)].png) << i;
    }
}

TEST(ClipboardOffer, EveryFormatAtOnceInOneMimeData) {
    const SymbolPicture p = Jan13(150);
    PlaceOnClipboard(p);
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->data(kEmfOfficeMime), WriteEmf(p));
    EXPECT_EQ(offered->data(kEmfMime), WriteEmf(p));
    EXPECT_EQ(offered->data(kSvgMime), WriteSvg(p));
    EXPECT_EQ(offered->data(kSvgWindowsMime), WriteSvg(p));
    ASSERT_TRUE(offered->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(offered->imageData()), RenderImage(p));
    // The PNG is our coder's, byte for byte the file a draw or Save As writes.
    EXPECT_EQ(offered->data(kPngMime), WritePng(p));
    // A picture of no size still offers its vector forms, and no image.
    const auto empty = PictureMimeData(Jan13(0));
    EXPECT_FALSE(empty->hasImage());
    EXPECT_FALSE(empty->hasFormat(kPngMime));
    EXPECT_TRUE(empty->hasFormat(kEmfMime));
    EXPECT_TRUE(empty->hasFormat(kSvgMime));
}

TEST(SymbolPreview, ShowsThePictureAtItsOwnSizeAndKeepsTheSizeWhenEmptied) {
    SymbolPreview preview;
    EXPECT_FALSE(preview.hasPicture());
    const SymbolPicture p = Jan13(150);
    preview.setPicture(p);
    EXPECT_EQ(preview.size(), QSize(339, 267));
    EXPECT_TRUE(preview.hasPicture());
    const QImage shown = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, RenderImage(p));

    preview.clearPicture();
    EXPECT_FALSE(preview.hasPicture());
    EXPECT_EQ(preview.size(), QSize(339, 267));
    const QImage empty = preview.grab().toImage();
    EXPECT_TRUE(DarkRuns(empty, 100).empty());

    preview.setPicture(Jan13(33));
    EXPECT_EQ(preview.size(), QSize(74, 58));
}

}  // namespace
}  // namespace zelba
