#include "check/scan_advice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "check/physical_size.h"
#include "check/scan_check.h"
#include "encoding/code_digits.h"
#include "encoding/encoders.h"
#include "options/option_description.h"
#include "picture/print_geometry.h"
#include "picture/reference_device.h"
#include "render/picture_making.h"
#include "render/raster.h"

namespace zelba {

namespace {

// How many of the nearest whole-pixel magnifications are tried before the options are
// blamed: enough to step over a rate the decoder happens to miss, few enough that a
// warning costs a few pictures.
constexpr std::size_t kRatesTried = 8;

// The whole-pixel magnifications other than the current, nearest first (of two as near,
// the larger first).
std::vector<std::int32_t> WholePixelRatesByDistance(int baseWidth, std::int32_t current) {
    std::vector<std::int32_t> rates;
    const RateRange range = MagnificationRange();
    for (std::int32_t rate = range.lowest; rate <= range.highest; ++rate) {
        if (rate != current && WholeModulePixels(baseWidth, rate) > 0) {
            rates.push_back(rate);
        }
    }
    std::stable_sort(rates.begin(), rates.end(), [current](std::int32_t a, std::int32_t b) {
        const auto da = std::llabs(std::int64_t(a) - current);
        const auto db = std::llabs(std::int64_t(b) - current);
        return da != db ? da < db : a > b;
    });
    return rates;
}

bool ReadsBack(SymbolKind kind, std::string_view codeDigits, const SymbolPicture& picture,
               std::int32_t rate) {
    if (picture.outputWidth <= 0 || picture.outputHeight <= 0 ||
        std::int64_t(picture.outputWidth) * picture.outputHeight > kLargestRasterPixels) {
        return false;
    }
    thread_local Raster raster;
    PaintRaster(picture, picture.device, raster);
    return CheckScan(raster, kind, codeDigits, picture.DrawingWidth(), rate).readsBack;
}

// The exact picture, as SVG, EMF and PDF hold it, painted at six times the reference
// device's 96 dpi: 576 dpi, near the 600 dpi of an office printer, where a module of a
// GS1 size is several pixels and the pixels its edges cut no longer decide a bar.
constexpr int kExactFactor = 6;

bool ExactPictureReads(SymbolKind kind, std::string_view codeDigits, const SymbolPicture& picture,
                       std::int32_t rate) {
    if (!(picture.device == ReferenceDevice{})) {
        return false;  // made for a printer: its raster is already the printer's dots
    }
    SymbolPicture fine = picture;
    fine.device = DeviceAtResolution(96 * kExactFactor);
    if (picture.unitMillimetres > 0) {
        // A GS1 size: the exact picture is its size on paper, whatever the rate.
        const Millimetres paper = PaperSize(picture, picture.device);
        fine.outputWidth = int(std::lround(paper.width * 96 * kExactFactor / 25.4));
        fine.outputHeight = int(std::lround(paper.height * 96 * kExactFactor / 25.4));
        fine.unitMillimetres = 0;
    } else {
        fine.outputWidth *= kExactFactor;
        fine.outputHeight *= kExactFactor;
    }
    if (std::int64_t(fine.outputWidth) * fine.outputHeight > kLargestRasterPixels) {
        return false;
    }
    // The reference decode first: ZXing 1.4 misses some framed ITF rasters this fine.
    thread_local Raster raster;
    PaintRaster(fine, fine.device, raster);
    return DecodesByReference(raster, kind, SymbolDigits(kind, codeDigits)) ||
           CheckScan(raster, kind, codeDigits, fine.DrawingWidth(), rate).readsBack;
}

// The printers' usual resolutions, lowest first: thermal label printers' 203 and 300 dpi,
// office and plate printers' 600 and 1200 dpi.
constexpr int kPrinterResolutions[] = {203, 300, 600, 1200};

// How far whole dots may take the module from the size in force: 5 %, so that 0.330 mm
// (GS1's 100 %) is still about 100 % at 300 dpi (4 dots, 0.339 mm) but not at 203 dpi
// (3 dots, 0.375 mm).
constexpr double kResolutionTolerance = 0.05;

std::string Format(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// "; for print, a resolution (--dpi) of 300 dpi makes the module 4 whole dots (0.339 mm,
// 102.6 % of GS1's nominal)", or "" when no resolution is near the module in force.
std::string ResolutionAdvice(SymbolKind kind, const SymbolOptions& options,
                             std::string_view codeDigits, const SymbolPicture& picture,
                             Colour textColour, Language language) {
    const double inForce = MeasurePhysicalSize(kind, picture, picture.device).moduleMillimetres;
    const std::string pattern = EncodeSymbol(kind, codeDigits);
    for (const int dpi : kPrinterResolutions) {
        SymbolOptions other = options;
        other.Dpi = dpi;
        if (FindExcessReduction(kind, other)) {
            continue;
        }
        const SymbolPicture printed =
            MakeSymbolPicture(kind, other, pattern, codeDigits, textColour);
        const PhysicalSize size = MeasurePhysicalSize(kind, printed, printed.device);
        if (size.moduleDots < 2 || !size.inRange ||
            std::abs(size.moduleMillimetres - inForce) > kResolutionTolerance * inForce ||
            !ReadsBack(kind, codeDigits, printed, options.CopyRate)) {
            continue;
        }
        const std::string d = std::to_string(dpi);
        const std::string dots = std::to_string(size.moduleDots);
        const std::string module = Format("%.3f", size.moduleMillimetres);
        const std::string percent = Format("%.1f", size.magnificationPercent);
        const bool jan = Kind(kind).isJan();
        return Say(language,
                   "; for print, a resolution (--dpi) of " + d + " dpi makes the module " + dots +
                       " whole dots (" + module + " mm, " + percent + " % of " +
                       (jan ? "GS1's" : "ITF-14's") + " nominal)",
                   "。印刷の解像度を " + d + " dpi にするとモジュールがちょうど " + dots +
                       " ドット（" + module + " mm、" + (jan ? "GS1 標準" : "ITF-14 標準") + "の " +
                       percent + " %）になります");
    }
    return {};
}

// The warning when only the 96 dpi raster fails: what it reads as, and that the exact
// formats read.
std::string RasterOnlyWarning(const ScanCheck& scan, Language language) {
    const std::string exact = Say(language, ", but the SVG, EMF and PDF are exact and read back",
                                  "（SVG・EMF・PDF は正確で、読み取れます）");
    if (scan.decoded.empty()) {
        return Say(language, "scan warning: the 96 dpi raster does not read",
                   "読み取り警告: 96 dpi の画像は読み取れません") +
               exact;
    }
    return Say(language, "scan warning: the 96 dpi raster reads as " + scan.decoded,
               "読み取り警告: 96 dpi の画像が " + scan.decoded + " と読まれます") +
           exact;
}

// The nearest whole-pixel magnification inside GS1's range at which the picture reads
// back, said; "" when none of the nearest does.
std::string RateAdvice(SymbolKind kind, const SymbolOptions& options, std::string_view codeDigits,
                       int baseWidth, Colour textColour, Language language) {
    if (options.Gs1Module > 0) {
        return {};  // the magnification only scales the screen: no remedy for the print
    }
    const std::string pattern = EncodeSymbol(kind, codeDigits);
    std::size_t tried = 0;
    for (const std::int32_t rate : WholePixelRatesByDistance(baseWidth, options.CopyRate)) {
        if (tried++ == kRatesTried) {
            break;
        }
        SymbolOptions other = options;
        other.CopyRate = rate;
        if (FindExcessReduction(kind, other)) {
            continue;  // a rate whose module the reduction would more than halve
        }
        const SymbolPicture picture =
            MakeSymbolPicture(kind, other, pattern, codeDigits, textColour);
        if (!MeasurePhysicalSize(kind, picture, picture.device).inRange) {
            --tried;  // a size GS1 does not allow for the use is no remedy, and no try
            continue;
        }
        if (ReadsBack(kind, codeDigits, picture, rate)) {
            const std::string r = std::to_string(rate);
            const std::string px = std::to_string(WholeModulePixels(baseWidth, rate));
            return Say(language,
                       "at " + r + " % the module is exactly " + px + " pixel" +
                           (px == "1" ? "" : "s") + " and the picture reads back",
                       "倍率 " + r + " % にするとモジュールがちょうど " + px +
                           " ピクセルになり、読み取れます");
        }
    }
    return {};
}

std::string Advice(SymbolKind kind, const SymbolOptions& options, std::string_view codeDigits,
                   int baseWidth, Colour textColour, Language language) {
    std::string advice = RateAdvice(kind, options, codeDigits, baseWidth, textColour, language);
    if (!advice.empty()) {
        return advice;
    }
    const std::string faults = OptionsAtFault(kind, options, language);
    if (!faults.empty() && options.Gs1Module > 0) {
        return faults;
    }
    if (!faults.empty()) {
        return Say(language, "no magnification helps: ", "倍率では直りません: ") + faults;
    }
    if (options.Gs1Module > 0) {
        return Say(language, "the exact picture at the GS1 size does not read back either",
                   "GS1 の大きさの正確な画像も読み取れません");
    }
    return Say(language, "none of the magnifications nearest to it reads back either",
               "近い倍率でも読み取れません");
}

}  // namespace

std::string OptionsAtFault(SymbolKind kind, const SymbolOptions& options, Language language) {
    std::vector<std::string> faults;
    if (options.Bh == 0) {
        faults.push_back(Say(language, "the bar height (Bh) is 0", "バーの高さ (Bh) が 0 です"));
    }
    const auto quietZone = [&](std::string_view side, std::string_view sideJa,
                               std::string_view fields, int modules, int standard) {
        if (modules < standard) {
            const std::string m = std::to_string(modules);
            const std::string s = std::to_string(standard);
            faults.push_back(
                Say(language,
                    std::string("the quiet zone ") + std::string(side) + " of the bars (" +
                        std::string(fields) + ") is " + m + " modules, not " + s,
                    std::string("バーの") + std::string(sideJa) + "の余白 (" + std::string(fields) +
                        ") が " + m + " モジュールで、" + s + " モジュールに足りません"));
        }
    };
    if (Kind(kind).isJan()) {
        quietZone("left", "左", "LMg", options.LMg, kind == SymbolKind::J ? 11 : 7);
        quietZone("right", "右", "RMg", options.RMg, 7);
    } else if (options.Fr) {
        // Inside a frame only the inner margin separates the bars from the frame's bar.
        quietZone("left", "左", "Mg", options.Mg, 10);
        quietZone("right", "右", "Mg", options.Mg, 10);
    } else {
        quietZone("left", "左", "LMg + Mg", options.LMg + options.Mg, 10);
        quietZone("right", "右", "RMg + Mg", options.RMg + options.Mg, 10);
    }
    std::string joined;
    for (const std::string& fault : faults) {
        joined += (joined.empty() ? "" : "; ") + fault;
    }
    return joined;
}

std::string NotCheckedWarning(const ScanCheck& scan, Language language) {
    return ReaderNotLoadedWarning(scan.whyNotChecked, language);
}

ScanAdvice AdviseOnScan(SymbolKind kind, const SymbolOptions& options, std::string_view codeDigits,
                        const SymbolPicture& picture, Colour textColour, Language language) {
    // The raster the window puts on the clipboard, read as a scanner would.
    const ScanCheck scan =
        CheckScanOfPicture(picture, kind, codeDigits, picture.DrawingWidth(), options.CopyRate);
    if (scan.readsBack) {
        return {};
    }
    if (!scan.checked) {
        return {NotCheckedWarning(scan, language)};
    }
    if (ExactPictureReads(kind, codeDigits, picture, options.CopyRate)) {
        std::string advice =
            ResolutionAdvice(kind, options, codeDigits, picture, textColour, language);
        if (advice.empty()) {
            // No printer's dots come near this module inside GS1's range: the size itself is
            // the fault, and a GS1 size whose modules are whole pixels the remedy, if any.
            advice =
                RateAdvice(kind, options, codeDigits, picture.DrawingWidth(), textColour, language);
            if (!advice.empty()) {
                advice = Say(language, "; ", "。") + advice;
            }
        }
        return {RasterOnlyWarning(scan, language) + advice, true};
    }
    const std::string what =
        scan.decoded.empty() ? NotReadWarning(language) : ReadAsWarning(scan.decoded, language);
    return {what + Say(language, "; ", "。") +
            Advice(kind, options, codeDigits, picture.DrawingWidth(), textColour, language)};
}

std::string ScanWarning(SymbolKind kind, const SymbolOptions& options, std::string_view codeDigits,
                        const SymbolPicture& picture, Colour textColour, Language language) {
    return AdviseOnScan(kind, options, codeDigits, picture, textColour, language).warning;
}

}  // namespace zelba
