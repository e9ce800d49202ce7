#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QDialog>

#include "labels/label_design.h"
#include "labels/sheet_layout.h"
#include "options/symbol_options.h"
#include "sheets/template_catalogue.h"
#include "store/label_sheet_settings.h"
#include "store/option_store.h"
#include "windows/label_sheet_fill.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPrinter;
class QPushButton;

namespace zelba {

class LabelDesignPanel;
class LabelListPanel;
class LabelSheetPreview;
class LabelTemplateSearch;

// "ラベル印刷...": a product list printed on a label sheet. The sheet is found by maker,
// part or size; the list's file, encoding and columns are chosen with a preview of its
// rows; the label's text lines, the first label and the printer's offset are set; a
// preview shows each sheet as it prints. Print goes through Qt's print dialog at the
// sheet's paper size with no scaling, Save as PDF through the PDF zelba-cli sheet writes.
// The bad rows and the labels they skip are said before either. The choices persist, the
// offset per printer. The symbols take the main window's options of their kind.
class LabelSheetDialog : public QDialog {
    Q_OBJECT

  public:
    using StoreOpener = std::function<std::unique_ptr<OptionStore>()>;

    LabelSheetDialog(const TemplateCatalogue& catalogue, StoreOpener openStore,
                     const std::array<SymbolOptions, 4>& options, QWidget* parent = nullptr);
    ~LabelSheetDialog() override;

    // A JAN page's code (its symbol digits), offered as a one-row list and used at once.
    void offerCode(const QString& symbolDigits);

    // The choices as the dialog holds them, and the run they make.
    LabelSheetChoices choices() const;
    const LabelTemplate* chosenTemplate() const;
    LabelDesign design() const;
    SheetPlan plan() const;
    // The printer whose offset the edits show ("" for none).
    QString printerName() const;
    // The printers offered: the system's at the start (tests give their own). The one
    // chosen last, else the system's default, is chosen, with its offset.
    void offerPrinters(const QStringList& printers);

    void print();    // "印刷(&P)..."
    void savePdf();  // "PDF に保存(&S)..."
    void showSheet(int number);
    int sheetOnView() const { return sheetOnView_; }
    const SheetCount& count() const { return count_; }

    // The printer chosen in Qt's print dialog (false when cancelled); tests answer instead.
    std::function<bool(QPrinter&)> choosePrinter;

    LabelTemplateSearch* Search = nullptr;
    LabelListPanel* List = nullptr;
    LabelDesignPanel* Design = nullptr;
    QComboBox* PrinterCombo = nullptr;
    QDoubleSpinBox* OffsetXEdit = nullptr;
    QDoubleSpinBox* OffsetYEdit = nullptr;
    LabelSheetPreview* Preview = nullptr;
    QPushButton* PreviousSheetButton = nullptr;
    QPushButton* NextSheetButton = nullptr;
    QLabel* SheetNumberLabel = nullptr;
    QLabel* SummaryNote = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* SavePdfButton = nullptr;
    QPushButton* CloseButton = nullptr;

  protected:
    void done(int result) override;

  private:
    void build();
    QWidget* buildPlacement();
    void readStore();
    void writeStore();
    void choosePrinterOffset(const QString& printer);
    void refresh();
    // Whether the run may go on: nothing to print is refused, bad rows are asked about.
    bool confirmRun(const QString& what);
    QString pdfFolder() const;
    QString suggestedPdfName() const;

    const TemplateCatalogue& catalogue_;
    StoreOpener openStore_;
    std::array<SymbolOptions, 4> options_;
    LabelSheetChoices stored_;
    PrinterOffset offsetShown() const;
    // The printer the offset edits belong to, once one is chosen.
    std::optional<QString> offsetPrinter_;
    SheetCount count_;
    int sheetOnView_ = 1;
    bool refreshing_ = false;
};

// The label design of the dialog's choices: the first lineCount lines with their size,
// alignment and place, the price line and its form; the symbols with the options given, at
// the dialog's magnification when it sets one.
LabelDesign DesignOfChoices(const LabelSheetChoices& choices,
                            const std::array<SymbolOptions, 4>& options);

}  // namespace zelba
