// The drawn picture as a file and on paper: save, print and print preview.
#include "windows/drawn_picture_files.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "render_qt/qt_picture.h"
#include "store/window_settings.h"
#include "widgets/error_guard.h"
#include "widgets/questions.h"
#include "windows/print_copies_dialog.h"
#include "windows/qt_translations.h"

namespace zelba {

DrawnPictureFiles::DrawnPictureFiles(QWidget* window, StoreOpener openStore)
    : window_(window), openStore_(std::move(openStore)) {
    chooseCopies = [this](const PrintCopies& current, QSizeF picture,
                          QSizeF printable) -> std::optional<PrintCopies> {
        PrintCopiesDialog dialog(current, picture, printable, window_);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return dialog.copies();
    };
    choosePrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, window_);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        return dialog.exec() == QDialog::Accepted;
    };
}

void DrawnPictureFiles::setCommands(std::initializer_list<QAction*> actions) {
    commands_.assign(actions.begin(), actions.end());
    updateCommands();
}

void DrawnPictureFiles::updateCommands() {
    for (QAction* action : commands_) {
        action->setEnabled(picture_.has_value());
    }
}

void DrawnPictureFiles::keep(const SymbolPicture& picture, const QString& name) {
    if (picture.outputWidth <= 0 || picture.outputHeight <= 0) {
        picture_.reset();
    } else {
        picture_ = picture;
        name_ = name;
    }
    updateCommands();
}

void DrawnPictureFiles::clear() {
    picture_.reset();
    updateCommands();
}

QString DrawnPictureFiles::saveFolder() {
    QString folder;
    {
        const auto store = openStore_();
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

void DrawnPictureFiles::rememberSaveFolder(const QString& savedFile) {
    const auto store = openStore_();
    store->WriteString(value_names::SaveFolder,
                       QDir::toNativeSeparators(QFileInfo(savedFile).absolutePath()));
    store->Close();
}

void DrawnPictureFiles::save() {
    if (!picture_) {
        return;
    }
    QFileDialog dialog(window_, QStringLiteral("名前を付けて保存"));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    ShowFileDetailsInJapanese(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(FileTypes());
    dialog.selectNameFilter(FileTypeOf(saveFormat_, saveTextForm_));
    dialog.setDefaultSuffix(ExtensionOf(saveFormat_));
    dialog.setDirectory(saveFolder());
    dialog.selectFile(name_ + u'.' + ExtensionOf(saveFormat_));
    // Another file type puts its extension on the name in the dialog.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& fileType) {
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
                         const QString base =
                             FormatOfFileName(typed) ? name.completeBaseName() : name.fileName();
                         dialog.selectFile(base + u'.' + ExtensionOf(*format));
                     });
    FitFileDialogColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString typed = dialog.selectedFiles().constFirst();
    const QString chosen = dialog.selectedNameFilter();
    const SaveTarget target =
        SaveTargetOf(typed, FormatOfFileType(chosen).value_or(saveFormat_),
                     FormatOfFileType(chosen) ? TextFormOfFileType(chosen) : saveTextForm_);
    if (target.path != typed && QFileInfo::exists(target.path)) {
        // The dialog asked about the name as typed, not about this one.
        const Question overwrite{QStringLiteral("%1 は既に存在します。置き換えますか？")
                                     .arg(QDir::toNativeSeparators(target.path)),
                                 QStringLiteral("名前を付けて保存"), false};
        if (!Questions::current().confirm(window_, overwrite)) {
            return;
        }
    }
    SavePicture(*picture_, target);
    saveFormat_ = target.format;
    saveTextForm_ = target.textForm;
    rememberSaveFolder(target.path);
}

void DrawnPictureFiles::printOnPaper(QPrinter& printer, bool reportNothingFits) {
    if (!picture_) {
        return;
    }
    if (PrintPicture(printer, *picture_, picture_->device, printCopies) == 0 && reportNothingFits) {
        const QSizeF size = ToQSizeF(PhysicalSizeMillimetres(*picture_, picture_->device));
        const QSizeF printable = PrintableMillimetres(printer);
        Questions::current().refuse(
            window_,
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
bool DrawnPictureFiles::askPrintCopies(QPrinter& printer) {
    const auto copies =
        chooseCopies(printCopies, ToQSizeF(PhysicalSizeMillimetres(*picture_, picture_->device)),
                     PrintableMillimetres(printer));
    if (!copies) {
        return false;
    }
    printCopies = *copies;
    return true;
}

void DrawnPictureFiles::print() {
    if (!picture_) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrintCopies(printer) || !choosePrinter(printer)) {
        return;
    }
    printOnPaper(printer, true);
}

void DrawnPictureFiles::preview() {
    if (!picture_) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrintCopies(printer)) {
        return;
    }
    QPrintPreviewDialog dialog(&printer, window_);
    dialog.setObjectName(QStringLiteral("PrintPreviewDialog"));
    dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, window_,
                     [this](QPrinter* paper) {
                         // The preview shows an empty page when nothing fits; it repaints too often
                         // for a box.
                         Guarded(window_, [&] { printOnPaper(*paper, false); });
                     });
    dialog.exec();
}

}  // namespace zelba
