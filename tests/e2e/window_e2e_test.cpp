#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Runs a tool to its end and returns what it wrote.
QByteArray RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 20000) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    return process.readAllStandardOutput();
}

class WindowEndToEnd : public ::testing::Test {
  protected:
    QTemporaryDir home;
    QProcess program;
    QString window;

    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            GTEST_SKIP() << "needs an X display (the tests run under xvfb-run)";
        }
        for (const char* tool : {"xdotool", "xclip", "zbarimg"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) {
                GTEST_SKIP() << tool << " is not installed";
            }
        }
        ASSERT_TRUE(home.isValid());
        // A fresh settings folder: the program starts with every factory value.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.remove("QT_QPA_PLATFORM");
        program.setProcessEnvironment(env);
        program.start(ZELBA_PROGRAM, {});
        ASSERT_TRUE(program.waitForStarted());
        window = QString::fromUtf8(RunTool("xdotool", {"search", "--sync", "--onlyvisible", "--pid",
                                                       QString::number(program.processId()),
                                                       "--name", "ラミスタ"}))
                     .split('\n', Qt::SkipEmptyParts)
                     .value(0);
        ASSERT_FALSE(window.isEmpty());
        RunTool("xdotool", {"windowfocus", "--sync", window});
        QThread::msleep(300);
    }

    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            if (!program.waitForFinished(5000)) {
                program.kill();
                program.waitForFinished();
            }
        }
    }

    void type(const QString& text) { RunTool("xdotool", {"type", "--delay", "40", text}); }
    void key(const QString& keys) { RunTool("xdotool", {"key", "--delay", "80", keys}); }

    // The clipboard's PNG, decoded.
    std::string scanClipboard() {
        QThread::msleep(500);
        const QString png = home.filePath("clipboard.png");
        QProcess xclip;
        xclip.setStandardOutputFile(png);
        xclip.start("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
        EXPECT_TRUE(xclip.waitForFinished(10000));
        return QString::fromUtf8(RunTool("zbarimg", {"--raw", "-q", png})).trimmed().toStdString();
    }
};

TEST_F(WindowEndToEnd, ATypedCodeIsDrawnOntoTheClipboardAndScans) {
    // The focus starts in the first JAN-13 edit and moves on by itself.
    type("490123456789");
    key("Return");
    EXPECT_EQ(scanClipboard(), "4901234567894");

    // The kind menu by its accelerators: "バーコード(&B)" → "ITF(14桁)(&I)".
    // The drawn code is discarded on OK, the default button of the question.
    key("alt+b");
    QThread::msleep(300);
    key("i");
    QThread::msleep(500);
    key("Return");
    QThread::msleep(300);
    type("1490123456789");
    key("Return");
    EXPECT_EQ(scanClipboard(), "14901234567891");
}

}  // namespace
