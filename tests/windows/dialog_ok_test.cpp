// The settings dialog's OK: typed gaps, a failing store, the options applied to the main window.
#include "windows/dialog_fixture.h"

namespace zelba {
namespace {

// --- typed gaps ---------------------------------------------------------------------------

TEST_F(SettingsDialog, TypedGapBeyondTheSpinnersRangeIsStoredAndAppliedAsTyped) {
    storedSettingsMode();
    dialog->show();
    ValueEdit* gap = edit("JEdit8");
    button("JRadio2")->click();
    gap->selectAll();
    QTest::keyClicks(gap, "25");
    ASSERT_EQ(gap->text(), "25");
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(stored("JGp"), "25");
    EXPECT_EQ(host.control<QLineEdit>("JEdit8")->text(), "25");
}

// The print options set on the dialog's print panel are stored with the others when the
// stored settings apply at the start, and the next start loads them.
TEST_F(SettingsDialog, PrintOptionsOfThePanelAreStoredWithTheOthers) {
    storedSettingsMode();
    dialog->show();
    const struct {
        const char* edit;
        const char* text;
        const char* name;
    } edits[] = {{"JEdit13", "20", "JBwr"},
                 {"JEdit14", "300", "JDpi"},
                 {"IEdit13", "40", "IBwr"},
                 {"EEdit14", "600", "EDpi"}};
    for (const auto& e : edits) {
        auto* edit = dialog->findChild<QLineEdit*>(e.edit);
        ASSERT_NE(edit, nullptr) << e.edit;
        edit->setText(e.text);
    }
    auto* marks = dialog->findChild<QAbstractButton*>("SCheck3");
    ASSERT_NE(marks, nullptr);
    marks->setChecked(true);
    ok();
    EXPECT_FALSE(dialog->isVisible());
    for (const auto& e : edits) {
        EXPECT_EQ(stored(e.name), e.text) << e.name;
    }
    EXPECT_EQ(stored("SMarks"), "1");
    EXPECT_EQ(stored("JMarks"), "0");
}

// A bar width reduction of more than half a module at the page's magnification is refused
// at its edit, the page shown, and nothing stored.
TEST_F(SettingsDialog, AReductionBeyondHalfAModuleIsRefusedAtItsEdit) {
    storedSettingsMode();
    host.store.writes.clear();
    questions.errors.clear();
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // The reduction's edit stands on the page's print panel, a window of its own.
    auto* reduction = dialog->findChild<QLineEdit*>("SEdit13");
    ASSERT_NE(reduction, nullptr);
    reduction->setText("200");
    edit("CopySEdit")->setText("50");
    pages()->selectPage(0);
    ok();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(questions.errors,
              std::vector<QString>{"バー幅の縮小 200 µm はモジュール 0.265 mm の半分を超えます"
                                   "（細いバーがモジュールの半分より細くなります）"});
    EXPECT_EQ(host.store.writes, std::vector<QString>{});
    EXPECT_EQ(pages()->currentIndex(), 1);
    EXPECT_TRUE(reduction->window()->isVisible()) << "the print panel opened at the edit";
    EXPECT_EQ(reduction->window()->focusWidget(), reduction);
    dialog->reject();
}

struct BadGap {
    const char* text;
    const char* message;
};

TEST_F(SettingsDialog, GapThatCannotBeStoredIsRefusedAndNothingIsStoredOrApplied) {
    const BadGap cases[] = {
        {"abc", "'abc' は整数ではありません"},       {"", "'' は整数ではありません"},
        {"2.5", "'2.5' は整数ではありません"},       {"300", "'300' は 0～255 の範囲にありません"},
        {"-1", "'-1' は 0～255 の範囲にありません"},
    };
    for (const BadGap& c : cases) {
        storedSettingsMode();
        host.flags.PosWrite = false;
        host.store.writes.clear();
        host.handlerCalls.clear();
        questions.errors.clear();
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        button("CheckBox1")->click();
        button("ICheck1")->click();  // a change that OK would apply
        pages()->selectPage(0);
        edit("IEdit8")->setText(QString::fromUtf8(c.text));

        ok();
        EXPECT_TRUE(dialog->isVisible()) << c.text;
        EXPECT_EQ(questions.errors, std::vector<QString>{QString::fromUtf8(c.message)}) << c.text;
        EXPECT_EQ(host.store.writes, std::vector<QString>{}) << c.text;
        EXPECT_EQ(host.handlerCalls, std::vector<QString>{}) << c.text;
        EXPECT_FALSE(host.flags.PosWrite) << c.text;
        EXPECT_EQ(pages()->currentIndex(), 2) << c.text;
        EXPECT_EQ(dialog->focusWidget(), edit("IEdit8")) << c.text;
        EXPECT_TRUE(host.shownPages.empty()) << c.text;
        dialog->reject();
    }
}

TEST_F(SettingsDialog, RefusedGapCanBeMendedAndOkThenGoesThrough) {
    storedSettingsMode();
    dialog->show();
    button("SRadio2")->click();
    edit("SEdit8")->setText("x");
    ok();
    ASSERT_TRUE(dialog->isVisible());
    edit("SEdit8")->setText(" +7");
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(stored("SGp"), "7");
    EXPECT_EQ(host.control<QLineEdit>("SEdit8")->text(), "7") << "given as plain decimal";
}

// --- a failing store --------------------------------------------------------------------

TEST_F(SettingsDialog, FailedWriteStopsOkThereAndTheDialogCloses) {
    storedSettingsMode();
    host.failingWrites = {"SChar"};
    dialog->show();
    button("CheckBox1")->click();
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(questions.errors, std::vector<QString>{"'SChar' の設定に失敗しました"});
    std::vector<QString> written(kStoredModeWrites.begin(), kStoredModeWrites.begin() + 11);
    written.push_back("SRBtn");
    EXPECT_EQ(host.store.writes, written) << "stopped at the failing value";
    EXPECT_TRUE(host.flags.PosWrite) << "set before the failure";
    EXPECT_FALSE(host.flags.LastWrite);
    EXPECT_TRUE(host.handlerCalls.empty()) << "nothing applied";
    EXPECT_TRUE(host.shownPages.empty());
}

TEST_F(SettingsDialog, StoreThatCannotBeSavedStopsOkBeforeApplyingAndTheDialogCloses) {
    host.failingWrites = {"*"};
    dialog->show();
    button("RadioButton2")->click();
    button("SRadio2")->click();
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(questions.errors, std::vector<QString>{"'RegWrite' の設定に失敗しました"});
    EXPECT_TRUE(host.handlerCalls.empty()) << "nothing applied";
    EXPECT_TRUE(host.shownPages.empty());
}

TEST_F(SettingsDialog, FailedFlagWriteLeavesTheFlagsSetBeforeIt) {
    host.failingWrites = {"LastWrite"};
    dialog->show();
    button("RadioButton2")->click();
    ok();
    EXPECT_TRUE(host.flags.RegWrite);
    EXPECT_TRUE(host.flags.LastWrite) << "set just before its write";
    EXPECT_EQ(host.store.writes, std::vector<QString>{"RegWrite"});
}

// --- applying to the main window ----------------------------------------------------------

TEST_F(SettingsDialog, OkCopiesLayoutStatesAndLooksIntoTheMainWindow) {
    dialog->show();
    button("SRadio2")->click();
    button("SCheck2")->click();
    button("ECheck1")->click();  // frame off
    host.handlerCalls.clear();
    ok();

    EXPECT_TRUE(host.control<QAbstractButton>("SRadio2")->isChecked());
    EXPECT_TRUE(host.control<QAbstractButton>("SCheck2")->isChecked());
    EXPECT_TRUE(host.control<QAbstractButton>("SCheck1")->isEnabled());
    EXPECT_FALSE(host.control<ValueEdit>("SEdit7")->isGreyed());
    EXPECT_FALSE(host.control<ValueEdit>("SEdit8")->isGreyed());
    EXPECT_FALSE(host.control<QAbstractButton>("ECheck1")->isChecked());
    EXPECT_TRUE(host.control<ValueEdit>("EEdit4")->isGreyed());
    EXPECT_FALSE(host.control<QWidget>("EUpDown1")->isEnabled());
    EXPECT_EQ(host.handlerCalls, (std::vector<QString>{"SRadio2", "SCheck2=1", "ECheck1=0"}));

    // A JAN kind left in "標準" takes the dialog's greyed gap although the main window's
    // own rule opens it.
    host.control<QAbstractButton>("JRadio2")->setChecked(true);
    host.control<QAbstractButton>("JRadio1")->setChecked(true);
    ASSERT_FALSE(host.control<ValueEdit>("JEdit8")->isGreyed());
    dialog->show();
    ok();
    EXPECT_TRUE(host.control<ValueEdit>("JEdit8")->isGreyed());
    EXPECT_FALSE(host.control<QWidget>("JUpDown6")->isEnabled());
    EXPECT_FALSE(host.control<QAbstractButton>("JCheck1")->isEnabled());
}

}  // namespace
}  // namespace zelba
