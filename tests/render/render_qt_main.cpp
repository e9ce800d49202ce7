#include <gtest/gtest.h>

#include <QApplication>

#include "render/fonts.h"

// Test programs that draw with Qt: one application object for the whole run, with the
// program's font substitutions. Without a display (as when the build lists the tests)
// Qt runs on its offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    zelba::InstallFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
