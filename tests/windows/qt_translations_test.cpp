// Qt's own texts in Japanese whatever the locale (the test runs under LANG=C).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "windows/qt_translations.h"

namespace zelba {
namespace {

TEST(QtTexts, StandardButtonsAndTheEditsContextMenuReadJapanese) {
    ASSERT_TRUE(InstallQtTranslations(*QApplication::instance()));

    QMessageBox box(QMessageBox::Question, "ラミスタ", "本文",
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "キャンセル");
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text(), "いいえ(&N)");

    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text().section(u'\t', 0, 0);  // without the shortcut
        }
    }
    EXPECT_TRUE(texts.contains("元に戻す(&U)")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("貼り付け(&P)")) << texts.join(" | ").toStdString();
}

}  // namespace
}  // namespace zelba
