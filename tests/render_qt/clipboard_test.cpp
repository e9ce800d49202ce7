// The clipboard read back by another program: xclip asks the X server for what this
// program offers, while this program serves it.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>

#include "encoding/encoders.h"
#include "render_qt/clipboard.h"
#include "render_qt/qt_picture.h"

namespace zelba {
namespace {

// Runs xclip and keeps serving the clipboard until it ends; its standard output.
QByteArray Xclip(const QStringList& arguments) {
    QProcess xclip;
    xclip.start("xclip", QStringList{"-selection", "clipboard", "-o"} + arguments);
    QElapsedTimer timer;
    timer.start();
    while (xclip.state() != QProcess::NotRunning && timer.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        xclip.waitForFinished(10);
    }
    EXPECT_EQ(xclip.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
    return xclip.readAllStandardOutput();
}

SymbolPicture Itf16Picture() {
    const std::string code = "012123456789012";
    SymbolOptions options = FactoryOptions(SymbolKind::E);
    options.CopyRate = 150;
    return MakeSymbolPicture(SymbolKind::E, options, EncodeItf16(code), code);
}

TEST(Clipboard, AnotherProgramReadsEveryOfferedFormat) {
    if (QGuiApplication::platformName() != "xcb") {
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    }
    const SymbolPicture picture = Itf16Picture();
    PlaceOnClipboard(picture);

    const QList<QByteArray> targets = Xclip({"-t", "TARGETS"}).split('\n');
    for (const char* type : {kEmfOfficeMime, kEmfMime, kSvgMime, kSvgWindowsMime, "image/png"}) {
        EXPECT_TRUE(targets.contains(type)) << type;
    }
    const QByteArray emf = WriteEmf(picture), svg = WriteSvg(picture);
    EXPECT_EQ(Xclip({"-t", kEmfOfficeMime}), emf);
    EXPECT_EQ(Xclip({"-t", kEmfMime}), emf);
    EXPECT_EQ(Xclip({"-t", kSvgMime}), svg);
    EXPECT_EQ(Xclip({"-t", kSvgWindowsMime}), svg);
    const QByteArray pngFile = Xclip({"-t", "image/png"});
    const QImage png = QImage::fromData(pngFile, "PNG");
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), RenderImage(picture));
    // Our coder's file, not the toolkit's: the bytes a saved PNG holds.
    EXPECT_EQ(pngFile, WritePng(picture));
}

TEST(Clipboard, ANewPictureReplacesTheOldOne) {
    if (QGuiApplication::platformName() != "xcb") {
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    }
    PlaceOnClipboard(Itf16Picture());
    const std::string code = "000491234567890";
    const SymbolPicture jan =
        MakeSymbolPicture(SymbolKind::J, FactoryOptions(SymbolKind::J), EncodeJan13(code), code);
    PlaceOnClipboard(jan);
    EXPECT_EQ(Xclip({"-t", kSvgMime}), WriteSvg(jan));
    // Bars in black and white and digits in 16 levels: a 4-bit grey PNG (IHDR's depth
    // byte), the saved file's bytes.
    const QByteArray png = Xclip({"-t", "image/png"});
    ASSERT_GT(png.size(), 25);
    EXPECT_EQ(int(png[24]), 4);
    EXPECT_EQ(png, WritePng(jan));
}

}  // namespace
}  // namespace zelba
