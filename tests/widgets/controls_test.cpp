#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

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

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersThatSortAfterIt) {
    EXPECT_EQ(ErrorBoxText("'a' は整数ではありません"), "'a' は整数ではありません.");
    EXPECT_EQ(ErrorBoxText("done."), "done.");
    EXPECT_EQ(ErrorBoxText("what?"), "what?.");
    EXPECT_EQ(ErrorBoxText("(x)"), "(x)") << "')' sorts before '.'";
    EXPECT_EQ(ErrorBoxText(""), "");
}

}  // namespace
}  // namespace zelba
