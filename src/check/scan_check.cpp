#include "check/scan_check.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "encoding/code_digits.h"
#include "encoding/drawing_units.h"
#include "options/option_description.h"
#include "picture/picture.h"
#include "reader/symbol_reader.h"

namespace zelba {

namespace {

// Three lines: the middle and both ends of the central 80 % that a verifier's ten take.
constexpr int kQuickScanLines = 3;

// The raster's colours read as grey, as a scanner sees them.
GreyRaster GreyOf(const Raster& raster) {
    GreyRaster grey{raster.width, raster.height, {}};
    if (raster.empty()) {
        return grey;
    }
    const std::size_t width = std::size_t(raster.width);
    grey.pixels.resize(width * std::size_t(raster.height));
    for (int y = 0; y < raster.height; ++y) {
        const std::uint8_t* row = raster.Row(y);
        std::uint8_t* out = grey.pixels.data() + width * std::size_t(y);
        if (raster.channels == 1) {
            std::memcpy(out, row, width);
            continue;
        }
        for (std::size_t x = 0; x < width; ++x) {
            std::uint32_t word = 0;
            std::memcpy(&word, row + 4 * x, sizeof word);
            // Luma of ITU-R BT.601, as a grey scanner sees a colour.
            const std::uint32_t r = (word >> 16) & 0xff, g = (word >> 8) & 0xff, b = word & 0xff;
            out[x] = static_cast<std::uint8_t>((299 * r + 587 * g + 114 * b) / 1000);
        }
    }
    return grey;
}

// The check when the decoder could not be loaded: nothing was read, and the user is told
// so rather than that the picture does not scan.
ScanCheck NotChecked(const SymbolReading& reading) {
    ScanCheck check;
    check.checked = false;
    check.message = ReaderNotLoadedWarning(reading.whyNotLooked, Language::Japanese);
    check.whyNotChecked = reading.whyNotLooked;
    return check;
}

std::string Remedy(SymbolKind kind, int baseWidth, std::int32_t copyRate) {
    const std::int32_t rate = NearestWholePixelRate(baseWidth, copyRate, PermittedModule(kind));
    if (rate == 0) {
        // A larger rate may leave GS1's range: only the fact is said.
        return "GS1 の範囲にモジュールが整数ピクセルになる倍率はありません";
    }
    return "倍率 " + std::to_string(rate) + " % にするとモジュールがちょうど " +
           std::to_string(WholeModulePixels(baseWidth, rate)) + " ピクセルになります";
}

// Whether the reference decode read the scan line as the symbol's digits in its symbology.
bool LineReadsAs(const ScanLineGrade& line, Symbology symbology, std::string_view symbolDigits) {
    return line.symbology == symbology && line.decoded == symbolDigits;
}

// The rows of the reference decode's scan lines, first and last, when it vouches for the
// grade of a raster as ReadsByReferenceDecode says; rowAt(y) gives the raster's row y.
template <typename RowAt>
std::optional<std::pair<int, int>> VouchedRows(const PrintGrade& grade, int width, RowAt rowAt,
                                               SymbolKind kind, std::string_view symbolDigits) {
    const Symbology symbology = SymbologyOf(kind);
    const auto vouchedFor = [&](const ScanLineGrade& line) {
        const std::uint8_t* row = rowAt(line.row);
        // Only a line of whole black and white pixels, every edge on a pixel's border:
        // where edges cut pixels, ZXing's binarizer and the reference decode's threshold
        // may judge a module apart (ZXing 1.4 misses some rasters graded 4 there).
        const bool sharp = std::all_of(
            row, row + width, [](std::uint8_t level) { return level == 0 || level == 255; });
        return sharp && line.grade >= 1 && LineReadsAs(line, symbology, symbolDigits);
    };
    if (!grade.found || !std::all_of(grade.lines.begin(), grade.lines.end(), vouchedFor)) {
        return std::nullopt;
    }
    const auto [lowest, highest] = std::minmax_element(
        grade.lines.begin(), grade.lines.end(),
        [](const ScanLineGrade& a, const ScanLineGrade& b) { return a.row < b.row; });
    return std::pair{lowest->row, highest->row};
}

std::optional<std::pair<int, int>> VouchedRows(const Raster& raster, SymbolKind kind,
                                               std::string_view symbolDigits) {
    const GreyRaster grey = GreyOf(raster);
    const auto rowAt = [&](int y) { return grey.pixels.data() + std::size_t(y) * grey.width; };
    return VouchedRows(GradePrint(grey, kQuickScanLines), grey.width, rowAt, kind, symbolDigits);
}

// The same of a picture's fills, read in their bands: no raster of the whole picture is
// painted or copied, and the scan lines that cross one band are graded once.
std::optional<std::pair<int, int>> VouchedRows(RasterBands fills, SymbolKind kind,
                                               std::string_view symbolDigits) {
    const GreyBands bands{fills.width, fills.height, std::move(fills.starts),
                          std::move(fills.rows)};
    const auto rowAt = [&](int y) { return bands.Row(y); };
    return VouchedRows(GradePrint(bands, kQuickScanLines), bands.width, rowAt, kind, symbolDigits);
}

ScanCheck Confirmed(std::string_view symbolDigits) {
    ScanCheck check;
    check.readsBack = true;
    check.decoded = symbolDigits;
    check.message = "読み取り確認: OK（" + check.decoded + "）";
    return check;
}

}  // namespace

bool ReadsByReferenceDecode(const Raster& raster, SymbolKind kind, std::string_view symbolDigits) {
    return VouchedRows(raster, kind, symbolDigits).has_value();
}

bool DecodesByReference(const Raster& raster, SymbolKind kind, std::string_view symbolDigits) {
    const PrintGrade grade = GradePrint(GreyOf(raster), kQuickScanLines);
    const Symbology symbology = SymbologyOf(kind);
    return grade.found &&
           std::all_of(grade.lines.begin(), grade.lines.end(), [&](const ScanLineGrade& line) {
               return LineReadsAs(line, symbology, symbolDigits);
           });
}

std::optional<ScanCheck> CheckScanByReference(const SymbolPicture& picture, SymbolKind kind,
                                              std::string_view codeDigits) {
    const std::string expected = SymbolDigits(kind, codeDigits);
    std::optional<std::pair<int, int>> rows;
    if (std::optional<RasterBands> fills = RenderFillBands(picture)) {
        rows = VouchedRows(std::move(*fills), kind, expected);
    } else {
        rows = VouchedRows(RenderFills(picture, picture.device), kind, expected);
    }
    if (!rows || TextTouchesRows(picture, rows->first, rows->second)) {
        return std::nullopt;
    }
    return Confirmed(expected);
}

ScanCheck CheckScanOfPicture(const SymbolPicture& picture, SymbolKind kind,
                             std::string_view codeDigits, int baseWidth, std::int32_t copyRate) {
    if (!SymbolReaderAtHand()) {
        if (std::optional<ScanCheck> read = CheckScanByReference(picture, kind, codeDigits)) {
            return *read;
        }
    }
    return CheckScan(RenderRaster(picture, picture.device), kind, codeDigits, baseWidth, copyRate);
}

std::string ReaderNotLoadedWarning(std::string_view why, Language language) {
    return Say(language, "the scan check was skipped: the reader could not be loaded (",
               "読み取り確認を省きました: 読み取り部を読み込めません（") +
           std::string(why) + Say(language, ")", "）");
}

std::string NotReadWarning(Language language) {
    return Say(language, "scan warning: the picture does not read",
               "読み取り警告: 画像を読み取れません");
}

std::string ReadAsWarning(std::string_view decoded, Language language) {
    return Say(language, "scan warning: the picture reads as " + std::string(decoded),
               "読み取り警告: 画像が " + std::string(decoded) + " と読まれます");
}

std::int64_t WholeModulePixels(int baseWidth, std::int32_t rate) {
    if (baseWidth <= 0) {
        return 0;
    }
    const std::int64_t outputWidth = std::int64_t(baseWidth) * rate / 100;
    const std::int64_t twice = std::int64_t{kUnitsPerModule} * outputWidth;
    return twice % baseWidth == 0 ? twice / baseWidth : 0;
}

std::int32_t NearestWholePixelRate(int baseWidth, std::int32_t copyRate) {
    // Every module of one pixel or more.
    return NearestWholePixelRate(baseWidth, copyRate,
                                 ModuleLimits{0, 0, std::numeric_limits<double>::infinity()});
}

std::int32_t NearestWholePixelRate(int baseWidth, std::int32_t copyRate,
                                   const ModuleLimits& permitted) {
    // Millimetres compared at a ten-thousandth, as the size line compares them.
    constexpr double kTolerance = 1e-4;
    const double millimetresPerPixel = ReferenceDevice{}.MillimetresPerPixelX();
    if (baseWidth <= 0) {
        return 0;
    }
    std::int32_t best = 0;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    const RateRange rates = MagnificationRange();
    for (std::int32_t rate = rates.lowest; rate <= rates.highest; ++rate) {
        const std::int64_t pixels = WholeModulePixels(baseWidth, rate);
        const double module = double(pixels) * millimetresPerPixel;
        if (rate == copyRate || pixels == 0 || module < permitted.minimumMillimetres - kTolerance ||
            module > permitted.maximumMillimetres + kTolerance) {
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

ScanCheck CheckScan(const Raster& raster, SymbolKind kind, std::string_view codeDigits,
                    int baseWidth, std::int32_t copyRate) {
    const std::string expected = SymbolDigits(kind, codeDigits);
    if (!SymbolReaderAtHand() && ReadsByReferenceDecode(raster, kind, expected)) {
        return Confirmed(expected);
    }
    const SymbolReading reading = ReadSymbols(raster, {SymbologyOf(kind)});
    if (!reading.looked) {
        return NotChecked(reading);
    }
    ScanCheck check;
    if (!reading.texts.empty()) {
        check.decoded = reading.texts.front();
    }
    if (check.decoded == expected) {
        return Confirmed(expected);
    }
    if (check.decoded.empty()) {
        check.message =
            NotReadWarning(Language::Japanese) + "。" + Remedy(kind, baseWidth, copyRate);
    } else {
        check.message = ReadAsWarning(check.decoded, Language::Japanese) + "。" +
                        Remedy(kind, baseWidth, copyRate);
    }
    return check;
}

ScanCheck CheckScanOfAll(const Raster& raster, std::span<const std::string> expected, int baseWidth,
                         std::int32_t copyRate) {
    const SymbolReading reading = ReadSymbols(raster, ReadRequest::EveryEan13WithAddOns());
    if (!reading.looked) {
        return NotChecked(reading);
    }
    ScanCheck check;
    const std::vector<std::string>& read = reading.texts;
    std::string missing;
    for (const std::string& text : expected) {
        if (std::find(read.begin(), read.end(), text) == read.end()) {
            missing.append(missing.empty() ? "" : "、").append(text);
        }
    }
    for (const std::string& text : read) {
        check.decoded.append(check.decoded.empty() ? "" : "、").append(text);
    }
    check.readsBack = missing.empty();
    if (check.readsBack) {
        std::string all;
        for (const std::string& text : expected) {
            all.append(all.empty() ? "" : "、").append(text);
        }
        check.message = "読み取り確認: OK（" + all + "）";
    } else {
        check.message = "読み取り警告: " + missing + " を読み取れません。" +
                        Remedy(SymbolKind::J, baseWidth, copyRate);
    }
    return check;
}

PrintGrade GradeRaster(const Raster& raster) {
    return GradePrint(GreyOf(raster));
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
