#include "widgets/help_window.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zelba {

QString FindHelpFile(const QString& besideProgram) {
    if (QFileInfo(besideProgram).isFile()) {
        return besideProgram;
    }
    const QString installed = QStringLiteral("zelba/zelba.hlp");
    const QString inShare =
        QFileInfo(besideProgram).dir().filePath(QStringLiteral("../share/") + installed);
    if (QFileInfo(inShare).isFile()) {
        return QDir::cleanPath(inShare);
    }
    const QString inDataFolder =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, installed);
    return inDataFolder.isEmpty() ? besideProgram : inDataFolder;
}

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("ラミスタ ヘルプ"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 560);
}

void HelpWindow::openContents(const QString& helpFile) {
    QUrl url = QUrl::fromLocalFile(helpFile);
    url.setFragment(QStringLiteral("contents"));
    // The file's extension says nothing of its format: it is HTML.
    browser_->setSource(url, QTextDocument::HtmlResource);
    show();
    raise();
    activateWindow();
}

}  // namespace zelba
