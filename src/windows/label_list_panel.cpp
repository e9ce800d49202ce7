// The label-sheet dialog's product list: file, encoding, columns and a preview.
#include "windows/label_list_panel.h"
#include "windows/label_fault_colour.h"

#include <algorithm>
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/platform_error.h"
#include "windows/qt_translations.h"

namespace zelba {

namespace {

// The rows the preview shows: enough to see that the columns are the right ones.
constexpr std::size_t kPreviewRows = 100;
// Without a header the columns go by number; the list's own order shows up to this many.
constexpr std::size_t kLeastNumberedColumns = 1 + kMostTextColumns;

}  // namespace

// Signals are connected only after the controls are filled, since adding the first item to a combo
// box already changes its index and would start reload() on a half-built panel. The closing
// reload() then puts the panel in its state without a file.
LabelListPanel::LabelListPanel(QWidget* parent) : QWidget(parent) {
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromUtf8(name));
        return widget;
    };
    ListFileEdit = named(new QLineEdit, "ListFileEdit");
    ListFileEdit->setPlaceholderText(QStringLiteral("CSV・TSV・Excel（.xlsx）のファイル"));
    ListFileButton = named(new QPushButton(QStringLiteral("参照(&B)...")), "ListFileButton");
    EncodingCombo = named(new QComboBox, "EncodingCombo");
    // The position of each item is its meaning: listOptions() tests index 1 for UTF-8 and 2 for
    // Shift_JIS, and encodingChoice() hands out the index itself to be stored. New entries belong
    // at the end.
    EncodingCombo->addItems(
        {QStringLiteral("自動"), QStringLiteral("UTF-8"), QStringLiteral("Shift_JIS")});
    OneCodeCheck = named(new QCheckBox, "OneCodeCheck");
    OneCodeCheck->hide();
    CodeColumnCombo = named(new QComboBox, "CodeColumnCombo");
    for (std::size_t i = 0; i < TextColumnCombos.size(); ++i) {
        TextColumnCombos[i] = new QComboBox;
        TextColumnCombos[i]->setObjectName(QStringLiteral("TextColumnCombo%1").arg(i + 1));
    }
    CopiesColumnCombo = named(new QComboBox, "CopiesColumnCombo");
    ListPreview = named(new QTableWidget, "ListPreview");
    ListPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListPreview->verticalHeader()->hide();
    ListPreview->verticalHeader()->setDefaultSectionSize(20);
    ListPreview->horizontalHeader()->setStretchLastSection(true);
    ListPreview->setWordWrap(false);
    ListNote = named(new QLabel, "ListNote");
    ListNote->setWordWrap(true);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(ListFileEdit, 1);
    fileRow->addWidget(ListFileButton);
    fileRow->addWidget(new QLabel(QStringLiteral("文字コード:")));
    fileRow->addWidget(EncodingCombo);

    auto* columns = new QGridLayout;
    columns->addWidget(new QLabel(QStringLiteral("コード")), 0, 0);
    columns->addWidget(CodeColumnCombo, 1, 0);
    for (std::size_t i = 0; i < TextColumnCombos.size(); ++i) {
        columns->addWidget(new QLabel(QStringLiteral("%1行目").arg(i + 1)), 0, int(i) + 1);
        columns->addWidget(TextColumnCombos[i], 1, int(i) + 1);
    }
    columns->addWidget(new QLabel(QStringLiteral("枚数")), 0, int(TextColumnCombos.size()) + 1);
    columns->addWidget(CopiesColumnCombo, 1, int(TextColumnCombos.size()) + 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fileRow);
    layout->addWidget(OneCodeCheck);
    layout->addLayout(columns);
    layout->addWidget(ListPreview, 1);
    layout->addWidget(ListNote);

    connect(ListFileButton, &QPushButton::clicked, this, [this] { chooseFile(); });
    connect(ListFileEdit, &QLineEdit::editingFinished, this, [this] { reload(); });
    connect(EncodingCombo, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    connect(OneCodeCheck, &QCheckBox::toggled, this, [this] { reload(); });
    // The text combos are listed by index here while the loops above go by the array's size, so a
    // change of kMostTextColumns has to be carried over to this list.
    for (QComboBox* combo : {CodeColumnCombo, TextColumnCombos[0], TextColumnCombos[1],
                             TextColumnCombos[2], TextColumnCombos[3], CopiesColumnCombo}) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { mappingChanged(); });
    }
    fillColumnChoices({}, 0);
    reload();
}

