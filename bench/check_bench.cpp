// What the check adds to a redraw: the scan check of the raster the clipboard receives,
// for a JAN-13 and an ITF-14 symbol at 100 % and 500 %, beside the raster's own making;
// the ISO/IEC 15416 grade the status line adds to it; and the PDF writer.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "check/physical_size.h"
#include "check/scan_check.h"
#include "encoding/encoders.h"
#include "render_qt/qt_picture.h"

namespace {

using namespace zelba;

struct Symbol {
    SymbolKind kind;
    const char* code;
};
constexpr Symbol kSymbols[] = {{SymbolKind::J, "000491234567890"},
                               {SymbolKind::I, "001491234567890"}};

SymbolPicture Picture(const Symbol& s, std::int64_t rate) {
    SymbolOptions o = FactoryOptions(s.kind);
    o.CopyRate = static_cast<std::int32_t>(rate);
    return MakeSymbolPicture(s.kind, o, EncodeSymbol(s.kind, s.code), s.code);
}

// Arguments: the symbol (0 JAN-13, 1 ITF-14) and the rate.
void ScanCheckOfRaster(benchmark::State& state) {
    const Symbol& s = kSymbols[state.range(0)];
    const auto rate = static_cast<std::int32_t>(state.range(1));
    const SymbolPicture p = Picture(s, rate);
    const Raster raster = RenderRaster(p, ReferenceDevice{});
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckScan(raster, s.kind, s.code, p.width, rate));
    }
}

// The check zelba-cli's draw makes without ZXing: the fills in bands, read by the reference
// decode on three scan lines.
void QuickScanCheckOfPicture(benchmark::State& state) {
    const Symbol& s = kSymbols[state.range(0)];
    const SymbolPicture p = Picture(s, static_cast<std::int32_t>(state.range(1)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckScanByReference(p, s.kind, s.code));
    }
}

void RasterAndScanCheck(benchmark::State& state) {
    const Symbol& s = kSymbols[state.range(0)];
    const auto rate = static_cast<std::int32_t>(state.range(1));
    const SymbolPicture p = Picture(s, rate);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CheckScan(RenderRaster(p, ReferenceDevice{}), s.kind, s.code, p.width, rate));
    }
}

// Arguments as ScanCheckOfRaster's.
void GradeOfRaster(benchmark::State& state) {
    const Symbol& s = kSymbols[state.range(0)];
    const SymbolPicture p = Picture(s, state.range(1));
    const Raster raster = RenderRaster(p, ReferenceDevice{});
    for (auto _ : state) {
        benchmark::DoNotOptimize(GradeRaster(raster));
    }
}

void PhysicalSizeOfPicture(benchmark::State& state) {
    const SymbolPicture p = Picture(kSymbols[0], 100);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            DescribePhysicalSize(SymbolKind::J, MeasurePhysicalSize(SymbolKind::J, p, {})));
    }
}

void Pdf(benchmark::State& state) {
    const SymbolPicture p = Picture(kSymbols[0], state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(WritePdf(p));
}

void SymbolsAndRates(benchmark::internal::Benchmark* b) {
    for (int symbol : {0, 1})
        for (int rate : {100, 500})
            b->Args({symbol, rate});
}

BENCHMARK(ScanCheckOfRaster)->Apply(SymbolsAndRates)->Unit(benchmark::kMicrosecond);
BENCHMARK(QuickScanCheckOfPicture)->Apply(SymbolsAndRates)->Unit(benchmark::kMicrosecond);
BENCHMARK(RasterAndScanCheck)->Apply(SymbolsAndRates)->Unit(benchmark::kMicrosecond);
BENCHMARK(GradeOfRaster)->Apply(SymbolsAndRates)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicalSizeOfPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(Pdf)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
