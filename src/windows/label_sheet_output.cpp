// The label-sheet dialog's output: Print through Qt's print dialog and Save as PDF through
// the PDF writer of zelba-cli sheet, each after the bad rows were said.
#include <set>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "base/platform_error.h"
#include "files/atomic_file.h"
#include "labels/sheet_run.h"
#include "labels/text_face_check.h"
#include "widgets/questions.h"
#include "windows/label_list_panel.h"
#include "windows/label_sheet_dialog.h"
#include "windows/label_sheet_painting.h"
#include "windows/qt_translations.h"

namespace zelba {

namespace {

// How many bad rows a question names before it only counts the rest.
constexpr std::size_t kRowsAskedAbout = 10;

const QString kCaption = QStringLiteral("ラベル印刷");

// Each entry begins with a line break, so the result can be appended straight to a sentence and is
// empty when there are no rows. With 13 rows the first 10 are named and the last line counts the
// other 3.
QString RowLines(const std::vector<ProductRowError>& rows) {
    QString lines;
    for (std::size_t i = 0; i < rows.size() && i < kRowsAskedAbout; ++i) {
        // The message goes in last, so a percent sign and digit within it are not taken for a
        // placeholder.
        lines += QStringLiteral("\n%1 行目: %2")
                     .arg(rows[i].line)
                     .arg(QString::fromStdString(rows[i].message));
    }
    if (rows.size() > kRowsAskedAbout) {
        lines += QStringLiteral("\nほか %1 行").arg(rows.size() - kRowsAskedAbout);
    }
    return lines;
}

}  // namespace

// Gate for both print() and savePdf(): true only when a sheet is chosen, the text can be set, at
// least one label will come out and the user accepts the loss of any bad rows. It leaves the
// counted run in count_, which both callers read afterwards.
bool LabelSheetDialog::confirmRun(const QString& what) {
    // This check comes first because the steps below, and the callers after a true result,
    // dereference the chosen template.
    if (chosenTemplate() == nullptr) {
        Questions::current().refuse(this,
                                    {QStringLiteral("ラベル用紙を選んでください。"), kCaption});
        return false;
    }
    if (const std::optional<std::string> refusal = TextFaceRefusal(design(), Language::Japanese)) {
        Questions::current().refuse(this, {QString::fromStdString(*refusal), kCaption});
        return false;
    }
    // Counting runs the whole list through layout and uses up its row source, so the real run
    // opens the rows again.
    count_ = CountSheets(*chosenTemplate(), design(), plan(), List->openRows());
    // A run whose rows were all refused ends here too, with their messages under the refusal. An
    // empty list gives the bare sentence.
    if (count_.labels == 0) {
        Questions::current().refuse(
            this, {QStringLiteral("印刷できるラベルがありません。") + RowLines(count_.refused),
                   kCaption});
        return false;
    }
    if (count_.refused.empty()) {
        return true;
    }
    const Question question{
        QStringLiteral("印刷できない行が %1 行あります（ラベル %2 枚をスキップします）。")
                .arg(count_.refused.size())
                .arg(count_.labelsSkipped) +
            RowLines(count_.refused) +
            QStringLiteral("\n\n残りのラベル %1 枚を%2しますか？").arg(count_.labels).arg(what),
        kCaption, true};
    return Questions::current().confirm(this, question);
}

void LabelSheetDialog::print() {
    if (!confirmRun(QStringLiteral("印刷"))) {
        return;
    }
    // Copied so that the same geometry is used before and after the print dialog, whatever happens
    // to the choice meanwhile.
    const LabelTemplate sheet = *chosenTemplate();
    QPrinter printer(QPrinter::HighResolution);
    // With no name to set, the printer stays the one QPrinter picks by itself.
    if (!printerName().isEmpty()) {
        printer.setPrinterName(printerName());
    }
    // Done before the dialog so that it opens with the sheet's paper size already in place.
    PreparePrinterForSheet(printer, sheet);
    // A choosePrinter function, when set, answers in place of Qt's dialog. Either way the printer
    // object itself carries the choice back.
    const bool chosen = choosePrinter ? choosePrinter(printer) : [&] {
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!chosen) {
        return;
    }
    // The printer chosen there brings its own offset.
    if (const int index = PrinterCombo->findData(printer.printerName());
        index >= 0 && index != PrinterCombo->currentIndex()) {
        PrinterCombo->setCurrentIndex(index);
    }
    // Whatever paper the print dialog offered, the page is the sheet's, whole.
    PreparePrinterForSheet(printer, sheet);
    // The plan is read after the combo may have switched printers, so its offset is that of the
    // combo's current choice and not the one counted with before the dialog.
    const SheetPlan run = plan();
    SheetFill fill(sheet, design(), run, List->openRows());
    const int printed = PrintSheets(printer, fill, run.offsetX, run.offsetY);
    SummaryNote->setStyleSheet({});
    SummaryNote->setText(QStringLiteral("シート %1 枚（ラベル %2 枚）を印刷しました。")
                             .arg(printed)
                             .arg(count_.labels));
}

// Falls back step by step: the folder kept from an earlier save, then the list file's own folder,
// then the user's documents, then home. Each of the first three is used only if it still exists as
// a folder.
QString LabelSheetDialog::pdfFolder() const {
    if (const QString kept = choices().pdfFolder; !kept.isEmpty() && QFileInfo(kept).isDir()) {
        return kept;
    }
    if (!List->usesOfferedCode() && !List->listFile().isEmpty()) {
        const QString beside = QFileInfo(List->listFile()).absolutePath();
        if (QFileInfo(beside).isDir()) {
            return beside;
        }
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The list's name with the PDF's extension, or the sheet's part for a code sent alone.
QString LabelSheetDialog::suggestedPdfName() const {
    if (!List->usesOfferedCode() && !List->listFile().isEmpty()) {
        // Only the last extension is replaced, so stock.v2.csv suggests stock.v2.pdf.
        return QFileInfo(List->listFile()).completeBaseName() + QStringLiteral(".pdf");
    }
    // Needs a chosen template. savePdf() asks for the name only after confirmRun() has made sure
    // of one.
    return QString::fromStdString(chosenTemplate()->part) + QStringLiteral(".pdf");
}

void LabelSheetDialog::savePdf() {
    if (!confirmRun(QStringLiteral("保存"))) {
        return;
    }
    QFileDialog dialog(this, QStringLiteral("PDF に保存"));
    dialog.setObjectName(QStringLiteral("PdfSaveDialog"));
    ShowFileDetailsInJapanese(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("PDF 文書 (*.pdf)")});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(pdfFolder());
    dialog.selectFile(suggestedPdfName());
    FitFileDialogColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString typed = dialog.selectedFiles().constFirst();
    QString path = typed;
    // The default suffix is added by Qt only to a name without any suffix, so a name typed as
    // labels.txt arrives unchanged and becomes labels.txt.pdf here. The comparison ignores case,
    // which leaves labels.PDF alone.
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0) {
        path += QStringLiteral(".pdf");
    }
    if (path != typed && QFileInfo::exists(path)) {
        // The dialog asked about the name as typed, not about this one.
        const Question overwrite{QStringLiteral("%1 は既に存在します。置き換えますか？")
                                     .arg(QDir::toNativeSeparators(path)),
                                 QStringLiteral("PDF に保存"), false};
        if (!Questions::current().confirm(this, overwrite)) {
            return;
        }
    }
    SheetRunRequest request;
    request.sheet = *chosenTemplate();
    request.design = design();
    request.plan = plan();
    request.outputPath = path.toStdString();
    request.language = Language::Japanese;
    // The bad rows and the shortened lines were said before; what is new after the run is
    // a label that does not read back.
    std::set<std::size_t> said;
    // Keyed by the row's line in the list, so a row with several messages takes one entry and a
    // later message for that line is left out of notRead.
    for (const ProductRowError& row : count_.refused) {
        said.insert(row.line);
    }
    for (const ProductRowError& row : count_.warnings) {
        said.insert(row.line);
    }
    std::vector<QString> notRead;
    SheetRunResult result;
    try {
        result =
            RunSheets(request, List->openRows(), [&](std::size_t line, const std::string& message) {
                if (!said.contains(line)) {
                    notRead.push_back(QStringLiteral("%1 行目: %2")
                                          .arg(line)
                                          .arg(QString::fromStdString(message)));
                }
            });
    } catch (const FileWriteError& e) {
        // A failed write is raised again with the path and the reason in the user's language.
        // Other exceptions, such as a list that cannot be read on, pass through unchanged.
        throw PlatformError(FormatMessage("ファイル '%s' を保存できません",
                                          QDir::toNativeSeparators(path).toStdString()) +
                            "（" + e.reason() + "）");
    }
    LabelSheetChoices kept = choices();
    kept.pdfFolder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    // Reached only after the run has returned, so a cancelled or failed save leaves the remembered
    // folder as it was.
    stored_.pdfFolder = kept.pdfFolder;
    SummaryNote->setStyleSheet({});
    SummaryNote->setText(QStringLiteral("%1 に保存しました（シート %2 枚、ラベル %3 枚）。")
                             .arg(QDir::toNativeSeparators(path))
                             .arg(result.sheets)
                             .arg(result.labels));
    // The file is already saved at this point, so this message adds to the summary and takes
    // nothing back.
    if (result.labelsNotRead > 0) {
        QString lines;
        for (const QString& line : notRead) {
            lines += u'\n' + line;
        }
        Questions::current().refuse(
            this,
            {QStringLiteral("読み取れないラベルが %1 枚あります。").arg(result.labelsNotRead) +
                 lines,
             kCaption});
    }
}

}  // namespace zelba
