#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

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

}  // namespace
}  // namespace zelba
