#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "base/window_fonts.h"
#include "widgets/controls.h"
#include "widgets/questions.h"

namespace zelba {
namespace {

class Controls : public ::testing::Test {};

struct PageControlFixture : Controls {
    PageControl pages{nullptr};
    int asked = 0;
    int changed = 0;
    bool allow = true;

    void SetUp() override {
        for (const char* caption : {"A", "B", "C", "D"}) {
            pages.addTab(new QWidget, caption);
        }
        pages.changing = [this] {
            ++asked;
            return allow;
        };
        pages.changed = [this] { ++changed; };
        pages.resize(400, 200);
        pages.show();
    }

    void clickTab(int index) {
        QTest::mouseClick(pages.tabBar(), Qt::LeftButton, {},
                          pages.tabBar()->tabRect(index).center());
    }
};

TEST_F(PageControlFixture, UserChangesAskFirstAndCanBeRefused) {
    allow = false;
    clickTab(2);
    EXPECT_EQ(pages.currentIndex(), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(changed, 0);
    allow = true;
    clickTab(2);
    EXPECT_EQ(pages.currentIndex(), 2);
    EXPECT_EQ(changed, 1);
}

TEST_F(PageControlFixture, CtrlTabAndCtrlShiftTabGoThroughTheQuestion) {
    QTest::keyClick(&pages, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages.currentIndex(), 1);
    QTest::keyClick(&pages, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&pages, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages.currentIndex(), 3) << "wraps round";
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(changed, 3);
}

TEST_F(PageControlFixture, ProgramSelectionRaisesNothing) {
    pages.selectPage(3);
    EXPECT_EQ(pages.currentIndex(), 3);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(changed, 0);
}

TEST(ValueEditLook, OpenTakesTheSystemsEditBackgroundAndGreyedTheButtonFace) {
    const QPalette system = QApplication::palette();
    QPalette dark = system;
    dark.setColor(QPalette::Base, QColor(30, 30, 40));
    dark.setColor(QPalette::Button, QColor(60, 60, 60));
    QApplication::setPalette(dark);
    ValueEdit edit(false, nullptr);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(30, 30, 40));
    edit.setGreyed(true);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(60, 60, 60));
    EXPECT_FALSE(edit.isEnabled());
    edit.setGreyed(false);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(30, 30, 40));
    EXPECT_TRUE(edit.isEnabled());
    QApplication::setPalette(system);
}

// A spinner of the magnification's range, as the pages build it.
struct SpinnerFixture : Controls {
    QWidget window;
    ValueEdit* edit = new ValueEdit(false, &window);
    UpDown* upDown = new UpDown(edit, 10, 500, &window);

    void SetUp() override {
        edit->setText(QStringLiteral("100"));
        upDown->move(100, 0);
        window.show();
    }
    void wheel(QWidget* target, int angle) {
        QWheelEvent event(QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), {}, {0, angle},
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
    void key(Qt::Key k, bool autoRepeat = false) {
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(edit, &event);
    }
};

TEST_F(SpinnerFixture, TheWheelStepsOneANotchOverTheEditAndTheSpinner) {
    wheel(edit, 120);
    EXPECT_EQ(edit->text(), "101");
    wheel(upDown, -240);
    EXPECT_EQ(edit->text(), "99");
    // A fine wheel's parts add up to notches.
    wheel(edit, 60);
    EXPECT_EQ(edit->text(), "99");
    wheel(edit, 60);
    EXPECT_EQ(edit->text(), "100");
    EXPECT_TRUE(edit->isReadOnly());
}

TEST_F(SpinnerFixture, PageUpAndPageDownStepByTenWithinTheRange) {
    key(Qt::Key_PageUp);
    EXPECT_EQ(edit->text(), "110");
    key(Qt::Key_PageDown);
    key(Qt::Key_PageDown);
    EXPECT_EQ(edit->text(), "90");
    edit->setText(QStringLiteral("495"));
    key(Qt::Key_PageUp);
    EXPECT_EQ(edit->text(), "500") << "held at the end, no wrap";
    edit->setText(QStringLiteral("15"));
    key(Qt::Key_PageDown);
    EXPECT_EQ(edit->text(), "10");
}

TEST_F(SpinnerFixture, AGreyedSpinnerTakesNeitherWheelNorPageKeys) {
    SetGreyed(edit, true);
    wheel(upDown, 120);
    key(Qt::Key_PageUp);
    EXPECT_EQ(edit->text(), "100");
}

TEST_F(SpinnerFixture, AKeyPressStepsByOneAndItsRepeatsSpeedUp) {
    key(Qt::Key_Up);
    EXPECT_EQ(edit->text(), "101");
    key(Qt::Key_Up, true);  // a repeat at once: still single steps
    EXPECT_EQ(edit->text(), "102");
}

// A held arrow: Qt's first repeat after 300 ms, then one every 50 ms.
qint64 MillisecondsToCross(int rangeWidth) {
    int covered = 0;
    qint64 at = 300;
    for (; covered < rangeWidth; at += 50) {
        covered += AcceleratedStep(at, rangeWidth);
    }
    return at;
}

TEST(HeldArrow, CrossesAnyRangeInAboutTwoSecondsAfterSingleStepsAtFirst) {
    for (const int width : {20, 90, 490}) {
        SCOPED_TRACE(width);
        EXPECT_LE(MillisecondsToCross(width), 2100);
        EXPECT_EQ(AcceleratedStep(500, width), 1) << "half a second of single steps";
    }
    // The magnification from 100 to 250 % in under 2 s, not 15 s.
    int value = 100;
    qint64 at = 300;
    for (; value < 250; at += 50) {
        value += AcceleratedStep(at, 490);
    }
    EXPECT_LE(at, 2000);
    EXPECT_GE(MillisecondsToCross(490), 1500) << "not so fast that a value cannot be aimed at";
}

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersThatSortAfterIt) {
    EXPECT_EQ(ErrorBoxText("'a' は整数ではありません"), "'a' は整数ではありません.");
    EXPECT_EQ(ErrorBoxText("done."), "done.");
    EXPECT_EQ(ErrorBoxText("what?"), "what?.");
    EXPECT_EQ(ErrorBoxText("(x)"), "(x)") << "')' sorts before '.'";
    EXPECT_EQ(ErrorBoxText(""), "");
}

