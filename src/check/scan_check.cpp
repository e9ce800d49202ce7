#include "check/scan_check.h"

#include <ZXing/ReadBarcode.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "encoding/code_digits.h"
#include "render/picture.h"

namespace zelba {

namespace {

// The magnifications the option control offers.
constexpr std::int32_t kLowestRate = 10;
constexpr std::int32_t kHighestRate = 500;
// A module, the narrowest bar or space, is two drawing units.
constexpr std::int64_t kModuleUnits = 2;

ZXing::BarcodeFormat FormatOf(SymbolKind kind) {
    switch (kind) {
        case SymbolKind::J:
            return ZXing::BarcodeFormat::EAN13;
        case SymbolKind::S:
            return ZXing::BarcodeFormat::EAN8;
        case SymbolKind::I:
        case SymbolKind::E:
            break;
    }
    return ZXing::BarcodeFormat::ITF;
}

ZXing::Result Decode(const QImage& raster, SymbolKind kind) {
    ZXing::DecodeHints hints;
    hints.setFormats(FormatOf(kind));
    hints.setTryRotate(false);
    // The picture is drawn at the size it is used at; a scaled-down pass adds nothing
    // (and trips an assertion of ZXing 1.4 when it finds the symbol a second time).
    hints.setTryDownscale(false);
    const bool fourBytes = raster.format() == QImage::Format_RGB32 ||
                           raster.format() == QImage::Format_ARGB32 ||
                           raster.format() == QImage::Format_ARGB32_Premultiplied;
    if (fourBytes && QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        return ZXing::ReadBarcode({raster.constBits(), raster.width(), raster.height(),
                                   ZXing::ImageFormat::BGRX, int(raster.bytesPerLine())},
                                  hints);
    }
    const QImage grey = raster.convertToFormat(QImage::Format_Grayscale8);
    return ZXing::ReadBarcode({grey.constBits(), grey.width(), grey.height(),
                               ZXing::ImageFormat::Lum, int(grey.bytesPerLine())},
                              hints);
}

// The module in pixels of a picture baseWidth units wide at a rate, when it is whole.
std::int64_t WholeModulePixels(int baseWidth, std::int32_t rate) {
    const std::int64_t outputWidth = std::int64_t(baseWidth) * rate / 100;
    const std::int64_t twice = kModuleUnits * outputWidth;
    return twice % baseWidth == 0 ? twice / baseWidth : 0;
}

std::string Remedy(int baseWidth, std::int32_t copyRate) {
    const std::int32_t rate = NearestWholePixelRate(baseWidth, copyRate);
    if (rate == 0) {
        return "倍率を大きくしてください";
    }
    return "倍率 " + std::to_string(rate) + " % にするとモジュールがちょうど " +
           std::to_string(WholeModulePixels(baseWidth, rate)) + " ピクセルになります";
}

}  // namespace

std::int32_t NearestWholePixelRate(int baseWidth, std::int32_t copyRate) {
    if (baseWidth <= 0) {
        return 0;
    }
    std::int32_t best = 0;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (std::int32_t rate = kLowestRate; rate <= kHighestRate; ++rate) {
        if (rate == copyRate || WholeModulePixels(baseWidth, rate) == 0) {
            continue;
        }
        const std::int64_t distance = std::llabs(std::int64_t(rate) - copyRate);
        if (distance <= bestDistance) {  // rising rates: a tie goes to the larger
            best = rate;
            bestDistance = distance;
        }
    }
    return best;
}

ScanCheck CheckScan(const QImage& raster, SymbolKind kind, std::string_view codeDigits,
                    int baseWidth, std::int32_t copyRate) {
    ScanCheck check;
    const std::string expected = SymbolDigits(kind, codeDigits);
    if (!raster.isNull()) {
        const ZXing::Result result = Decode(raster, kind);
        if (result.isValid()) {
            check.decoded = result.text();
        }
    }
    check.readsBack = check.decoded == expected;
    if (check.readsBack) {
        check.message = "読み取り確認: OK（" + expected + "）";
    } else if (check.decoded.empty()) {
        check.message = "読み取り警告: 画像を読み取れません。" + Remedy(baseWidth, copyRate);
    } else {
        check.message = "読み取り警告: 画像が " + check.decoded + " と読まれます。" +
                        Remedy(baseWidth, copyRate);
    }
    return check;
}

PrintGrade GradeRaster(const QImage& raster) {
    const QImage grey = raster.convertToFormat(QImage::Format_Grayscale8);
    GreyRaster picture{grey.width(), grey.height(), {}};
    picture.pixels.reserve(std::size_t(grey.width()) * std::size_t(grey.height()));
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        picture.pixels.insert(picture.pixels.end(), row, row + grey.width());
    }
    return GradePrint(picture);
}

std::string DescribeGrade(const PrintGrade& grade) {
    if (!grade.found) {
        return "印刷品質（ISO/IEC 15416）: バーが見つかりません";
    }
    char text[64];
    std::snprintf(text, sizeof text, "印刷品質（ISO/IEC 15416）: %.1f（%c）", grade.grade,
                  grade.letter);
    return text;
}

}  // namespace zelba
