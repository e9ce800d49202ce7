// The menu "ファイル(&F)" with save, print and print preview, greyed while the preview
// shows no picture; the picture kept for them, and the preview emptied.
#include <QAction>
#include <QMenuBar>

#include "encoding/code_digits.h"
#include "render_qt/symbol_preview.h"
#include "widgets/error_guard.h"
#include "windows/Zelba02U.h"
#include "windows/status_line.h"

namespace zelba {

void TForm1::createFileMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("File1"));
    const auto addEntry = [this, file](const char* name, const char* caption,
                                       const QKeySequence& shortcut, void (TForm1::*handler)()) {
        QAction* action = file->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        action->setShortcut(shortcut);
        // The shortcut works from every control of the window, the code edits included.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this,
                [this, handler] { Guarded(this, [&] { (this->*handler)(); }); });
        return action;
    };
    Save1 = addEntry("Save1", "名前を付けて保存(&A)...", QKeySequence(Qt::CTRL | Qt::Key_S),
                     &TForm1::Save1Click);
    file->addSeparator()->setObjectName(QStringLiteral("N7"));
    Print1 =
        addEntry("Print1", "印刷(&P)...", QKeySequence(Qt::CTRL | Qt::Key_P), &TForm1::Print1Click);
    Preview1 =
        addEntry("Preview1", "印刷プレビュー(&V)...", QKeySequence(), &TForm1::Preview1Click);
    // The menu bar only shows the actions; the window owns them so that their shortcuts
    // reach it whichever control has the focus.
    addActions({Save1, Print1, Preview1});

    Files->setCommands({Save1, Print1, Preview1});
}

void TForm1::keepDrawnPicture(SymbolKind kind, const SymbolPicture& picture, const Raster& raster) {
    // With an add-on, the name carries it as batch names such files: 4901234567894-12.
    Files->keep(picture, QString::fromStdString(SymbolDigits(kind, CodeDigits) +
                                                (hasAddOn() ? "-" + AddOn : std::string())));
    Status->showSymbol(kind, KindOptions(kind), CodeDigits,
                       hasAddOn() ? std::optional(addOnPicture()) : std::nullopt, picture, raster);
}

void TForm1::clearPreview() {
    Image1->clearPicture();
    Files->clear();
    Status->clear();
}

void TForm1::Save1Click() {
    Files->save();
}

void TForm1::Print1Click() {
    Files->print();
}

void TForm1::Preview1Click() {
    Files->preview();
}

}  // namespace zelba
