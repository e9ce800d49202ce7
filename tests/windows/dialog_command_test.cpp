// The main window's command that opens the settings dialog.
#include "windows/dialog_fixture.h"

namespace zelba {
namespace {

// --- the main window's command ------------------------------------------------------------

class OpenSettingsCommand : public SettingsDialog {
  protected:
    bool dialogWasShown = false;

    // Opens the dialog as the menu command does; while it is up it is cancelled.
    void openAndCancel() {
        QTimer closer;
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            dialogWasShown = dialog->isVisible();
            dialog->reject();
        });
        closer.start(0);
        OpenSettings(host, *dialog);
        closer.stop();
    }
};

TEST_F(OpenSettingsCommand, WithoutACodeOpensTheDialogWithoutAsking) {
    openAndCancel();
    EXPECT_TRUE(dialogWasShown);
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(host.discards, 0);
}

TEST_F(OpenSettingsCommand, WithACodeAsksAndOkDiscardsItBeforeOpening) {
    host.hasCode = true;
    questions.answers = {true};
    openAndCancel();
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].text,
              QStringLiteral("データを破棄して設定ダイアログを表示してもよろしいですか？"));
    EXPECT_EQ(questions.asked[0].caption, QStringLiteral("データは破棄されますがよろしいですか？"));
    EXPECT_FALSE(questions.asked[0].okIsDefault);
    EXPECT_EQ(host.discards, 1);
    EXPECT_TRUE(dialogWasShown);
    EXPECT_FALSE(host.hasCode) << "the code stays discarded after Cancel in the dialog";
}

TEST_F(OpenSettingsCommand, WithACodeCancelKeepsItAndOpensNothing) {
    host.hasCode = true;
    questions.answers = {false};
    OpenSettings(host, *dialog);
    EXPECT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(host.discards, 0);
    EXPECT_TRUE(host.hasCode);
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace zelba
