// The ISO/IEC 15416 grade of pictures that hold no symbol, over their width: random bars
// of 1 to 6 pixels, and bars of 2 and 5 pixels (every ten of them may read as a pair of
// ITF characters), 20 rows high. The search for the symbol grows in proportion to the
// width; the complexity fit says so.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "check/print_grade.h"

namespace {

using namespace zelba;

GreyRaster RandomBars(int width, bool itfWidths) {
    std::mt19937 random(static_cast<unsigned>(width));
    std::vector<std::uint8_t> row;
    bool bar = true;
    while (static_cast<int>(row.size()) < width) {
        const int run = itfWidths ? (random() % 2 == 0 ? 2 : 5)
                                  : std::uniform_int_distribution<int>(1, 6)(random);
        row.insert(row.end(), run, bar ? 0 : 255);
        bar = !bar;
    }
    row.resize(width);
    GreyRaster raster{width, 20, {}};
    for (int y = 0; y < raster.height; ++y) {
        raster.pixels.insert(raster.pixels.end(), row.begin(), row.end());
    }
    return raster;
}

// Argument: the picture's width in pixels.
void GradeOfRandomBars(benchmark::State& state, bool itfWidths) {
    const GreyRaster raster = RandomBars(static_cast<int>(state.range(0)), itfWidths);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GradePrint(raster));
    }
    state.SetComplexityN(state.range(0));
}

void Widths(benchmark::internal::Benchmark* b) {
    for (const int width : {2000, 4000, 8000, 16000, 32000, 64000, 100000}) {
        b->Arg(width);
    }
}

BENCHMARK_CAPTURE(GradeOfRandomBars, bars_1_to_6, false)
    ->Apply(Widths)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GradeOfRandomBars, bars_2_and_5, true)
    ->Apply(Widths)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
