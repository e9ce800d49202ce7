// The main window's whole redraw of one JAN-13 symbol at 100 % and 500 %, as an option
// change makes it: the picture, every clipboard format, the preview (painted) and the
// status line with its physical size and the scan check of the clipboard's raster.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "encoding/encoders.h"
#include "render_qt/qt_picture.h"
#include "render_qt/symbol_preview.h"
#include "windows/Zelba02U.h"

namespace {

using namespace zelba;

constexpr char kCode[] = "000491234567890";

TForm1* window = nullptr;

void WindowRedraw(benchmark::State& state) {
    window->Mode = static_cast<std::uint8_t>(SymbolKind::J);
    window->CodeDigits = kCode;
    window->BarPattern = EncodeJan13(kCode);
    window->KindOptions(SymbolKind::J).CopyRate = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        window->RenderSymbol();
        window->Image1->repaint();
    }
}

BENCHMARK(WindowRedraw)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    TForm1 form;
    form.show();
    window = &form;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
