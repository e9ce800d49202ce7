// Qt's file and print dialogs read Japanese under a locale that asks for none (the test
// runs under LC_ALL=C): their words, the file dialog's sizes, dates and columns; and the
// user's locale is left as it was, in the environment and in the C library.
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "support/temporary_folder.h"
#include "windows/character_type.h"
#include "windows/qt_translations.h"

namespace zelba {
namespace {

TEST(JapaneseDialogs, TheirWordsDatesAndColumnsReadJapanese) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int argc = 1;
    char name[] = "japanese_dialogs_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    KeepCharacterTypeUtf8();
    ASSERT_TRUE(InstallQtTranslations(app));
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    // What a program started from here inherits, and what the C library speaks in.
    QProcess child;
    child.start(QStringLiteral("env"), {});
    ASSERT_TRUE(child.waitForFinished(5000));
    const QStringList inherited = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
    EXPECT_TRUE(inherited.contains(QStringLiteral("LC_ALL=C")))
        << inherited.join(' ').toStdString();
    EXPECT_EQ(QString::fromLatin1(std::setlocale(LC_MESSAGES, nullptr)), "C");

    // The words qtbase_ja lacks, from our own catalogue.
    EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Pages"), "ページ指定");
    EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Double Sided Printing"),
              "両面印刷");
    EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Long side binding"), "長辺とじ");
    EXPECT_EQ(QCoreApplication::translate("QPrintPropertiesWidget", "Advanced"), "詳細設定");
    // Qt's own still answer where they have a word.
    EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Print range"), "印刷範囲");

    QPrinter printer;
    QPrintDialog print(&printer);
    QStringList english;
    for (const QAbstractButton* button : print.findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty() && button->text().front().unicode() < 0x80 &&
            button->text() != "...") {
            english << button->text();
        }
    }
    EXPECT_TRUE(english.isEmpty()) << english.join(" | ").toStdString();

    TemporaryFolder folder;
    std::ofstream(folder / "4901234567894.svg") << std::string(3000, 'x');
    std::ofstream(folder / "4901234567894.png") << std::string(45, 'x');
    QDir(QString::fromStdString(folder.path())).mkdir(QStringLiteral("ラベル"));
    QFileDialog dialog(nullptr, QStringLiteral("名前を付けて保存"),
                       QString::fromStdString(folder.path()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ShowFileDetailsInJapanese(dialog);
    dialog.resize(640, 400);
    FitFileDialogColumns(dialog);
    dialog.show();
    auto* files = dialog.findChild<QFileSystemModel*>();
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(files, nullptr);
    ASSERT_NE(tree, nullptr);
    // What the list shows.
    const QAbstractItemModel* model = tree->model();
    const auto shown = [&](const std::string& path) {
        return static_cast<const QAbstractProxyModel*>(model)->mapFromSource(
            files->index(QString::fromStdString(path)));
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return files->rowCount(files->index(QString::fromStdString(folder.path()))) == 3; },
        5000));
    const QModelIndex labels = shown(folder / "ラベル");
    const QModelIndex picture = shown(folder / "4901234567894.svg");
    const QModelIndex small = shown(folder / "4901234567894.png");
    EXPECT_EQ(model->data(labels.siblingAtColumn(2)).toString(), "フォルダ");
    EXPECT_EQ(model->data(labels.siblingAtColumn(1)).toString(), "");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !model->data(picture.siblingAtColumn(3)).toString().isEmpty(); }, 5000));
    const QString date = model->data(picture.siblingAtColumn(3)).toString();
    EXPECT_TRUE(date.startsWith(QDateTime::currentDateTime().toString("yyyy/MM/dd")) ||
                date.startsWith(QDateTime::currentDateTime().toString("yyyy/MM/")))
        << date.toStdString();
    EXPECT_EQ(model->data(picture.siblingAtColumn(1)).toString(), "2.93 KiB");
    EXPECT_EQ(model->data(small.siblingAtColumn(1)).toString(), "45 バイト");

    // Once the entries have come in, the size, type and date columns are wider than
    // their texts.
    QTest::qWait(300);
    const QFontMetrics metrics(tree->font());
    for (int column = 1; column < 4; ++column) {
        for (const QModelIndex& entry : {labels, picture, small}) {
            const QString text = model->data(entry.siblingAtColumn(column)).toString();
            EXPECT_GT(tree->header()->sectionSize(column), metrics.horizontalAdvance(text))
                << "column " << column << ": " << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace zelba
