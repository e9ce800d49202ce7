#include "picture/print_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "base/platform_error.h"
#include "encoding/drawing_units.h"

namespace zelba {

namespace {

// A drawing unit at 100 % is a pixel of the 96 dpi reference device, 25400/96 µm, so at a
// rate of r % it is 127 × r / 48 µm.
constexpr std::int64_t kMicrometreNumerator = 127, kMicrometreDenominator = 48;

// Beyond this many pixels a side, no raster or painter coordinate is safe.
constexpr int kLargestOutputSide = 32767;

int ModuleDots(SymbolKind kind, double dots) {
    if (Kind(kind).isJan()) {
        return std::max(1, int(std::lround(dots)));
    }
    return std::max(2, 2 * int(std::lround(dots / 2)));
}

// The module in a printer's dots: a GS1 size's module at dpi / 25.4 mm, or the module at
// the rate, 2 units × rate/100 pixels × dpi/96 dots a pixel.
double DotsOfModule(const SymbolOptions& o) {
    if (o.Gs1Module > 0) {
        return double(o.Gs1Module) * o.Dpi / 25'400'000;
    }
    return double(o.CopyRate) * o.Dpi / 4800;
}

int Clamped(std::int64_t value) {
    return int(std::clamp<std::int64_t>(value, 0, INT32_MAX));
}

// A GS1 size on the reference device: the module exact on paper, the output picture (the
// raster) still at the rate. Each bar edge moves reduction / 2 µm, 500 × reduction nm,
// which is 1000 × reduction / module drawing units (half a module each): whole at the
// fineness that divides it out, or, where that would be finer than a thousandth of a
// unit (a module of 305,250 nm), at a thousandth, a move then within a 2000th of a unit.
PrintGeometry Gs1Geometry(std::int32_t moduleNanometres, std::int64_t reduction) {
    constexpr std::int64_t kFinest = 1000;
    PrintGeometry g;
    g.unitMillimetres = moduleNanometres / (kUnitsPerModule * 1e6);
    g.moduleMicrometres = moduleNanometres / 1000.0;
    g.reductionMicrometres = double(reduction);
    if (reduction > 0) {
        const std::int64_t move = 1000 * reduction;
        const std::int64_t common = std::gcd<std::int64_t>(moduleNanometres, move);
        std::int64_t fineness = moduleNanometres / common;
        std::int64_t edge = move / common;
        if (fineness > kFinest) {
            fineness = kFinest;
            edge = (move * kFinest + moduleNanometres / 2) / moduleNanometres;
        }
        g.fineness = int(fineness);
        g.leftEdgeMove = g.rightEdgeMove = int(edge);
    }
    return g;
}

}  // namespace

OutputSize PrintGeometry::Output(int width, int height, std::int32_t copyRate) const {
    if (moduleDots == 0) {
        return ScaledSize(width, height, copyRate);
    }
    // A drawing unit is half a module.
    return {Clamped(std::int64_t(width) * moduleDots / kUnitsPerModule),
            Clamped(std::int64_t(height) * moduleDots / kUnitsPerModule)};
}

PrintGeometry GeometryOf(SymbolKind kind, const SymbolOptions& o) {
    PrintGeometry g;
    const std::int64_t rate = std::max<std::int32_t>(o.CopyRate, 0);
    const std::int64_t reduction = std::max<std::int32_t>(o.Bwr, 0);
    if (o.Dpi > 0) {
        g.device = DeviceAtResolution(o.Dpi);
        g.moduleDots = ModuleDots(kind, DotsOfModule(o));
        g.moduleMicrometres = g.moduleDots * 25400.0 / o.Dpi;
        const int dots = int(std::lround(double(reduction) * o.Dpi / 25400));
        g.reductionMicrometres = dots * 25400.0 / o.Dpi;
        if (dots > 0) {
            // A drawing unit is moduleDots / 2 dots: in units of 1/moduleDots of it, a dot
            // is 2.
            g.fineness = g.moduleDots;
            g.leftEdgeMove = 2 * (dots / 2);
            g.rightEdgeMove = 2 * (dots - dots / 2);
        }
        return g;
    }
    if (o.Gs1Module > 0) {
        return Gs1Geometry(o.Gs1Module, reduction);
    }
    g.moduleMicrometres =
        double(kUnitsPerModule * kMicrometreNumerator * rate) / double(kMicrometreDenominator);
    g.reductionMicrometres = double(reduction);
    if (reduction > 0 && rate > 0) {
        // Each edge moves reduction / 2 µm, which is 24 × reduction × fineness / (127 × rate)
        // recorded units: whole at this fineness.
        const std::int64_t unit = kMicrometreNumerator * rate;
        const std::int64_t move = (kMicrometreDenominator / 2) * reduction;
        const std::int64_t common = std::gcd(unit, move);
        g.fineness = int(unit / common);
        g.leftEdgeMove = g.rightEdgeMove = int(move / common);
    }
    return g;
}

namespace {

std::optional<ExcessReduction> ExcessOf(const PrintGeometry& g, const SymbolOptions& options) {
    if (g.reductionMicrometres <= 0 || 2 * g.reductionMicrometres <= g.moduleMicrometres + 1e-9) {
        return std::nullopt;
    }
    return ExcessReduction{options.Bwr, g.moduleMicrometres / 1000};
}

}  // namespace

std::optional<ExcessReduction> FindExcessReduction(SymbolKind kind, const SymbolOptions& options) {
    return ExcessOf(GeometryOf(kind, options), options);
}

std::string ExcessReductionMessage(const ExcessReduction& excess) {
    char module[32];
    std::snprintf(module, sizeof module, "%.3f", excess.moduleMillimetres);
    return "バー幅の縮小 " + std::to_string(excess.micrometres) + " µm はモジュール " + module +
           " mm の半分を超えます（細いバーがモジュールの半分より細くなります）";
}

Rect PrintSurface::Finer(const Rect& r) const {
    const int k = geometry_.fineness;
    return {r.left * k, r.top * k, r.right * k, r.bottom * k};
}

void PrintSurface::FillRect(const Rect& rect, Colour colour) {
    target_.FillRect(Finer(rect), colour);
}

void PrintSurface::FillBar(const Rect& rect) {
    Rect bar = Finer(rect);
    bar.left += geometry_.leftEdgeMove;
    bar.right -= geometry_.rightEdgeMove;
    target_.FillBar(bar);
}

void PrintSurface::TextOut(int x, int y, std::string_view text, int cellHeight) {
    const int k = geometry_.fineness;
    target_.TextOut(x * k, y * k, text, cellHeight * k);
}

int PrintSurface::TextWidth(std::string_view text, int cellHeight) {
    const int k = geometry_.fineness;
    return int(std::lround(double(target_.TextWidth(text, cellHeight * k)) / k));
}

PrintGeometry SizePicture(SymbolPicture& picture, SymbolKind kind, const SymbolOptions& options,
                          int width, int height) {
    const PrintGeometry geometry = GeometryOf(kind, options);
    const OutputSize output = geometry.Output(width, height, options.CopyRate);
    if (output.width > kLargestOutputSide || output.height > kLargestOutputSide) {
        throw PictureSizeError(output.width, output.height);
    }
    if (const auto excess = ExcessOf(geometry, options)) {
        throw PlatformError(ExcessReductionMessage(*excess));
    }
    picture.width = width * geometry.fineness;
    picture.height = height * geometry.fineness;
    picture.outputWidth = output.width;
    picture.outputHeight = output.height;
    picture.device = geometry.device;
    picture.fineness = geometry.fineness;
    picture.unitMillimetres = geometry.unitMillimetres;
    return geometry;
}

}  // namespace zelba