void LabelListPanel::chooseFile() {
    QFileDialog dialog(this, QStringLiteral("商品リストを開く"));
    dialog.setObjectName(QStringLiteral("ListOpenDialog"));
    ShowFileDetailsInJapanese(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("商品リスト (*.csv *.tsv *.txt *.xlsx)"),
                           QStringLiteral("すべてのファイル (*)")});
    if (!listFile().isEmpty()) {
        dialog.selectFile(listFile());
    }
    FitFileDialogColumns(dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        setListFile(dialog.selectedFiles().constFirst());
    }
}

// Setting the text from code does not emit editingFinished, so the reload has to be asked for
// here.
void LabelListPanel::setListFile(const QString& path) {
    ListFileEdit->setText(path);
    reload();
}

QString LabelListPanel::listFile() const {
    return ListFileEdit->text().trimmed();
}

// A stored number outside the combo's items is brought to the nearest one: 7 becomes 2, -1 becomes
// 0. The reload follows from the index change, so choosing the index already shown reads nothing
// again.
void LabelListPanel::setEncodingChoice(int choice) {
    EncodingCombo->setCurrentIndex(std::clamp(choice, 0, EncodingCombo->count() - 1));
}

int LabelListPanel::encodingChoice() const {
    return EncodingCombo->currentIndex();
}

void LabelListPanel::setColumns(const QString& columns) {
    mapping_ = {};
    if (!columns.trimmed().isEmpty()) {
        try {
            mapping_ = ParseColumnMapping(columns.toStdString(), Language::Japanese);
        } catch (const PlatformError&) {
            // A mapping the store holds that no longer reads is the list's own order.
        }
    }
    reload();
}

QString LabelListPanel::columns() const {
    return ColumnMappingText(mapping_);
}

void LabelListPanel::offerCode(const QString& symbolDigits) {
    ProductRow row;
    row.line = 1;
    row.code = symbolDigits.toStdString();
    // The row has to be in place before the box is ticked: ticking emits toggled, whose reload()
    // already reads offered_.
    offered_ = row;
    OneCodeCheck->setText(
        QStringLiteral("表示中のコード %1 を 1 行のリストとして使う(&U)").arg(symbolDigits));
    OneCodeCheck->show();
    OneCodeCheck->setChecked(true);
    // If the box was still ticked from an earlier offer, setChecked() emits nothing, and this call
    // is what shows the new code.
    reload();
}

bool LabelListPanel::usesOfferedCode() const {
    return offered_ && OneCodeCheck->isChecked();
}

ProductListOptions LabelListPanel::listOptions() const {
    ProductListOptions options;
    if (encodingChoice() == 1) {
        options.encoding = ListEncoding::Utf8;
    } else if (encodingChoice() == 2) {
        options.encoding = ListEncoding::Cp932;
    }
    options.columns = mapping_;
    options.language = Language::Japanese;
    return options;
}

// This tells only that a source is named: a path to a missing or empty file still counts, and the
// failure or the lack of rows shows up when the rows are read.
bool LabelListPanel::hasRows() const {
    return usesOfferedCode() || !listFile().isEmpty();
}

// Each call gives a source that begins at the first row, so a run can be counted and then read
// again for one sheet.
LabelRowSource LabelListPanel::openRows() const {
    if (usesOfferedCode()) {
        // The flag is shared because std::function copies its callable and calls it as const:
        // copies of the source then agree on whether the row was given. The first call hands out
        // the row, the second returns false.
        auto given = std::make_shared<bool>(false);
        return [row = *offered_, given](ProductList::Entry& next) {
            if (*given) {
                return false;
            }
            *given = true;
            next = row;
            return true;
        };
    }
    auto list = std::make_shared<ProductList>(listFile().toStdString(), listOptions());
    return [list](ProductList::Entry& next) { return list->Next(next); };
}

