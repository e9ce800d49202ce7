#include "windows/qt_translations.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QListView>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

namespace zelba {

void UseJapaneseLocale() {
    // LC_ALL outweighs every other locale variable; where the C library has no Japanese
    // locale it keeps its own, and Qt still reads the name.
    qputenv("LC_ALL", "ja_JP.UTF-8");
}

bool InstallQtTranslations(QCoreApplication& application) {
    // Numbers, dates and the dialogs' own wording follow Japanese conventions too.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    bool qtTexts = false;
    auto* translator = new QTranslator(&application);
    const QString name = QStringLiteral("qtbase_ja");
    for (const QString& folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (translator->load(name, folder)) {
            qtTexts = QCoreApplication::installTranslator(translator);
            break;
        }
    }
    if (!qtTexts) {
        delete translator;
    }
    // Installed later, ours is asked first; it holds only what Qt's lacks.
    auto* own = new QTranslator(&application);
    if (own->load(QStringLiteral(":/translations/zelba_ja.qm"))) {
        QCoreApplication::installTranslator(own);
    } else {
        delete own;
    }
    return qtTexts;
}

void FitFileDialogColumns(QFileDialog& dialog) {
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (tree == nullptr || model == nullptr) {
        return;
    }
    // The types and dates come in after the names, a few at a time: the columns are
    // fitted once they have settled for a moment.
    auto* settle = new QTimer(tree);
    settle->setSingleShot(true);
    settle->setInterval(50);
    QObject::connect(settle, &QTimer::timeout, tree, [tree] {
        for (int column = 0; column < tree->header()->count(); ++column) {
            tree->resizeColumnToContents(column);
        }
    });
    const auto fitSoon = [settle] { settle->start(); };
    QObject::connect(model, &QFileSystemModel::directoryLoaded, settle, fitSoon);
    QObject::connect(model, &QAbstractItemModel::dataChanged, settle, fitSoon);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, settle, fitSoon);
    settle->start();

    if (auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
        sidebar->setMinimumWidth(sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth() +
                                 sidebar->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
}

}  // namespace zelba
