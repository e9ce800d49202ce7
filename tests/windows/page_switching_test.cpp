#include "window_fixture.h"

namespace zelba::testing_support {
namespace {

using PageSwitching = WindowTest;

TEST_F(PageSwitching, APartlyTypedCodeIsDroppedWithoutAQuestion) {
    drawJan13();
    edit("JEdit3")->setFocus();
    pressKey(Qt::Key_Backspace);  // partly typed; the picture stays
    ASSERT_TRUE(previewShows());
    clickTab(2);
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    EXPECT_EQ(form->Mode, 2);
    for (const char* name : {"JEdit1", "JEdit2", "JEdit3"}) {
        EXPECT_EQ(text(name), "") << name;
    }
    EXPECT_FALSE(previewShows());
    EXPECT_EQ(focusName(), "IEdit1");
}

TEST_F(PageSwitching, ACompleteCodeIsDiscardedOnlyOnOk) {
    drawJan13();
    questions.answer = false;
    clickTab(1);
    ASSERT_EQ(questions.asked.size(), 1U);
    EXPECT_EQ(questions.asked[0].text, "データを破棄して、ページを変更してもよろしいですか?");
    EXPECT_EQ(questions.asked[0].caption, "ページを変更してもよろしいですか?");
    EXPECT_TRUE(questions.asked[0].okIsDefault);
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_EQ(form->Mode, 0);
    EXPECT_EQ(form->CodeDigits, "000490123456789");
    EXPECT_EQ(caption("JBtn"), "4");
    EXPECT_TRUE(previewShows());

    questions.answer = true;
    clickTab(1);
    EXPECT_EQ(form->PageControl1->currentIndex(), 1);
    EXPECT_EQ(form->Mode, 1);
    EXPECT_EQ(form->CodeDigits, "");
    EXPECT_EQ(text("JEdit1"), "");
    EXPECT_EQ(caption("JBtn"), "");
    EXPECT_FALSE(previewShows());
    EXPECT_EQ(focusName(), "SEdit1");
}

TEST_F(PageSwitching, CtrlTabAndCtrlShiftTabAskToo) {
    drawJan13();
    questions.answer = false;
    QTest::keyClick(form->PageControl1, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(questions.asked.size(), 1U);
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    questions.answer = true;
    // Backwards from the first page to the last, the book page.
    QTest::keyClick(form->PageControl1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->PageControl1->currentIndex(), 5);
    EXPECT_EQ(form->Mode, 5);
    QTest::keyClick(form->PageControl1, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form->Mode, 0);
}

TEST_F(PageSwitching, CtrlTabWorksFromTheEditsWhereTheFocusUsuallyIs) {
    typeInto("JEdit1", "4");
    pressKey(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form->PageControl1->currentIndex(), 1);
    EXPECT_EQ(form->Mode, 1);
    EXPECT_EQ(text("JEdit1"), "");
    EXPECT_EQ(focusName(), "SEdit1");
    pressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->Mode, 0);
    EXPECT_EQ(focusName(), "JEdit1");
    // From the value edits as well, whether they take typing or not.
    edit("JEdit6")->setFocus();
    pressKey(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form->Mode, 1);
    edit("SEdit8")->setFocus();
    pressKey(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form->Mode, 2);
}

TEST_F(PageSwitching, TheMenuAsksOnlyWhenACompleteCodeWouldGo) {
    drawJan13();
    edit("JEdit2")->setFocus();
    trigger("JAN13M");  // the kind on view: nothing at all
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(focusName(), "JEdit2");
    EXPECT_EQ(form->CodeDigits, "000490123456789");

    questions.answer = false;
    trigger("ITF16M");
    EXPECT_EQ(questions.asked.size(), 1U);
    EXPECT_EQ(form->Mode, 0);
    EXPECT_TRUE(previewShows());

    questions.answer = true;
    trigger("ITF16M");
    EXPECT_EQ(form->Mode, 3);
    EXPECT_EQ(form->PageControl1->currentIndex(), 3);
    EXPECT_EQ(text("JEdit3"), "");
    EXPECT_FALSE(previewShows());
    EXPECT_EQ(focusName(), "EEdit1");
}

TEST_F(PageSwitching, WithoutACodeTheMenuSwitchesAndKeepsThePicture) {
    drawJan13();
    edit("JEdit1")->setFocus();
    edit("JEdit1")->end(false);
    pressKey(Qt::Key_Backspace);
    trigger("JAN13M");  // the same kind keeps its digits, the focus goes to the first edit
    EXPECT_EQ(text("JEdit1"), "4");
    EXPECT_EQ(text("JEdit2"), "01234");
    EXPECT_EQ(focusName(), "JEdit1");

    trigger("JAN8M");
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(form->Mode, 1);
    EXPECT_EQ(text("JEdit1"), "");
    EXPECT_TRUE(previewShows());
    EXPECT_EQ(focusName(), "SEdit1");
}

TEST_F(PageSwitching, ModeFollowsEveryPageOnView) {
    const std::vector<std::pair<const char*, int>> menus{
        {"ITF14M", 2}, {"JAN8M", 1}, {"ITF16M", 3}, {"JAN13M", 0}};
    for (const auto& [menu, index] : menus) {
        trigger(menu);
        EXPECT_EQ(form->Mode, index) << menu;
        EXPECT_EQ(form->PageControl1->currentIndex(), index) << menu;
    }
    for (int tab : {3, 1, 2, 0}) {
        clickTab(tab);
        EXPECT_EQ(form->Mode, tab);
    }
}

}  // namespace
}  // namespace zelba::testing_support
