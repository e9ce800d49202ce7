// One JAN-13 symbol at 100 % and 500 % through each step of a redraw: layout into the
// base picture, the EMF, SVG and PNG writers, and all of them together as the window's
// redraw makes them; and the whole way from random digits to an SVG document or a PNG
// file (at a sharp and a shaded rate too), as a batch makes one file. The machine is shared: read
// the CPU column.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <random>

#include "encoding/encoders.h"
#include "render/svg_writer.h"
#include "render_qt/clipboard.h"
#include "render_qt/qt_picture.h"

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

// CodeDigits of random JAN-13 codes, the same for every run.
std::vector<std::string> RandomJan13Codes() {
    std::mt19937 random(7);
    std::vector<std::string> codes;
    for (int i = 0; i < 1024; ++i) {
        std::string code = "000";
        for (int k = 0; k < 12; ++k)
            code += char('0' + random() % 10);
        codes.push_back(code);
    }
    return codes;
}

// Digits → pattern → picture → a writer's output, in memory, with the text colour read
// once, as a batch makes one file after another.
template <typename Write>
void EncodeDraw(benchmark::State& state, int rate, Write write) {
    const std::vector<std::string> codes = RandomJan13Codes();
    const SymbolOptions options = OptionsAt(rate);
    const Colour colour = SymbolTextColour();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& code = codes[i++ % codes.size()];
        const SymbolPicture picture =
            MakeSymbolPicture(SymbolKind::J, options, EncodeJan13(code), code, colour);
        benchmark::DoNotOptimize(write(picture));
    }
}

void EncodeDrawSvg(benchmark::State& state) {
    EncodeDraw(state, 100, [](const SymbolPicture& picture) { return SvgDocument(picture); });
}

void EncodeDrawPng(benchmark::State& state) {
    EncodeDraw(state, int(state.range(0)),
               [](const SymbolPicture& picture) { return WritePng(picture); });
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

// The window's redraw: the picture, one raster, every clipboard format made from them
// (the preview shows the same raster).
void WholeRedraw(benchmark::State& state) {
    const std::string pattern = EncodeJan13(kCode);
    const SymbolOptions options = OptionsAt(state.range(0));
    for (auto _ : state) {
        const SymbolPicture p = MakeSymbolPicture(SymbolKind::J, options, pattern, kCode);
        const QImage raster = RenderImage(p);
        benchmark::DoNotOptimize(PictureMimeData(p, raster));
    }
}

// The same with the raster rendered twice, once for the clipboard and once for the
// preview, as a redraw did before it shared one.
void WholeRedrawRasterTwice(benchmark::State& state) {
    const std::string pattern = EncodeJan13(kCode);
    const SymbolOptions options = OptionsAt(state.range(0));
    for (auto _ : state) {
        const SymbolPicture p = MakeSymbolPicture(SymbolKind::J, options, pattern, kCode);
        benchmark::DoNotOptimize(PictureMimeData(p));
        benchmark::DoNotOptimize(RenderImage(p));
    }
}

BENCHMARK(EncodeDrawSvg)->Unit(benchmark::kMicrosecond);
BENCHMARK(EncodeDrawPng)->Arg(100)->Arg(137)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(Layout)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(Emf)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(Svg)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(Raster)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(Png)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeRedraw)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeRedrawRasterTwice)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
