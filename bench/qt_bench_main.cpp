#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "render_qt/qt_picture.h"

// Benchmarks that draw with Qt: one application on the offscreen platform (unless
// QT_QPA_PLATFORM names another), with the program's font substitutions, as zelba-cli
// makes its pictures.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    zelba::InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
