#include "check/physical_size.h"
#include "encoding/drawing_units.h"

#include <cmath>
#include <cstdio>

namespace zelba {

namespace {

// The GS1 symbol tables (GS1 standard, section 5.12.3). EAN-13 and EAN-8 scanned at the
// retail point of sale (table 1): X 0.264 to 0.660 mm, target 0.330 mm, which is
// magnification 80 % to 200 % of the nominal module. ITF-14 in general distribution
// (table 2): X 0.495 to 1.016 mm; its nominal size, magnification 100 %, has X = 1.016 mm
// (ITF-14 itself: GS1 standard, section 5.3). GS1 no longer defines ITF-16; it is held to
// the ITF-14 figures, whose symbol it extends.
constexpr ModuleLimits kJanModule{0.330, 0.264, 0.660};
constexpr ModuleLimits kItfModule{1.016, 0.495, 1.016};

// Millimetres compared at a ten-thousandth of a millimetre, so that a module that comes to
// a limit exactly is not lost to the last bit of a division.
constexpr double kTolerance = 1e-4;

std::string Format(const char* format, double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string OutOfRangeReason(SymbolKind kind, const ModuleLimits& limits, double module) {
    const bool jan = Kind(kind).isJan();
    if (module < limits.minimumMillimetres - kTolerance) {
        return jan ? "GS1 の下限 80 %（" + Format("%.3f", limits.minimumMillimetres) +
                         " mm）より小さい"
                   : "ITF-14 の下限 " + Format("%.3f", limits.minimumMillimetres) +
                         " mm より小さい";
    }
    if (module > limits.maximumMillimetres + kTolerance) {
        return jan ? "GS1 の上限 200 %（" + Format("%.3f", limits.maximumMillimetres) +
                         " mm）より大きい"
                   : "ITF-14 の上限 " + Format("%.3f", limits.maximumMillimetres) +
                         " mm より大きい";
    }
    return {};
}

}  // namespace

const ModuleLimits& PermittedModule(SymbolKind kind) {
    return Kind(kind).isJan() ? kJanModule : kItfModule;
}

PhysicalSize MeasurePhysicalSize(SymbolKind kind, const SymbolPicture& picture,
                                 const ReferenceDevice& device) {
    const ModuleLimits& limits = PermittedModule(kind);
    PhysicalSize size;
    const Millimetres paper = PaperSize(picture, device);
    size.widthMillimetres = paper.width;
    size.heightMillimetres = paper.height;
    size.moduleMillimetres = kUnitsPerModule * PaperUnitX(picture, device);
    size.magnificationPercent = 100 * size.moduleMillimetres / limits.nominalMillimetres;
    size.reason = OutOfRangeReason(kind, limits, size.moduleMillimetres);
    size.inRange = size.reason.empty();
    if (!(device == ReferenceDevice{})) {
        size.dotsPerInch = int(std::lround(25.4 / device.MillimetresPerPixelX()));
        size.moduleDots = int(std::lround(kUnitsPerModule * picture.UnitScaleX()));
    }
    return size;
}

std::string DescribePhysicalSize(SymbolKind kind, const PhysicalSize& size) {
    const char* nominal = Kind(kind).isJan() ? "GS1 標準" : "ITF-14 標準";
    const std::string dots = size.dotsPerInch > 0
                                 ? " = " + std::to_string(size.moduleDots) + " ドット（" +
                                       std::to_string(size.dotsPerInch) + " dpi、"
                                 : "（";
    std::string line = Format("%.2f", size.widthMillimetres) + " × " +
                       Format("%.2f", size.heightMillimetres) + " mm　モジュール " +
                       Format("%.3f", size.moduleMillimetres) + " mm" + dots + nominal + "の " +
                       Format("%.1f", size.magnificationPercent) + " %）";
    if (!size.inRange) {
        line += "　範囲外: " + size.reason;
    }
    return line;
}

}  // namespace zelba
