// The list panel's columns: the mapping's choices and the preview of the rows as mapped.
#include <algorithm>

#include <QComboBox>
#include <QSignalBlocker>
#include <QTableWidget>

#include "windows/label_fault_colour.h"
#include "windows/label_list_panel.h"

namespace zelba {

namespace {

// A choice names its column by number or by header name; number 0 means that the name counts.
QString ChoiceText(const ColumnChoice& choice) {
    return choice.number != 0 ? QString::number(choice.number)
                              : QString::fromStdString(choice.name);
}

// Leaves out the editable flag, so the preview's cells can be selected but not typed in. The table
// owns the item once setItem has taken it.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

// Without a code column the result is empty, whatever else the mapping holds. Otherwise the parts
// come in a fixed order with the texts in theirs, as in "code=JAN,text=Name,copies=5".
QString ColumnMappingText(const ColumnMapping& mapping) {
    if (!mapping.code) {
        return {};
    }
    QStringList items{QStringLiteral("code=") + ChoiceText(*mapping.code)};
    for (const ColumnChoice& text : mapping.texts) {
        items << QStringLiteral("text=") + ChoiceText(text);
    }
    if (mapping.copies) {
        items << QStringLiteral("copies=") + ChoiceText(*mapping.copies);
    }
    return items.join(u',');
}

// Refills the combos for a list's columns and selects what mapping_ holds, so mapping_ must be up
// to date before the call. The header may be shorter than the column count, or empty; columns
// without a name are shown by number.
void LabelListPanel::fillColumnChoices(const std::vector<std::string>& header,
                                       std::size_t columns) {
    header_ = header;
    columnCount_ = columns;
    // Makes mappingChanged return at once; otherwise a half-filled combo could overwrite mapping_
    // and start a reload.
    filling_ = true;
    const auto fill = [&](QComboBox* combo, const QString& none) {
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItem(none, 0);
        for (std::size_t c = 0; c < columns; ++c) {
            const QString name = c < header.size() ? QString::fromStdString(header[c])
                                                   : QStringLiteral("列 %1").arg(c + 1);
            // The item's data is the column number counted from 1, leaving 0 for "none"; choiceOf
            // and selectChoice depend on this.
            combo->addItem(name, int(c) + 1);
        }
    };
    fill(CodeColumnCombo, QStringLiteral("自動（1 列目）"));
    for (QComboBox* combo : TextColumnCombos) {
        fill(combo, QStringLiteral("（なし）"));
    }
    fill(CopiesColumnCombo, QStringLiteral("（なし）"));
    // Selecting searches the items, so it comes after filling.
    selectChoice(CodeColumnCombo, mapping_.code);
    for (std::size_t i = 0; i < TextColumnCombos.size(); ++i) {
        selectChoice(TextColumnCombos[i],
                     i < mapping_.texts.size() ? std::optional(mapping_.texts[i]) : std::nullopt);
    }
    selectChoice(CopiesColumnCombo, mapping_.copies);
    // Texts and copies can be chosen only beside a chosen code column, since mappingChanged drops
    // them without one.
    const bool mapped = mapping_.code.has_value() && !usesOfferedCode();
    CodeColumnCombo->setEnabled(!usesOfferedCode() && columns > 0);
    for (QComboBox* combo : TextColumnCombos) {
        combo->setEnabled(mapped);
    }
    CopiesColumnCombo->setEnabled(mapped);
    filling_ = false;
}

// Looks a numbered choice up by item data and a named one by its text. A column this list lacks
// gives -1, which becomes the first item, "none"; mapping_ itself is left unchanged.
void LabelListPanel::selectChoice(QComboBox* combo, const std::optional<ColumnChoice>& choice) {
    const QSignalBlocker quiet(combo);
    int index = 0;
    if (choice && choice->number != 0) {
        index = combo->findData(int(choice->number));
    } else if (choice) {
        index = combo->findText(QString::fromStdString(choice->name));
    }
    combo->setCurrentIndex(std::max(index, 0));
}

// Prefers the header's name and falls back on the number: with three header names, column 2 is
// returned by name and column 5 as number 5.
std::optional<ColumnChoice> LabelListPanel::choiceOf(const QComboBox* combo) const {
    const int number = combo->currentData().toInt();
    if (number <= 0) {
        return std::nullopt;
    }
    ColumnChoice choice;
    if (std::size_t(number) <= header_.size()) {
        choice.name = header_[std::size_t(number) - 1];
    } else {
        choice.number = std::size_t(number);
    }
    return choice;
}

// Rebuilds the mapping from the combos and reloads the list. Text combos left at "none" are
// skipped, so a gap closes: a text chosen after an empty combo moves up one place.
void LabelListPanel::mappingChanged() {
    if (filling_) {
        return;
    }
    ColumnMapping mapping;
    mapping.code = choiceOf(CodeColumnCombo);
    if (mapping.code) {
        for (QComboBox* combo : TextColumnCombos) {
            if (const auto text = choiceOf(combo)) {
                mapping.texts.push_back(*text);
            }
        }
        mapping.copies = choiceOf(CopiesColumnCombo);
    }
    mapping_ = mapping;
    reload();
}

// Goes through the entries twice: first for the largest number of texts in a good row, which fixes
// the columns, then to fill the cells. The parameter's type is qualified because the table member
// has the same name.
void LabelListPanel::showPreview(const zelba::ListPreview& preview) {
    std::size_t texts = 0;
    for (const ProductList::Entry& entry : preview.entries) {
        if (const auto* row = std::get_if<ProductRow>(&entry)) {
            texts = std::max(texts, row->texts.size());
        }
    }
    QStringList captions{QStringLiteral("行"), QStringLiteral("コード")};
    for (std::size_t i = 0; i < texts; ++i) {
        captions << QStringLiteral("%1行目").arg(i + 1);
    }
    captions << QStringLiteral("枚数") << QStringLiteral("エラー");
    ListPreview->clear();
    // The columns must exist before their captions are set, as the table ignores labels beyond its
    // column count.
    ListPreview->setColumnCount(int(captions.size()));
    ListPreview->setHorizontalHeaderLabels(captions);
    ListPreview->setRowCount(int(preview.entries.size()));
    // Counted from the end because the number of texts varies: with two texts there are six
    // columns, copies at 4 and the error at 5.
    const int copiesColumn = int(captions.size()) - 2, errorColumn = int(captions.size()) - 1;
    for (int r = 0; r < int(preview.entries.size()); ++r) {
        const ProductList::Entry& entry = preview.entries[std::size_t(r)];
        if (const auto* row = std::get_if<ProductRow>(&entry)) {
            ListPreview->setItem(r, 0, Cell(QString::number(row->line)));
            ListPreview->setItem(r, 1, Cell(QString::fromStdString(row->code)));
            for (std::size_t i = 0; i < row->texts.size(); ++i) {
                ListPreview->setItem(r, 2 + int(i), Cell(QString::fromStdString(row->texts[i])));
            }
            ListPreview->setItem(r, copiesColumn, Cell(QString::number(row->copies)));
            continue;
        }
        // An entry that is not a row must be an error; std::get throws for anything else.
        const auto& bad = std::get<ProductRowError>(entry);
        ListPreview->setItem(r, 0, Cell(QString::number(bad.line)));
        ListPreview->setItem(r, errorColumn, Cell(QString::fromStdString(bad.message)));
        for (int c = 0; c < ListPreview->columnCount(); ++c) {
            // Cells not set above have no item, and the colour needs one to be applied to.
            if (ListPreview->item(r, c) == nullptr) {
                ListPreview->setItem(r, c, Cell({}));
            }
            ListPreview->item(r, c)->setForeground(QColor(kLabelFaultRgb));
        }
    }
    ListPreview->resizeColumnsToContents();
}

}  // namespace zelba
