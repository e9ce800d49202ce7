#include <gtest/gtest.h>

#include <QApplication>

#include "render_qt/qt_picture.h"

// Test programs that use Qt: one application object for the whole run, created before and
// destroyed after every test, with the program's font substitutions. Without a platform
// named, the tests run on Qt's offscreen platform; a program whose tests use the display
// (ZELBA_TEST_ON_DISPLAY) takes the display when there is one. Listing the tests at build
// time thus needs no display.
int main(int argc, char** argv) {
    constexpr bool kOnDisplay = ZELBA_TEST_ON_DISPLAY;
    const bool display = kOnDisplay && !qEnvironmentVariableIsEmpty("DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !display) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    zelba::InstallFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