ListCount LabelListPanel::countRows() const {
    ListCount count;
    const LabelRowSource rows = openRows();
    ProductList::Entry entry;
    while (rows(entry)) {
        if (auto* bad = std::get_if<ProductRowError>(&entry)) {
            // The copies are read before the row is moved away. A bad row counts as at least one
            // label, so bad rows with copies 0 and 5 add 1 + 5 = 6 skipped labels, and neither is
            // added to rows.
            count.labelsSkipped += std::size_t(std::max(1, bad->copies));
            count.bad.push_back(std::move(*bad));
        } else {
            ++count.rows;
        }
    }
    return count;
}

// Each return path emits rowsChanged, the failed one too, so that listeners recount whatever the
// outcome.
void LabelListPanel::reload() {
    const bool fromFile = !usesOfferedCode();
    for (QWidget* control :
         {static_cast<QWidget*>(ListFileEdit), static_cast<QWidget*>(ListFileButton),
          static_cast<QWidget*>(EncodingCombo)}) {
        control->setEnabled(fromFile);
    }
    zelba::ListPreview preview;
    if (!fromFile) {
        preview.entries.push_back(*offered_);
        fillColumnChoices({}, 0);
        showPreview(preview);
        ListNote->setText(QStringLiteral("1 行（%1）").arg(QString::fromStdString(offered_->code)));
        emit rowsChanged();
        return;
    }
    if (listFile().isEmpty()) {
        fillColumnChoices({}, 0);
        showPreview(preview);
        ListNote->setStyleSheet({});
        ListNote->setText(QStringLiteral("商品リストのファイルを選んでください。"));
        emit rowsChanged();
        return;
    }
    ListCount count;
    try {
        ProductListOptions options = listOptions();
        try {
            preview = PreviewProductList(listFile().toStdString(), options, kPreviewRows);
        } catch (const PlatformError&) {
            // Without a mapping there is nothing to fall back from, and the error goes on to the
            // outer handler, as does one raised by the second attempt below.
            if (!mapping_.code) {
                throw;
            }
            // The mapping names columns this list lacks: its own order instead.
            mapping_ = {};
            // The member is cleared and not just the local options, since countRows() builds its
            // own options from mapping_ and would otherwise ask for the same columns again.
            options.columns = mapping_;
            preview = PreviewProductList(listFile().toStdString(), options, kPreviewRows);
        }
        // The preview stops at kPreviewRows while the count reads to the end, so an error further
        // down is found here and sends the whole list to the fault path.
        count = countRows();
    } catch (const PlatformError& e) {
        fillColumnChoices({}, 0);
        showPreview({});
        showFault(QString::fromUtf8(e.what()));
        emit rowsChanged();
        return;
    }
    // Without a header the widest good row in the preview sets the number of columns, counting one
    // for the code: six texts give 7, while rows of two texts stay at the least number. Rows in
    // error are passed over.
    std::size_t columns = kLeastNumberedColumns;
    for (const ProductList::Entry& entry : preview.entries) {
        if (const auto* row = std::get_if<ProductRow>(&entry)) {
            columns = std::max(columns, 1 + row->texts.size());
        }
    }
    fillColumnChoices(preview.header, preview.header.empty() ? columns : preview.header.size());
    showPreview(preview);
    QString note = QStringLiteral("%1 行").arg(count.rows);
    if (preview.encoding) {
        note += QStringLiteral("（%1）").arg(*preview.encoding == ListEncoding::Cp932
                                                 ? QStringLiteral("Shift_JIS")
                                                 : QStringLiteral("UTF-8"));
    }
    if (!count.bad.empty()) {
        note += QStringLiteral("、不正な行 %1 行（ラベル %2 枚をスキップします）")
                    .arg(count.bad.size())
                    .arg(count.labelsSkipped);
    }
    ListNote->setStyleSheet(count.bad.empty() ? QString() : LabelFaultStyle());
    ListNote->setText(note);
    emit rowsChanged();
}

void LabelListPanel::showFault(const QString& message) {
    ListNote->setStyleSheet(LabelFaultStyle());
    ListNote->setText(message);
}

}  // namespace zelba
