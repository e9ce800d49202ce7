// The label-sheet dialog: its controls, its choices in the store, and the preview.
#include "windows/label_sheet_dialog.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/platform_error.h"
#include "labels/text_face_check.h"
#include "widgets/error_guard.h"
#include "windows/label_design_panel.h"
#include "windows/label_fault_colour.h"
#include "windows/label_list_panel.h"
#include "windows/label_sheet_preview.h"
#include "windows/label_template_search.h"

namespace zelba {

namespace {

// An offset edit's range in millimetres: what the store keeps.
constexpr double kMostOffset = kLargestPrinterOffset / 1000.0;
// How many bad rows the summary names before it only counts them.
constexpr std::size_t kRowsNamed = 3;

QGroupBox* Group(const char* caption, QWidget* content) {
    auto* group = new QGroupBox(QString::fromUtf8(caption));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

QDoubleSpinBox* OffsetEdit(const char* name) {
    auto* edit = new QDoubleSpinBox;
    edit->setObjectName(QString::fromUtf8(name));
    edit->setRange(-kMostOffset, kMostOffset);
    edit->setDecimals(1);
    edit->setSingleStep(0.1);
    edit->setSuffix(QStringLiteral(" mm"));
    return edit;
}

}  // namespace

LabelDesign DesignOfChoices(const LabelSheetChoices& choices,
                            const std::array<SymbolOptions, 4>& options) {
    LabelDesign design;
    design.options = options;
    // A rate of 0 means none was set for the labels, and the pages' options go through unchanged.
    if (choices.rate > 0) {
        // A magnification for the labels replaces the pages' and their GS1 sizes: the
        // label's room is what sizes the symbol here.
        for (SymbolOptions& kind : design.options) {
            kind.CopyRate = choices.rate;
            kind.Gs1Module = 0;
        }
    }
    // Keeps a stored line count of any size from running the index past kLabelLineChoices lines.
    const int lines = std::clamp(choices.lineCount, 0, kLabelLineChoices);
    for (int i = 0; i < lines; ++i) {
        const LabelLineChoice& line = choices.lines[std::size_t(i)];
        LabelTextLine text;
        text.points = line.tenthsOfPoint / 10.0;
        // Only 0 and 2 are told apart; any other number, 1 included, is centred.
        text.alignment = line.alignment == 0   ? TextAlignment::Left
                         : line.alignment == 2 ? TextAlignment::Right
                                               : TextAlignment::Centre;
        text.place = line.above ? TextPlace::Above : TextPlace::Below;
        // priceLine counts from 1, so 2 marks lines[1], and 0 marks no line.
        text.price = choices.priceLine == i + 1;
        design.lines.push_back(text);
    }
    design.priceForm = choices.priceForm == 1   ? PriceForm::YenSign
                       : choices.priceForm == 2 ? PriceForm::YenSuffix
                                                : PriceForm::AsWritten;
    return design;
}

// The order matters: readStore() fills controls that build() creates, and it holds back the
// recounts its own changes would start, so the one refresh() at the end does the first full count.
LabelSheetDialog::LabelSheetDialog(const TemplateCatalogue& catalogue, StoreOpener openStore,
                                   const std::array<SymbolOptions, 4>& options, QWidget* parent)
    : QDialog(parent), catalogue_(catalogue), openStore_(std::move(openStore)), options_(options) {
    setObjectName(QStringLiteral("LabelSheetDialog"));
    setWindowTitle(QStringLiteral("ラベル印刷"));
    build();
    Guarded(this, [this] { readStore(); });
    refresh();
}

LabelSheetDialog::~LabelSheetDialog() = default;

void LabelSheetDialog::build() {
    Search = new LabelTemplateSearch(catalogue_);
    List = new LabelListPanel;
    Design = new LabelDesignPanel;
    Preview = new LabelSheetPreview;

    PreviousSheetButton = new QPushButton(QStringLiteral("◀ 前のシート"));
    PreviousSheetButton->setObjectName(QStringLiteral("PreviousSheetButton"));
    NextSheetButton = new QPushButton(QStringLiteral("次のシート ▶"));
    NextSheetButton->setObjectName(QStringLiteral("NextSheetButton"));
    SheetNumberLabel = new QLabel;
    SheetNumberLabel->setObjectName(QStringLiteral("SheetNumberLabel"));
    SheetNumberLabel->setAlignment(Qt::AlignCenter);
    auto* paging = new QHBoxLayout;
    paging->addWidget(PreviousSheetButton);
    paging->addWidget(SheetNumberLabel, 1);
    paging->addWidget(NextSheetButton);
    auto* previewBox = new QWidget;
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(Preview, 1);
    previewLayout->addLayout(paging);

    SummaryNote = new QLabel;
    SummaryNote->setObjectName(QStringLiteral("SummaryNote"));
    SummaryNote->setWordWrap(true);
    PrintButton = new QPushButton(QStringLiteral("印刷(&P)..."));
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    SavePdfButton = new QPushButton(QStringLiteral("PDF に保存(&S)..."));
    SavePdfButton->setObjectName(QStringLiteral("SavePdfButton"));
    CloseButton = new QPushButton(QStringLiteral("閉じる"));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SummaryNote, 1);
    buttons->addWidget(PrintButton);
    buttons->addWidget(SavePdfButton);
    buttons->addWidget(CloseButton);

