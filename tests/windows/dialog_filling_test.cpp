// The settings dialog filled at its showing, by start-up mode, and what OK stores in each.
#include "windows/dialog_fixture.h"

namespace zelba {
namespace {

// --- factory-values and settings-at-exit modes ---------------------------------------------

TEST_F(SettingsDialog, FactoryModeShowsTheMainWindowsControlsAndOkWritesOnlyTheFlags) {
    host.flags = {.PosWrite = true, .RegWrite = false, .LastWrite = false};
    host.page = 2;
    host.control<QLineEdit>("JEdit6")->setText("80");
    host.control<QAbstractButton>("SRadio2")->setChecked(true);
    host.control<QAbstractButton>("SCheck1")->setChecked(true);
    host.control<QAbstractButton>("ICheck1")->setChecked(false);
    host.control<QLineEdit>("CopyEEdit")->setText("250");

    dialog->show();
    EXPECT_EQ(host.store.opens, 0) << "nothing is read from the store";
    EXPECT_EQ(edit("JEdit6")->text(), "80");
    EXPECT_TRUE(button("SRadio2")->isChecked());
    EXPECT_TRUE(button("SCheck1")->isChecked());
    EXPECT_TRUE(edit("SEdit7")->isGreyed());
    EXPECT_FALSE(button("ICheck1")->isChecked());
    EXPECT_TRUE(edit("IEdit4")->isGreyed());
    EXPECT_EQ(edit("CopyEEdit")->text(), "250");
    EXPECT_EQ(pages()->currentIndex(), 2);
    EXPECT_TRUE(button("RadioButton3")->isChecked());
    EXPECT_TRUE(button("CheckBox1")->isChecked());

    host.handlerCalls.clear();
    button("CheckBox1")->click();
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(host.store.writes, (std::vector<QString>{"RegWrite", "LastWrite"}));
    EXPECT_EQ(stored("RegWrite"), "0");
    EXPECT_EQ(stored("LastWrite"), "0");
    EXPECT_FALSE(host.flags.PosWrite);
    EXPECT_FALSE(host.flags.RegWrite);
    EXPECT_FALSE(host.flags.LastWrite);
    EXPECT_EQ(host.handlerCalls, std::vector<QString>{}) << "the main window held these values";
    EXPECT_EQ(host.shownPages, std::vector<int>{2});
}

TEST_F(SettingsDialog, SettingsAtExitModeIsShownAndKeptByOk) {
    host.flags = {.PosWrite = false, .RegWrite = false, .LastWrite = true};
    dialog->show();
    EXPECT_TRUE(button("RadioButton2")->isChecked());
    EXPECT_FALSE(button("CheckBox1")->isChecked());
    ok();
    EXPECT_EQ(host.store.writes, (std::vector<QString>{"RegWrite", "LastWrite"}));
    EXPECT_EQ(stored("RegWrite"), "1");
    EXPECT_EQ(stored("LastWrite"), "1");
    EXPECT_TRUE(host.flags.RegWrite);
    EXPECT_TRUE(host.flags.LastWrite);
}

TEST_F(SettingsDialog, ChoosingStoredSettingsStoresEveryOptionInOrder) {
    dialog->show();
    button("RadioButton1")->click();
    pages()->selectPage(2);
    ok();
    EXPECT_EQ(host.store.writes, kStoredModeWrites);
    EXPECT_EQ(host.store.closes, host.store.opens) << "every opening is closed";
    EXPECT_EQ(stored("Mode"), "2");
    EXPECT_EQ(stored("JBh"), "72");
    EXPECT_EQ(stored("JRBtn"), "1");
    EXPECT_EQ(stored("IFr"), "1");
    EXPECT_EQ(stored("RegWrite"), "1");
    EXPECT_EQ(stored("LastWrite"), "0");
    EXPECT_EQ(host.shownPages, std::vector<int>{2});
    EXPECT_EQ(host.page, 2);
}

// --- stored-settings mode -----------------------------------------------------------------

TEST_F(SettingsDialog, StoredModeShowsTheStoredValuesAndOkAppliesThem) {
    storedSettingsMode();
    host.store.values = {{"jbh", "90"},        {"srbtn", "0"}, {"schar", "1"}, {"ifr", "0"},
                         {"ecopyrate", "250"}, {"mode", "3"},  {"jgp", "abc"}};
    host.control<QLineEdit>("JEdit9")->setText("15");  // changed since: not shown

    dialog->show();
    EXPECT_EQ(host.store.opens, 1);
    EXPECT_EQ(edit("JEdit6")->text(), "90");
    EXPECT_EQ(edit("JEdit9")->text(), "3");
    EXPECT_EQ(edit("JEdit8")->text(), "2") << "no whole number stored: the factory value";
    EXPECT_TRUE(button("SRadio2")->isChecked());
    EXPECT_TRUE(button("SCheck1")->isChecked());
    EXPECT_FALSE(button("SCheck2")->isEnabled());
    EXPECT_TRUE(edit("SEdit8")->isGreyed());
    EXPECT_TRUE(edit("IEdit4")->isGreyed());
    EXPECT_EQ(edit("CopyEEdit")->text(), "250");
    EXPECT_EQ(pages()->currentIndex(), 3);
    EXPECT_TRUE(button("RadioButton1")->isChecked());

    host.handlerCalls.clear();
    ok();
    EXPECT_EQ(host.store.writes, kStoredModeWrites);
    EXPECT_EQ(stored("JBh"), "90");
    EXPECT_EQ(stored("SRBtn"), "0");
    EXPECT_EQ(stored("SChar"), "1");
    EXPECT_EQ(stored("Mode"), "3");
    const std::vector<QString> applied{"JEdit6=90", "JEdit9=3",  "SRadio2",
                                       "SCheck1=1", "ICheck1=0", "CopyEEdit=250"};
    EXPECT_EQ(host.handlerCalls, applied);
    EXPECT_EQ(host.control<QLineEdit>("JEdit6")->text(), "90");
    EXPECT_TRUE(host.control<QAbstractButton>("SRadio2")->isChecked());
    EXPECT_EQ(host.page, 3);
}

TEST_F(SettingsDialog, StoredNoTextUnderStandardIsShownClearedAndStoredFalse) {
    storedSettingsMode();
    host.store.values = {{"jrbtn", "1"}, {"jchar", "1"}, {"jhead", "1"}};
    dialog->show();
    EXPECT_TRUE(button("JRadio1")->isChecked());
    EXPECT_FALSE(button("JCheck1")->isChecked());
    EXPECT_FALSE(button("JCheck1")->isEnabled());
    EXPECT_TRUE(button("JCheck2")->isChecked()) << "the head mark keeps its tick while disabled";
    EXPECT_FALSE(button("JCheck2")->isEnabled());
    ok();
    EXPECT_EQ(stored("JChar"), "0");
    EXPECT_EQ(stored("JHead"), "1");
}

TEST_F(SettingsDialog, StoredPageNumberOutsideThePagesShowsTheFirstPage) {
    for (const char* mode : {"7", "-1", "257"}) {
        storedSettingsMode();
        host.store.values = {{"mode", mode}};
        host.store.writes.clear();
        dialog->show();
        EXPECT_EQ(pages()->currentIndex(), 0) << mode;
        ok();
        EXPECT_EQ(stored("Mode"), "0") << mode;
        EXPECT_EQ(host.page, 0) << mode;
    }
}

TEST_F(SettingsDialog, StoredValueOfAWrongTypeStopsTheFillingWithTheErrorBox) {
    storedSettingsMode();
    host.store.values = {{"jbh", "90"}, {"jlmg", "20"}};
    host.store.wrongType = {"jlmg"};
    dialog->show();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(questions.errors, std::vector<QString>{"'JLMg' のデータ型が不正です"});
    EXPECT_EQ(edit("JEdit6")->text(), "90") << "read before the failure";
    EXPECT_EQ(edit("JEdit4")->text(), "11") << "not filled";
}

}  // namespace
}  // namespace zelba
