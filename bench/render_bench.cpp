// One JAN-13 symbol at 100 % and 500 % through each step of a redraw: layout into the
// base picture, the EMF, SVG and PNG writers, and all of them together as the clipboard
// hand-over makes them.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "encoding/encoders.h"
#include "render/clipboard.h"
#include "render/fonts.h"
#include "render/picture_output.h"

namespace {

using namespace zelba;

constexpr char kCode[] = "000491234567890";

SymbolOptions OptionsAt(std::int64_t rate) {
    SymbolOptions o = FactoryOptions(SymbolKind::J);
    o.CopyRate = static_cast<std::int32_t>(rate);
    return o;
}

SymbolPicture Picture(std::int64_t rate) {
    return MakeSymbolPicture(SymbolKind::J, OptionsAt(rate), EncodeJan13(kCode), kCode);
}

void Layout(benchmark::State& state) {
    const std::string pattern = EncodeJan13(kCode);
    const SymbolOptions options = OptionsAt(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(MakeSymbolPicture(SymbolKind::J, options, pattern, kCode));
    }
}

void Emf(benchmark::State& state) {
    const SymbolPicture p = Picture(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteEmf(p));
}

void Svg(benchmark::State& state) {
    const SymbolPicture p = Picture(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteSvg(p));
}

void Raster(benchmark::State& state) {
    const SymbolPicture p = Picture(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderImage(p));
}

void Png(benchmark::State& state) {
    const SymbolPicture p = Picture(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(WritePng(p));
}

// Everything a redraw makes: the picture, then every clipboard format at once.
void WholeRedraw(benchmark::State& state) {
    const std::string pattern = EncodeJan13(kCode);
    const SymbolOptions options = OptionsAt(state.range(0));
    for (auto _ : state) {
        const SymbolPicture p = MakeSymbolPicture(SymbolKind::J, options, pattern, kCode);
        benchmark::DoNotOptimize(PictureMimeData(p));
    }
}

BENCHMARK(Layout)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(Emf)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(Svg)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(Raster)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(Png)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeRedraw)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
