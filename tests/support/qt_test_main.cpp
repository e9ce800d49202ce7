#include <gtest/gtest.h>

#include <QApplication>

// Test programs that use Qt widgets: one application object for the whole run, created
// before and destroyed after every test. Without a platform named, the tests run on Qt's
// offscreen platform, so that listing them at build time needs no display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
