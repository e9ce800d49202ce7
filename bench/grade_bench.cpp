// The ISO/IEC 15416 grade of pictures of random bars over their width, 20 rows high: bars
// and spaces of 1 to 6 pixels, as a scan of noise gives them, and of 2 or 5 pixels, of which
// every ten may read as a pair of ITF characters. Random bars this wide nearly always hold
// some short span the reference decode reads, where the search ends; the rows "without a
// symbol" have a bar widened to 8 pixels in each such span until none is left, so that the
// search goes through the whole row, the slowest case. Its time grows in proportion to the
// width; the complexity fit says so.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "grade/print_grade.h"
#include "grade/symbol_search.h"

namespace {

using namespace zelba;

enum class Bars { OneToSix, TwoOrFive };

// The widths of the row's runs, a bar first, width pixels in all.
std::vector<int> RandomRuns(int width, Bars bars) {
    std::mt19937 random(static_cast<unsigned>(width));
    std::vector<int> runs;
    int total = 0;
    while (total < width) {
        const int run = bars == Bars::TwoOrFive ? (random() % 2 == 0 ? 2 : 5)
                                                : std::uniform_int_distribution<int>(1, 6)(random);
        runs.push_back(std::min(run, width - total));
        total += runs.back();
    }
    return runs;
}

// Widens a bar in every span the search would read, as the grade sees the row: its first
// and last runs are no element.
void BreakEverySymbol(std::vector<int>& runs) {
    for (;;) {
        const std::vector<double> elements(runs.begin() + 1, runs.end() - 1);
        const auto found = FirstDecodedSpan(elements, 1);
        if (!found) {
            return;
        }
        runs[found->first + 1] = 8;
    }
}

GreyRaster Picture(const std::vector<int>& runs) {
    std::vector<std::uint8_t> row;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        row.insert(row.end(), runs[i], i % 2 == 0 ? 0 : 255);
    }
    GreyRaster raster{static_cast<int>(row.size()), 20, {}};
    for (int y = 0; y < raster.height; ++y) {
        raster.pixels.insert(raster.pixels.end(), row.begin(), row.end());
    }
    return raster;
}

// Argument: the picture's width in pixels.
void GradeOfRandomBars(benchmark::State& state, Bars bars, bool withoutASymbol) {
    std::vector<int> runs = RandomRuns(static_cast<int>(state.range(0)), bars);
    if (withoutASymbol) {
        BreakEverySymbol(runs);
    }
    const GreyRaster raster = Picture(runs);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GradePrint(raster));
    }
    state.SetComplexityN(raster.width);
}

void Widths(benchmark::internal::Benchmark* b) {
    for (const int width : {2000, 4000, 8000, 16000, 32000, 64000, 100000}) {
        b->Arg(width);
    }
}

BENCHMARK_CAPTURE(GradeOfRandomBars, bars_1_to_6, Bars::OneToSix, false)
    ->Apply(Widths)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GradeOfRandomBars, bars_1_to_6_without_a_symbol, Bars::OneToSix, true)
    ->Apply(Widths)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GradeOfRandomBars, bars_2_or_5_without_a_symbol, Bars::TwoOrFive, true)
    ->Apply(Widths)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