// --- the window faces -------------------------------------------------------------------

// A text in a font, drawn black on white in an image of its bounding box.
QImage Drawn(const QFont& font, const QString& text) {
    const QRect box = QFontMetrics(font).boundingRect(text);
    QImage image(box.size() + QSize(2, 2), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(1 - box.x(), 1 - box.y()), text);
    return image;
}

// The window faces at the sizes the windows set them in draw every text as a font asked
// for by the Windows name through the substitution table does: the same face, the same
// widths, the same pixels, the characters the face lacks ("µ") merged in as before.
TEST(WindowFaces, DrawAsTheFaceTheirWindowsNameStandsFor) {
    using namespace window_fonts;
    struct Size {
        int pixels;
        bool bold;
    };
    const QString texts[] = {"JAN(13桁)",
                             "ＡＣ",
                             "Ｃ",
                             "バー幅の縮小 20 µm",
                             "標準",
                             "4901234567894",
                             "コードを入力してください",
                             "GS1 倍率（公称モジュール 0.330 mm に対する %、100 %）"};
    for (const char* face : {kGothic, kPGothic}) {
        for (const Size size :
             {Size{11, false}, Size{12, false}, Size{12, true}, Size{16, true}, Size{19, true}}) {
            QFont byName{QString::fromUtf8(face)};
            byName.setPixelSize(size.pixels);
            byName.setBold(size.bold);
            const QFont asked = PixelFont(face, size.pixels, size.bold);
            SCOPED_TRACE(QStringLiteral("%1 %2 px%3")
                             .arg(QString::fromUtf8(face))
                             .arg(size.pixels)
                             .arg(size.bold ? " bold" : "")
                             .toStdString());
            EXPECT_EQ(QFontInfo(asked).family(), QFontInfo(byName).family());
            for (const QString& text : texts) {
                EXPECT_EQ(QFontMetrics(asked).horizontalAdvance(text),
                          QFontMetrics(byName).horizontalAdvance(text))
                    << text.toStdString();
                EXPECT_EQ(Drawn(asked, text), Drawn(byName, text)) << text.toStdString();
            }
        }
    }
}

// The family asked for is the Windows face's name, or the stand-in's where the Windows face
// is missing and the stand-in is what the name draws in; other faces keep their names.
TEST(WindowFaces, AreAskedForByTheNameOfTheFaceTheyDrawIn) {
    using namespace window_fonts;
    for (const auto& [face, standIn] :
         {std::pair{kGothic, kGothicStandIn}, std::pair{kPGothic, kPGothicStandIn}}) {
        QFont byName{QString::fromUtf8(face)};
        byName.setStyleStrategy(QFont::NoFontMerging);
        const QString drawnIn = QFontInfo(byName).family();
        const QString expected =
            drawnIn == QString::fromUtf8(standIn) ? drawnIn : QString::fromUtf8(face);
        EXPECT_EQ(PixelFont(face, 12).family(), expected) << face;
    }
    EXPECT_EQ(PixelFont("OCRB", 12).family(), QStringLiteral("OCRB"));
}

}  // namespace
}  // namespace zelba
