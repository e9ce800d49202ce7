// The drawn picture as a file and on paper: the menu "ファイル(&F)" with save, print and
// print preview, greyed while the preview shows no picture.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "encoding/code_digits.h"
#include "render_qt/qt_picture.h"
#include "render_qt/symbol_preview.h"
#include "store/window_settings.h"
#include "widgets/error_guard.h"
#include "widgets/questions.h"
#include "windows/Zelba02U.h"
#include "windows/print_copies_dialog.h"
#include "windows/qt_translations.h"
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

    chooseCopies = [this](const PrintCopies& current, QSizeF picture,
                          QSizeF printable) -> std::optional<PrintCopies> {
        PrintCopiesDialog dialog(current, picture, printable, this);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return dialog.copies();
    };
    choosePrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        return dialog.exec() == QDialog::Accepted;
    };
    updateFileCommands();
}

void TForm1::updateFileCommands() {
    const bool drawn = drawnPicture_.has_value();
    for (QAction* action : {Save1, Print1, Preview1}) {
        if (action != nullptr) {
            action->setEnabled(drawn);
        }
    }
}

void TForm1::keepDrawnPicture(SymbolKind kind, const SymbolPicture& picture, const Raster& raster) {
    if (picture.outputWidth <= 0 || picture.outputHeight <= 0) {
        drawnPicture_.reset();
    } else {
        drawnPicture_ = picture;
        // With an add-on, the name carries it as batch names such files: 4901234567894-12.
        drawnName_ = QString::fromStdString(SymbolDigits(kind, CodeDigits) +
                                            (hasAddOn() ? "-" + AddOn : std::string()));
    }
    Status->showSymbol(kind, KindOptions(kind), CodeDigits,
                       hasAddOn() ? std::optional(addOnPicture()) : std::nullopt, picture, raster);
    updateFileCommands();
}

void TForm1::clearPreview() {
    Image1->clearPicture();
    drawnPicture_.reset();
    Status->clear();
    updateFileCommands();
}

QString TForm1::saveFolder() {
    QString folder;
    {
        const auto store = OpenStore();
        folder = store->ReadString(value_names::SaveFolder, QString());
        store->Close();
    }
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        return folder;
    }
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) {
        return pictures;
    }
    return QDir::homePath();
}

void TForm1::rememberSaveFolder(const QString& savedFile) {
    const auto store = OpenStore();
    store->WriteString(value_names::SaveFolder,
                       QDir::toNativeSeparators(QFileInfo(savedFile).absolutePath()));
    store->Close();
}

void TForm1::Save1Click() {
    if (!drawnPicture_) {
        return;
    }
    QFileDialog dialog(this, QStringLiteral("名前を付けて保存"));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    ShowFileDetailsInJapanese(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(FileTypes());
    dialog.selectNameFilter(FileTypeOf(saveFormat_));
    dialog.setDefaultSuffix(ExtensionOf(saveFormat_));
    dialog.setDirectory(saveFolder());
    dialog.selectFile(drawnName_ + u'.' + ExtensionOf(saveFormat_));
    // Another file type puts its extension on the name in the dialog.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& fileType) {
        const auto format = FormatOfFileType(fileType);
        if (!format) {
            return;
        }
        dialog.setDefaultSuffix(ExtensionOf(*format));
        const QString typed = dialog.selectedFiles().value(0);
        if (typed.isEmpty() || QFileInfo(typed).isDir()) {
            return;
        }
        const QFileInfo name(typed);
        const QString base = FormatOfFileName(typed) ? name.completeBaseName() : name.fileName();
        dialog.selectFile(base + u'.' + ExtensionOf(*format));
    });
    FitFileDialogColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString typed = dialog.selectedFiles().constFirst();
    const SaveTarget target =
        SaveTargetOf(typed, FormatOfFileType(dialog.selectedNameFilter()).value_or(saveFormat_));
    if (target.path != typed && QFileInfo::exists(target.path)) {
        // The dialog asked about the name as typed, not about this one.
        const Question overwrite{QStringLiteral("%1 は既に存在します。置き換えますか？")
                                     .arg(QDir::toNativeSeparators(target.path)),
                                 QStringLiteral("名前を付けて保存"), false};
        if (!Questions::current().confirm(this, overwrite)) {
            return;
        }
    }
    SavePicture(*drawnPicture_, target);
    saveFormat_ = target.format;
    rememberSaveFolder(target.path);
}

void TForm1::printOnPaper(QPrinter& printer, bool reportNothingFits) {
    if (!drawnPicture_) {
        return;
    }
    if (PrintPicture(printer, *drawnPicture_, drawnPicture_->device, printCopies) == 0 &&
        reportNothingFits) {
        const QSizeF size =
            ToQSizeF(PhysicalSizeMillimetres(*drawnPicture_, drawnPicture_->device));
        const QSizeF printable = PrintableMillimetres(printer);
        Questions::current().refuse(
            this,
            {QStringLiteral("バーコード（%1 × %2 mm）が用紙の印刷範囲（%3 × %4 mm）に入りません。"
                            "倍率を下げるか、大きな用紙を選んでください。")
                 .arg(size.width(), 0, 'f', 2)
                 .arg(size.height(), 0, 'f', 2)
                 .arg(printable.width(), 0, 'f', 1)
                 .arg(printable.height(), 0, 'f', 1),
             QStringLiteral("印刷できません")});
    }
}

// Asks how many copies go on the page for the printer's paper; false when the user
// cancels. The choice is kept for the next print.
bool TForm1::askPrintCopies(QPrinter& printer) {
    const auto copies = chooseCopies(
        printCopies, ToQSizeF(PhysicalSizeMillimetres(*drawnPicture_, drawnPicture_->device)),
        PrintableMillimetres(printer));
    if (!copies) {
        return false;
    }
    printCopies = *copies;
    return true;
}

void TForm1::Print1Click() {
    if (!drawnPicture_) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrintCopies(printer) || !choosePrinter(printer)) {
        return;
    }
    printOnPaper(printer, true);
}

void TForm1::Preview1Click() {
    if (!drawnPicture_) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrintCopies(printer)) {
        return;
    }
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintPreviewDialog"));
    dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* paper) {
        // The preview shows an empty page when nothing fits; it repaints too often for a box.
        Guarded(this, [&] { printOnPaper(*paper, false); });
    });
    dialog.exec();
}

}  // namespace zelba
