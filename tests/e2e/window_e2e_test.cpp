#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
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
        start();
    }

    // Starts the program on the test's own settings folder and waits for its window.
    void start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", configHome());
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

    // A fresh settings folder: the first start has every factory value.
    QString configHome() const { return home.filePath("config"); }
    QString storeFile() const { return configHome() + "/Quorvik/Zelba.conf"; }

    // "バーコード(&B)" → "終了(&X)", the close every user has, and waits for the end.
    void quitByMenu() {
        key("alt+b");
        QThread::msleep(300);
        key("x");
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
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

    QString clipboardPng() const { return home.filePath("clipboard.png"); }

    // The clipboard's PNG, decoded.
    std::string scanClipboard() {
        QThread::msleep(500);
        const QString png = clipboardPng();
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

TEST_F(WindowEndToEnd, TheMagazineAndBookPagesDrawEverySymbolOntoTheClipboard) {
    // "バーコード(&B)" → "雑誌(&M)": the periodical code with its price in the add-on.
    key("alt+b");
    QThread::msleep(300);
    key("m");
    QThread::msleep(500);
    type("12345067580");
    key("Return");
    QThread::msleep(500);
    const QString png = clipboardPng();
    std::string magazine = scanClipboard();
    const std::string addOns =
        QString::fromUtf8(RunTool("zbarimg", {"--raw", "-q", "-Sean5.enable", png}))
            .trimmed()
            .toStdString();
    EXPECT_EQ(magazine, "4910123450674");
    EXPECT_NE(addOns.find("00580"), std::string::npos) << addOns;

    // "書籍(&K)", the drawn magazine discarded on OK: both tiers of the book code.
    key("alt+b");
    QThread::msleep(300);
    key("k");
    QThread::msleep(500);
    key("Return");
    QThread::msleep(300);
    // The thirteenth digit of the ISBN passes the focus on to the Cコード.
    type("978-4-06-123456-7");
    type("00931500");
    key("Return");
    std::string book = scanClipboard();
    EXPECT_NE(book.find("9784061234567"), std::string::npos) << book;
    EXPECT_NE(book.find("1920093015004"), std::string::npos) << book;
}

TEST_F(WindowEndToEnd, CtrlSWithATypedPathSavesThePictureAndRemembersItsFolder) {
    type("490123456789");
    key("Return");
    QThread::msleep(500);
    // The shortcut works with the focus on the draw button; the dialog offers the digits as
    // the name, which the typed path replaces.
    key("ctrl+s");
    QThread::msleep(1500);
    const QString saved = home.filePath("saved/typed.png");
    QDir(home.path()).mkdir("saved");
    key("ctrl+a");
    type(saved);
    QThread::msleep(300);
    key("Return");
    for (int i = 0; i < 50 && !QFileInfo::exists(saved); ++i) {
        QThread::msleep(100);
    }
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(QString::fromUtf8(RunTool("zbarimg", {"--raw", "-q", saved})).trimmed().toStdString(),
              "4901234567894");
    // Without a window manager the closed dialog hands the focus back to no one.
    RunTool("xdotool", {"windowfocus", "--sync", window});
    QThread::msleep(300);
    quitByMenu();
    QSettings store(storeFile(), QSettings::IniFormat);
    EXPECT_EQ(store.value("SaveFolder").toString(), home.filePath("saved"));
}

TEST_F(WindowEndToEnd, SettingsSurviveTheCloseAndDriveTheNextStart) {
    // The first close of a new user writes the factory values.
    quitByMenu();
    QSettings first(storeFile(), QSettings::IniFormat);
    EXPECT_EQ(first.value("JBh").toString(), "72");
    EXPECT_EQ(first.value("IFrW").toString(), "5");
    EXPECT_EQ(first.value("RegWrite").toString(), "0");
    EXPECT_EQ(first.value("LastWrite").toString(), "0");
    EXPECT_EQ(first.value("PosWrite").toString(), "0");
    EXPECT_EQ(first.value("JBwr").toString(), "0");
    EXPECT_EQ(first.value("EDpi").toString(), "0");
    EXPECT_EQ(first.value("SMarks").toString(), "0");
    // 50 values of the four kinds' pages and the window, 10 of their print options, 16 of
    // the magazine and book pages, the six pages' GS1 sizes.
    EXPECT_EQ(first.allKeys().size(), 50 + 10 + 16 + 6);

    // Settings at exit, on the ITF-14 page, with a taller bar at double size.
    first.setValue("RegWrite", "1");
    first.setValue("LastWrite", "1");
    first.setValue("Mode", "2");
    first.setValue("IBh", "50");
    first.setValue("ICopyRate", "200");
    first.sync();
    ASSERT_EQ(first.status(), QSettings::NoError);

    start();
    // The focus is in the first ITF-14 edit.
    type("1490123456789");
    key("Return");
    EXPECT_EQ(scanClipboard(), "14901234567891");
    // ITF-14 with frame: W = 2·3 + 4·10 + 241 + 2·3 + 4·5 = 313, H = 2·3 + 4·5 + 2·50 + 2 +
    // 13 + 2·3 = 147, both doubled.
    const QImage picture(clipboardPng());
    EXPECT_EQ(picture.size(), QSize(626, 294));

    quitByMenu();
    QSettings second(storeFile(), QSettings::IniFormat);
    EXPECT_EQ(second.value("Mode").toString(), "2");
    EXPECT_EQ(second.value("IBh").toString(), "50");
    EXPECT_EQ(second.value("ICopyRate").toString(), "200");
}

// How long a loaded machine may take to start a display, show the window or set its
// title: far more than it ever needs, so that only a window that never comes fails.
constexpr int kWindowDeadlineMs = 60000;

// A display of its own, on Xvfb, whose screen reports the size it is given. It is never
// reset: by default Xvfb starts anew once its last client goes, and refuses the next
// program or tool that connects meanwhile, as a test's next case does at once.
class OwnDisplay {
  public:
    OwnDisplay(int width, int height, int dotsPerInch) {
        server_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0",
                               QStringLiteral("%1x%2x24").arg(width).arg(height), "-dpi",
                               QString::number(dotsPerInch)});
        if (server_.waitForStarted() && server_.waitForReadyRead(kWindowDeadlineMs)) {
            name_ = ":" + QString::fromLatin1(server_.readLine()).trimmed();
        }
    }
    ~OwnDisplay() {
        server_.terminate();
        server_.waitForFinished(5000);
    }
    const QString& name() const { return name_; }

  private:
    QProcess server_;
    QString name_;
};

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(WindowEndToEnd, SavedPdfAndEmfAreTheCommandLinesWhateverSizeTheScreenReports) {
    // The ambient display first, then one whose screen reports 166 dots per inch, as a
    // laptop panel does: the files are the same bytes zelba-cli writes, 169.5 × 133.5 pt.
    program.terminate();
    program.waitForFinished();
    const QByteArray ambient = qgetenv("DISPLAY");
    OwnDisplay panel(2560, 1600, 166);
    ASSERT_FALSE(panel.name().isEmpty());
    QProcess::execute(ZELBA_CLI, {"draw", "jan13", "490123456789", "-o", home.filePath("cli.pdf")});
    QProcess::execute(ZELBA_CLI, {"draw", "jan13", "490123456789", "-o", home.filePath("cli.emf")});
    ASSERT_FALSE(FileBytes(home.filePath("cli.pdf")).isEmpty());
    for (const QString& display : {QString::fromLocal8Bit(ambient), panel.name()}) {
        qputenv("DISPLAY", display.toLocal8Bit());
        start();
        type("490123456789");
        key("Return");
        QThread::msleep(500);
        for (const char* extension : {"pdf", "emf"}) {
            const QString saved = home.filePath(QStringLiteral("window.") + extension);
            QFile::remove(saved);
            key("ctrl+s");
            QThread::msleep(1500);
            key("ctrl+a");
            type(saved);
            QThread::msleep(300);
            key("Return");
            for (int i = 0; i < 50 && !QFileInfo::exists(saved); ++i)
                QThread::msleep(100);
            RunTool("xdotool", {"windowfocus", "--sync", window});
            QThread::msleep(300);
            EXPECT_EQ(FileBytes(saved),
                      FileBytes(home.filePath(QStringLiteral("cli.") + extension)))
                << extension << " on " << display.toStdString();
        }
        quitByMenu();
    }
    qputenv("DISPLAY", ambient);
    EXPECT_NE(RunTool("pdfinfo", {home.filePath("window.pdf")}).indexOf("169.5 x 133.5 pts"), -1);
}

