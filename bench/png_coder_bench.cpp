// The PNG coder alone: RasterPng of rasters painted beforehand, the pictures a draw
// writes most (JAN-13 at a sharp, a shaded and the largest rate, without its digits, an
// ITF-14 in its frame). Linked once with today's coder and, when the build is given an
// earlier commit, once with that commit's (zelba_png_coder_bench_before), so that
// bench/png_coder_vs_before.py can time the two side by side on the same rasters.
#include <benchmark/benchmark.h>

#include <string>

#include "encoding/encoders.h"
#include "render/picture_making.h"
#include "render/png_writer.h"
#include "render/raster.h"

namespace {

using namespace zelba;

Raster Painted(SymbolKind kind, const char* code, int rate, bool text) {
    SymbolOptions options = FactoryOptions(kind);
    options.CopyRate = rate;
    if (!text) {
        options.RBtn = false;
        options.Char = true;
    }
    return RenderRaster(MakeSymbolPicture(kind, options, EncodeSymbol(kind, code), code),
                        ReferenceDevice{});
}

void Coder(benchmark::State& state, const Raster& raster) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = RasterPng(raster);
        bytes = file.size();
        benchmark::DoNotOptimize(file);
    }
    state.counters["bytes"] = double(bytes);
}

constexpr char kJan13[] = "000491234567890";
constexpr char kItf14[] = "001491234567890";

void Jan13(benchmark::State& state) {
    Coder(state, Painted(SymbolKind::J, kJan13, int(state.range(0)), true));
}

void Jan13NoText(benchmark::State& state) {
    Coder(state, Painted(SymbolKind::J, kJan13, int(state.range(0)), false));
}

void Itf14(benchmark::State& state) {
    Coder(state, Painted(SymbolKind::I, kItf14, int(state.range(0)), true));
}

BENCHMARK(Jan13)->Arg(100)->Arg(137)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(Jan13NoText)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(Itf14)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
