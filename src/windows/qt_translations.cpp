#include "windows/qt_translations.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QListView>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

namespace zelba {

namespace {

// Qt's file system model writes a file's size and date in the system's locale, which is
// the user's; the program's is Japanese whatever the user's. The view shows them in the
// default locale instead, leaving the user's locale and the environment, which every
// program started from here inherits, as they are.
class JapaneseFileDetails final : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr) {
            return QIdentityProxyModel::data(index, role);
        }
        const QModelIndex file = mapToSource(index);
        if (index.column() == kSizeColumn && !files->isDir(file)) {
            return QLocale().formattedDataSize(files->size(file));
        }
        if (index.column() == kDateColumn) {
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }

  private:
    // QFileSystemModel's columns: name, size, type, date modified.
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;
};

}  // namespace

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

void ShowFileDetailsInJapanese(QFileDialog& dialog) {
    // A native dialog takes no model: Qt leaves it as it is.
    dialog.setProxyModel(new JapaneseFileDetails(&dialog));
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