// The program's visible window whose name holds "Version 0.2", searched for again until it
// is found: a search ends at once, with no window, when the display refuses it or a window
// it looks at goes away meanwhile.
QString VisibleWindowOf(const QProcessEnvironment& onDisplay, qint64 pid) {
    QElapsedTimer waited;
    waited.start();
    do {
        QProcess search;
        search.setProcessEnvironment(onDisplay);
        search.start("xdotool", {"search", "--sync", "--onlyvisible", "--pid", QString::number(pid),
                                 "--name", "Version 0.2"});
        if (!search.waitForFinished(kWindowDeadlineMs)) {
            search.kill();
            search.waitForFinished();
        }
        const QString window = QString::fromUtf8(search.readAllStandardOutput())
                                   .split('\n', Qt::SkipEmptyParts)
                                   .value(0);
        if (!window.isEmpty()) {
            return window;
        }
        QThread::msleep(100);
    } while (waited.elapsed() < kWindowDeadlineMs);
    return {};
}

// The window's _NET_WM_NAME and WM_NAME as xprop reads them, one line each, read again
// until both are set: the window is found by one of them, and Qt sends _NET_WM_NAME through
// XCB and WM_NAME through Xlib, whose request may reach the server a moment later.
QStringList TitleProperties(const QProcessEnvironment& onDisplay, const QString& window) {
    QStringList lines;
    QElapsedTimer waited;
    waited.start();
    do {
        QProcess xprop;
        xprop.setProcessEnvironment(onDisplay);
        xprop.start("xprop", {"-id", window, "_NET_WM_NAME", "WM_NAME"});
        if (!xprop.waitForFinished(kWindowDeadlineMs)) {
            xprop.kill();
            xprop.waitForFinished();
        }
        lines = QString::fromUtf8(xprop.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        const bool bothSet =
            lines.size() == 2 && lines[0].contains(" = ") && lines[1].contains(" = ");
        if (bothSet) {
            break;
        }
        QThread::msleep(100);
    } while (waited.elapsed() < kWindowDeadlineMs);
    return lines;
}

// The window's title as the window manager reads it, under locales the machine may lack:
// the title Qt gives as UTF-8 (_NET_WM_NAME) and the one Xlib encodes for older window
// managers (WM_NAME), each decoded by xprop in a UTF-8 locale of the C library's own.
TEST(WindowTitle, ReachesTheWindowManagerWholeWhateverLocaleTheMachineHas) {
    for (const char* tool : {"Xvfb", "xdotool", "xprop"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            GTEST_SKIP() << tool << " is not installed";
        }
    }
    OwnDisplay display(1024, 768, 96);
    ASSERT_FALSE(display.name().isEmpty());
    QTemporaryDir home;
    const QString title = QStringLiteral("ラミスタ Version 0.2");
    struct Case {
        const char* lang;
        const char* lcAll;  // nullptr: not set
    };
    // C.UTF-8 always exists; ja_JP.UTF-8 may not, xx_XX.UTF-8 never does.
    for (const Case& c :
         {Case{"C.UTF-8", nullptr}, Case{"C.UTF-8", ""}, Case{"ja_JP.UTF-8", nullptr},
          Case{"xx_XX.UTF-8", nullptr}, Case{"C.UTF-8", "C"}}) {
        SCOPED_TRACE(std::string("LANG=") + c.lang + " LC_ALL=" + (c.lcAll ? c.lcAll : "(none)"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE"}) {
            env.remove(name);
        }
        env.insert("LANG", c.lang);
        if (c.lcAll != nullptr) {
            env.insert("LC_ALL", c.lcAll);
        }
        env.insert("DISPLAY", display.name());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.remove("QT_QPA_PLATFORM");
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(ZELBA_PROGRAM, {});
        ASSERT_TRUE(program.waitForStarted());

        QProcessEnvironment onDisplay = QProcessEnvironment::systemEnvironment();
        onDisplay.insert("DISPLAY", display.name());
        onDisplay.insert("LC_ALL", "C.UTF-8");
        const QString window = VisibleWindowOf(onDisplay, program.processId());
        ASSERT_FALSE(window.isEmpty()) << "no window within the deadline";

        const QStringList lines = TitleProperties(onDisplay, window);
        ASSERT_EQ(lines.size(), 2) << lines.join(" | ").toStdString();
        EXPECT_EQ(lines[0], "_NET_WM_NAME(UTF8_STRING) = \"" + title + "\"");
        EXPECT_TRUE(lines[1].startsWith("WM_NAME(")) << lines[1].toStdString();
        EXPECT_TRUE(lines[1].endsWith(") = \"" + title + "\"")) << lines[1].toStdString();

        program.terminate();
        if (!program.waitForFinished(5000)) {
            program.kill();
            program.waitForFinished();
        }
    }
}

}  // namespace
