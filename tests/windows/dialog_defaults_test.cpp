// The settings dialog's factory values.
#include "windows/dialog_fixture.h"

namespace zelba {
namespace {

// --- factory values -----------------------------------------------------------------------

TEST_F(SettingsDialog, FactoryValuesThenOkAppliesThemAndChoosesFactoryMode) {
    storedSettingsMode();
    host.flags.PosWrite = true;
    host.control<QLineEdit>("SEdit6")->setText("99");
    host.control<QAbstractButton>("JRadio2")->setChecked(true);
    host.control<QAbstractButton>("ICheck2")->setChecked(true);
    host.store.values = {{"sbh", "99"}, {"jrbtn", "0"}, {"ichar", "1"}, {"mode", "1"}};
    dialog->show();
    questions.answers = {true};
    button("DefBtn")->click();

    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].text,
              QStringLiteral("設定値を初期値(デフォルト値)に戻します。よろしいですか？"));
    EXPECT_EQ(questions.asked[0].caption, QStringLiteral("初期値に戻してよろしいですか？"));
    EXPECT_TRUE(questions.asked[0].okIsDefault);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(edit("SEdit6")->text(), "60");
    EXPECT_EQ(edit("SEdit4")->text(), "7");
    EXPECT_EQ(edit("JEdit4")->text(), "11");
    EXPECT_TRUE(button("JRadio1")->isChecked());
    EXPECT_TRUE(edit("JEdit8")->isGreyed());
    EXPECT_FALSE(button("ICheck2")->isChecked());
    EXPECT_FALSE(edit("IEdit8")->isGreyed());
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_TRUE(button("RadioButton3")->isChecked());
    EXPECT_FALSE(button("CheckBox1")->isChecked());
    EXPECT_TRUE(host.store.writes.empty()) << "nothing stored before OK";

    ok();
    EXPECT_EQ(host.store.writes, (std::vector<QString>{"RegWrite", "LastWrite"}));
    EXPECT_FALSE(host.flags.RegWrite);
    EXPECT_FALSE(host.flags.PosWrite);
    EXPECT_EQ(host.control<QLineEdit>("SEdit6")->text(), "60");
    EXPECT_TRUE(host.control<QAbstractButton>("JRadio1")->isChecked());
    EXPECT_FALSE(host.control<QAbstractButton>("ICheck2")->isChecked());
    EXPECT_EQ(host.page, 0);
}

TEST_F(SettingsDialog, FactoryValuesThenCancelChangesNothing) {
    host.flags.PosWrite = true;
    host.control<QLineEdit>("SEdit6")->setText("99");
    dialog->show();
    questions.answers = {true};
    button("DefBtn")->click();
    host.handlerCalls.clear();
    button("CanBtn")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(host.store.writes.empty());
    EXPECT_TRUE(host.handlerCalls.empty());
    EXPECT_TRUE(host.flags.PosWrite);
    EXPECT_EQ(host.control<QLineEdit>("SEdit6")->text(), "99");
}

TEST_F(SettingsDialog, FactoryValuesRefusedKeepTheShownValues) {
    host.control<QLineEdit>("SEdit6")->setText("99");
    dialog->show();
    questions.answers = {false};
    button("DefBtn")->click();
    EXPECT_EQ(edit("SEdit6")->text(), "99");
}

}  // namespace
}  // namespace zelba