    auto* left = new QVBoxLayout;
    left->addWidget(Group("ラベル用紙", Search), 2);
    left->addWidget(Group("商品リスト", List), 3);
    auto* middle = new QVBoxLayout;
    middle->addWidget(Group("ラベルのデザイン", Design));
    // buildPlacement() also creates the printer combo and the offset edits, so it has to run
    // before the connections below use them.
    middle->addWidget(Group("プリンター", buildPlacement()));
    middle->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(middle, 2);
    columns->addWidget(Group("プレビュー", previewBox), 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(1180, 720);
    // Enter in an edit takes what was typed (a list's path, a filter); it presses no button.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // The buttons inside the panels are reached as well, but only because the layouts are
        // already installed: a widget becomes a descendant of the dialog when its layout is.
        button->setAutoDefault(false);
    }

    const auto guarded = [this](auto handler) {
        return [this, handler] { Guarded(this, [&] { handler(); }); };
    };
    connect(Search, &LabelTemplateSearch::chosenChanged, this, guarded([this] { refresh(); }));
    connect(List, &LabelListPanel::rowsChanged, this, guarded([this] { refresh(); }));
    connect(Design, &LabelDesignPanel::designChanged, this, guarded([this] { refresh(); }));
    // An offset moves the print but changes no label or count, so only the sheet on view is drawn
    // again.
    for (QDoubleSpinBox* edit : {OffsetXEdit, OffsetYEdit}) {
        connect(edit, &QDoubleSpinBox::valueChanged, this,
                guarded([this] { showSheet(sheetOnView_); }));
    }
    connect(PrinterCombo, &QComboBox::currentIndexChanged, this, guarded([this] {
                if (!refreshing_) {
                    choosePrinterOffset(printerName());
                }
            }));
    connect(PreviousSheetButton, &QPushButton::clicked, this,
            guarded([this] { showSheet(sheetOnView_ - 1); }));
    connect(NextSheetButton, &QPushButton::clicked, this,
            guarded([this] { showSheet(sheetOnView_ + 1); }));
    connect(PrintButton, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(SavePdfButton, &QPushButton::clicked, this, guarded([this] { savePdf(); }));
    // accept() goes through done(), as do Escape and the window's close button, so each of these
    // ways out stores the choices there.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

// The printer whose offset is kept, and the offset: how far its feed puts the print off.
QWidget* LabelSheetDialog::buildPlacement() {
    PrinterCombo = new QComboBox;
    PrinterCombo->setObjectName(QStringLiteral("PrinterCombo"));
    OffsetXEdit = OffsetEdit("OffsetXEdit");
    OffsetYEdit = OffsetEdit("OffsetYEdit");
    auto* offset = new QHBoxLayout;
    offset->addWidget(new QLabel(QStringLiteral("右へ")));
    offset->addWidget(OffsetXEdit);
    offset->addWidget(new QLabel(QStringLiteral("下へ")));
    offset->addWidget(OffsetYEdit);
    offset->addStretch();
    auto* box = new QWidget;
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("プリンター:"), PrinterCombo);
    form->addRow(QStringLiteral("印刷位置の補正:"), offset);
    return box;
}

// The panel emits rowsChanged in answer, and that runs refresh(); nothing more is needed here.
void LabelSheetDialog::offerCode(const QString& symbolDigits) {
    List->offerCode(symbolDigits);
}

// The item's data and not its text: the entry shown when there are no printers carries an empty
// name.
QString LabelSheetDialog::printerName() const {
    return PrinterCombo->currentData().toString();
}

const LabelTemplate* LabelSheetDialog::chosenTemplate() const {
    return Search->chosen();
}

// Starts from what was stored, so a field no control here sets keeps its value, and with no sheet
// chosen the stored template id survives.
LabelSheetChoices LabelSheetDialog::choices() const {
    LabelSheetChoices c = stored_;
    if (const LabelTemplate* sheet = chosenTemplate()) {
        c.templateId = QString::fromStdString(TemplateId(*sheet));
    }
    c.filter = Search->filter();
    c.listFile = List->listFile();
    c.encoding = List->encodingChoice();
    c.columns = List->columns();
    Design->takeChoices(c);
    c.printer = printerName();
    return c;
}

LabelDesign LabelSheetDialog::design() const {
    return DesignOfChoices(choices(), options_);
}

// The offsets come from the edits and not from the choices, since they are kept for each printer
// separately. Both are in millimetres.
SheetPlan LabelSheetDialog::plan() const {
    const LabelSheetChoices c = choices();
    SheetPlan plan;
    plan.start = c.start;
    plan.order = c.down ? LabelOrder::Down : LabelOrder::Across;
    plan.copies = c.copies;
    plan.offsetX = OffsetXEdit->value();
    plan.offsetY = OffsetYEdit->value();
    return plan;
}

// The setters below can emit change signals; refreshing_ makes refresh() return at once until all
// of them have run. The store is closed before the printers are offered, because
// choosePrinterOffset() opens it for itself.
void LabelSheetDialog::readStore() {
    const auto store = openStore_();
    stored_ = ReadLabelSheetChoices(*store);
    store->Close();
    refreshing_ = true;
    Search->setFilter(stored_.filter);
    if (!stored_.templateId.isEmpty() && !Search->choose(stored_.templateId)) {
        // The sheet chosen last is found by its id even when the filter would hide it.
        Search->setFilter(stored_.templateId);
        Search->choose(stored_.templateId);
    }
    // Encoding and columns go in before the file: until it has a path the panel has nothing to
    // read, so the file is then opened with both already set.
    List->setEncodingChoice(stored_.encoding);
    List->setColumns(stored_.columns);
    List->setListFile(stored_.listFile);
    Design->showChoices(stored_);
    refreshing_ = false;
    offerPrinters(QPrinterInfo::availablePrinterNames());
}

void LabelSheetDialog::offerPrinters(const QStringList& printers) {
    {
        // Clearing, adding and selecting can each emit currentIndexChanged, and the handler would
        // fetch offsets for printers nobody picked. The single choosePrinterOffset() call below
        // stands in for all of them.
        const QSignalBlocker quiet(PrinterCombo);
        PrinterCombo->clear();
        if (printers.isEmpty()) {
            PrinterCombo->addItem(QStringLiteral("（プリンターなし）"), QStringLiteral(""));
        }
        for (const QString& printer : printers) {
            PrinterCombo->addItem(printer, printer);
        }
        int chosen = PrinterCombo->findData(stored_.printer);
        if (chosen < 0) {
            // Falls back from the stored printer to the system's default and then to the first
            // item: findData() gives -1 for a name not listed, and max() turns that into 0.
            chosen = std::max(0, PrinterCombo->findData(QPrinterInfo::defaultPrinterName()));
        }
        PrinterCombo->setCurrentIndex(chosen);
    }
    choosePrinterOffset(printerName());
}

PrinterOffset LabelSheetDialog::offsetShown() const {
    // Rounded and not cut, as a product in floating point can land just beside a whole number:
    // -1.2 mm gives -1200.
    return {int(std::lround(OffsetXEdit->value() * 1000)),
            int(std::lround(OffsetYEdit->value() * 1000))};
}

// The offset edits show the kept offset of the printer; the offset they showed is kept for
// the printer they belonged to.
void LabelSheetDialog::choosePrinterOffset(const QString& printer) {
    // offsetPrinter_ is empty until the first call, and an empty optional equals no name, not even
    // an empty one, so the first printer is always loaded. After that, naming the same printer
    // again leaves offsets just typed as they are.
    if (offsetPrinter_ == printer) {
        return;
    }
    const auto store = openStore_();
    // The old printer's offset is written while the edits still show it; once they are set below
    // it would be gone.
    if (offsetPrinter_) {
        WritePrinterOffset(*store, *offsetPrinter_, offsetShown());
    }
    const PrinterOffset offset = ReadPrinterOffset(*store, printer);
    store->Close();
    offsetPrinter_ = printer;
    // With the edits quiet, setting the two values draws nothing in between, and the sheet is
    // drawn once with both.
    const QSignalBlocker quietX(OffsetXEdit), quietY(OffsetYEdit);
    OffsetXEdit->setValue(offset.x / 1000.0);
    OffsetYEdit->setValue(offset.y / 1000.0);
    showSheet(sheetOnView_);
}

void LabelSheetDialog::writeStore() {
    const auto store = openStore_();
    LabelSheetChoices c = choices();
    WriteLabelSheetChoices(*store, c);
    if (offsetPrinter_) {
        WritePrinterOffset(*store, *offsetPrinter_, offsetShown());
    }
    store->Close();
    stored_ = c;
}

void LabelSheetDialog::done(int result) {
    // The controls are read before the dialog closes, whatever the result: choices are kept on
    // closing without a print too.
    Guarded(this, [this] { writeStore(); });
    QDialog::done(result);
}

// The run counted anew: the summary below, the sheets to page through, the first shown.
void LabelSheetDialog::refresh() {
    if (refreshing_) {
        return;
    }
    const LabelTemplate* sheet = chosenTemplate();
    Design->setLabelsOnSheet(sheet != nullptr ? sheet->LabelCount() : 1);
    // Emptied before the tests below, so with no sheet, no list or a PlatformError from
    // CountSheets() the count stays empty, both output buttons are disabled and showSheet() passes
    // no labels to the preview.
    count_ = {};
    QString summary;
    if (sheet == nullptr) {
        summary = QStringLiteral("ラベル用紙を選んでください。");
    } else if (!List->hasRows()) {
        summary = QStringLiteral("商品リストを選んでください。");
    } else {
        try {
            count_ = CountSheets(*sheet, design(), plan(), List->openRows());
            summary = QStringLiteral("%1（%2 面）: シート %3 枚、ラベル %4 枚")
                          .arg(QString::fromStdString(TemplateId(*sheet)))
                          .arg(sheet->LabelCount())
                          .arg(count_.sheets)
                          .arg(count_.labels);
        } catch (const PlatformError& e) {
            summary = QString::fromUtf8(e.what());
        }
    }
    // Refused rows do not stop the run. With five of them the summary says 5 and then names the
    // first three by line.
    if (!count_.refused.empty()) {
        summary += QStringLiteral("\n印刷できない行 %1 行（ラベル %2 枚をスキップします）")
                       .arg(count_.refused.size())
                       .arg(count_.labelsSkipped);
        for (std::size_t i = 0; i < count_.refused.size() && i < kRowsNamed; ++i) {
            summary += QStringLiteral("\n%1 行目: %2")
                           .arg(count_.refused[i].line)
                           .arg(QString::fromStdString(count_.refused[i].message));
        }
    }
    // Shrunk or cut texts are still part of the run, so they are mentioned without the fault
    // style, and only the first is spelt out.
    if (!count_.warnings.empty()) {
        summary += QStringLiteral("\n文字を縮めた・切り詰めた行 %1 行（%2 行目: %3）")
                       .arg(count_.warnings.size())
                       .arg(count_.warnings.front().line)
                       .arg(QString::fromStdString(count_.warnings.front().message));
    }
    // The preview would show the labels without their lines: the note says why, as Print
    // and Save as PDF will.
    const std::optional<std::string> faceRefusal =
        sheet != nullptr && List->hasRows() ? TextFaceRefusal(design(), Language::Japanese)
                                            : std::nullopt;
    if (faceRefusal) {
        summary += u'\n' + QString::fromStdString(*faceRefusal);
    }
    // A run with nothing to print also takes the fault style, so the requests to choose a sheet or
    // a list stand out as well.
    SummaryNote->setStyleSheet(count_.refused.empty() && count_.labels > 0 && !faceRefusal
                                   ? QString()
                                   : LabelFaultStyle());
    SummaryNote->setText(summary);
    // Only the number of labels decides: refused rows or a refused text face leave both buttons
    // enabled as long as a label remains.
    PrintButton->setEnabled(count_.labels > 0);
    SavePdfButton->setEnabled(count_.labels > 0);
    // After a new count the old number may name another sheet or none, so paging begins again.
    showSheet(1);
}

void LabelSheetDialog::showSheet(int number) {
    const LabelTemplate* sheet = chosenTemplate();
    // Lets callers pass one less or one more than the sheet on view unchecked: 4 of 3 sheets gives
    // 3, 0 gives 1, and with no sheets at all the number is 1.
    sheetOnView_ = std::clamp(number, 1, std::max(1, count_.sheets));
    std::optional<FilledSheet> labels;
    if (sheet != nullptr && count_.labels > 0) {
        // A row source only runs forward, so each page turn opens the list again from its first
        // row, with the design and plan built anew from the controls.
        labels = SheetOfRun(*sheet, design(), plan(), List->openRows(), sheetOnView_);
    }
    Preview->showSheet(sheet != nullptr ? std::optional(*sheet) : std::nullopt, std::move(labels),
                       OffsetXEdit->value(), OffsetYEdit->value());
    SheetNumberLabel->setText(
        count_.sheets > 0 ? QStringLiteral("%1 / %2 枚目").arg(sheetOnView_).arg(count_.sheets)
                          : QString());
    PreviousSheetButton->setEnabled(sheetOnView_ > 1);
    NextSheetButton->setEnabled(sheetOnView_ < count_.sheets);
}

}  // namespace zelba
