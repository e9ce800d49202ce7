#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <regex>

#include "encoding/encoders.h"
#include "render_qt/qt_picture.h"

namespace zelba {
namespace {

constexpr char kJan13Code[] = "000491234567890";

SymbolPicture Jan13(std::int32_t rate) {
    SymbolOptions options = FactoryOptions(SymbolKind::J);
    options.CopyRate = rate;
    return MakeSymbolPicture(SymbolKind::J, options, EncodeJan13(kJan13Code), kJan13Code);
}

// 192 dots per inch: twice the default screen's pixels on the same millimetres.
ReferenceDevice FineScreen() {
    ReferenceDevice device;
    device.widthPixels = 3840;
    device.heightPixels = 2160;
    return device;
}

TEST(PdfOutput, PageIsThePicturesPhysicalSizeInPoints) {
    const struct {
        std::int32_t rate;
        ReferenceDevice device;
        const char* mediaBox;
    } cases[] = {
        {100, {}, "/MediaBox [0 0 169.5 133.5]"},  // 226 × 178 pixels at 3/4 pt
        {33, {}, "/MediaBox [0 0 55.5 43.5]"},     // 74 × 58
        {500, {}, "/MediaBox [0 0 847.5 667.5]"},  // 1130 × 890
        {100, FineScreen(), "/MediaBox [0 0 84.75 66.75]"},
    };
    for (const auto& c : cases) {
        const std::string pdf = PdfDocument(Jan13(c.rate), c.device);
        EXPECT_NE(pdf.find(c.mediaBox), std::string::npos) << c.rate << "\n" << pdf.substr(0, 400);
    }
}

// Every object stands at the offset its cross-reference entry gives, and startxref points
// at the table: a reader that trusts the table finds every object.
TEST(PdfOutput, CrossReferenceTablePointsAtEveryObject) {
    const std::string pdf = PdfDocument(Jan13(100), {});
    ASSERT_TRUE(pdf.starts_with("%PDF-1.4\n"));
    ASSERT_TRUE(pdf.ends_with("%%EOF\n"));
    const auto startxref = pdf.rfind("startxref\n");
    const std::size_t table = std::stoul(pdf.substr(startxref + 10));
    ASSERT_EQ(pdf.compare(table, 5, "xref\n"), 0);
    const std::regex entry(R"((\d{10}) 00000 n \n)");
    int object = 0;
    for (auto it = std::sregex_iterator(pdf.begin() + long(table), pdf.end(), entry);
         it != std::sregex_iterator(); ++it) {
        ++object;
        const std::size_t offset = std::stoul((*it)[1]);
        EXPECT_EQ(pdf.compare(offset, std::to_string(object).size() + 6,
                              std::to_string(object) + " 0 obj"),
                  0)
            << "object " << object;
    }
    EXPECT_EQ(object, 4);
    EXPECT_NE(pdf.find("/Size 5 "), std::string::npos);
}

// Painted onto a 600 dpi image 10 mm from the left and 5 mm from the top, the picture's
// white ground and its first bar stand where their millimetres say.
TEST(PdfOutput, PaintsAtPhysicalSizeOnAnyDevice) {
    constexpr double kDotsPerMillimetre = 600 / 25.4;
    QImage image(2000, 1500, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(kDotsPerMillimetre * 1000)));
    image.setDotsPerMeterY(int(std::lround(kDotsPerMillimetre * 1000)));
    image.fill(QColor(128, 128, 128));
    QPainter painter(&image);
    PaintAtPhysicalSize(painter, Jan13(100), ReferenceDevice{}, QPointF(10, 5));
    painter.end();
    const double millimetresPerUnit = 25.4 / 96;
    const auto at = [&](double millimetres) {
        return int(std::lround(millimetres * kDotsPerMillimetre));
    };
    // Middle of the bars: 6 to 150 units down.
    const int y = at(5 + 78 * millimetresPerUnit);
    const auto grey = [&](int x, int row) { return qGray(image.pixel(x, row)); };
    const int left = at(10), right = at(10 + 226 * millimetresPerUnit);
    EXPECT_EQ(grey(left - 2, y), 128);
    EXPECT_EQ(grey(left + 2, y), 255);
    EXPECT_EQ(grey(right - 2, y), 255);
    EXPECT_EQ(grey(right + 2, y), 128);
    EXPECT_EQ(grey(left + 2, at(5) - 2), 128);
    EXPECT_EQ(grey(left + 2, at(5) + 2), 255);
    EXPECT_EQ(grey(left + 2, at(5 + 178 * millimetresPerUnit) + 2), 128);
    // The first bar, 2 units wide from 22 units in; the space after it, 2 units.
    const int bar = at(10 + 22 * millimetresPerUnit);
    EXPECT_EQ(grey(bar - 2, y), 255);
    EXPECT_EQ(grey(bar + 2, y), 0);
    EXPECT_EQ(grey(at(10 + 24 * millimetresPerUnit) - 2, y), 0);
    EXPECT_EQ(grey(at(10 + 24 * millimetresPerUnit) + 2, y), 255);
    // The text is painted too: dark pixels in the digit row below the bars.
    int dark = 0;
    for (int row = at(5 + 153 * millimetresPerUnit); row < at(5 + 171 * millimetresPerUnit); ++row)
        for (int x = left; x < right; ++x)
            dark += grey(x, row) < 128;
    EXPECT_GT(dark, 2000);
}

// Print paints a picture of a GS1 size at that size, whatever its magnification: a JAN-13
// of 0.330 mm modules at 倍率 62 is 226 × 178 units of 0.165 mm.
TEST(PdfOutput, PrintPaintsAGs1SizeAtItsModule) {
    SymbolOptions options = FactoryOptions(SymbolKind::J);
    options.CopyRate = 62;
    options.Gs1Module = 330'000;
    const SymbolPicture picture =
        MakeSymbolPicture(SymbolKind::J, options, EncodeJan13(kJan13Code), kJan13Code);
    const Millimetres size = PhysicalSizeMillimetres(picture, picture.device);
    EXPECT_NEAR(size.width, 37.29, 1e-9);
    EXPECT_NEAR(size.height, 29.37, 1e-9);
    constexpr double kDotsPerMillimetre = 600 / 25.4;
    QImage image(1000, 800, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(kDotsPerMillimetre * 1000)));
    image.setDotsPerMeterY(int(std::lround(kDotsPerMillimetre * 1000)));
    image.fill(QColor(128, 128, 128));
    QPainter painter(&image);
    PaintAtPhysicalSize(painter, picture, picture.device, QPointF(0, 0));
    painter.end();
    const auto at = [&](double millimetres) {
        return int(std::lround(millimetres * kDotsPerMillimetre));
    };
    const int y = at(78 * 0.165);
    // The first bar from 22 to 24 units, the picture's right edge at 226.
    EXPECT_EQ(qGray(image.pixel(at(22 * 0.165) - 2, y)), 255);
    EXPECT_EQ(qGray(image.pixel(at(22 * 0.165) + 2, y)), 0);
    EXPECT_EQ(qGray(image.pixel(at(24 * 0.165) + 2, y)), 255);
    EXPECT_EQ(qGray(image.pixel(at(37.29) - 2, y)), 255);
    EXPECT_EQ(qGray(image.pixel(at(37.29) + 2, y)), 128);
}

}  // namespace
}  // namespace zelba
