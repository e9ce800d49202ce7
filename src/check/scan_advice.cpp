#include "check/scan_advice.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "check/scan_check.h"
#include "encoding/encoders.h"
#include "options/option_description.h"
#include "picture/print_geometry.h"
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

std::string Advice(SymbolKind kind, const SymbolOptions& options, std::string_view codeDigits,
                   int baseWidth, Colour textColour, Language language) {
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
    const std::string faults = OptionsAtFault(kind, options, language);
    if (!faults.empty()) {
        return Say(language, "no magnification helps: ", "倍率では直りません: ") + faults;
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

std::string ScanWarning(SymbolKind kind, const SymbolOptions& options, std::string_view codeDigits,
                        const SymbolPicture& picture, Colour textColour, Language language) {
    // The raster the window puts on the clipboard, read as a scanner would.
    const ScanCheck scan =
        CheckScanOfPicture(picture, kind, codeDigits, picture.DrawingWidth(), options.CopyRate);
    if (scan.readsBack) {
        return {};
    }
    if (!scan.checked) {
        return NotCheckedWarning(scan, language);
    }
    const std::string what =
        scan.decoded.empty() ? NotReadWarning(language) : ReadAsWarning(scan.decoded, language);
    return what + Say(language, "; ", "。") +
           Advice(kind, options, codeDigits, picture.DrawingWidth(), textColour, language);
}

}  // namespace zelba
