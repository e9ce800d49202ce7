#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "lists/product_list.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zelba {

// The rows of a run one at a time, each a row or the error that keeps it from printing;
// false at the end. Raises a PlatformError when the list cannot be read on.
using LabelRowSource = std::function<bool(ProductList::Entry& next)>;

// What a list gives in all, counted over every row: the rows, the bad rows with their
// lines and messages, and the labels those would have filled.
struct ListCount {
    std::size_t rows = 0;
    std::vector<ProductRowError> bad;
    std::size_t labelsSkipped = 0;
};

// The label-sheet dialog's product list: the file and its encoding (自動, UTF-8, Shift_JIS),
// the columns mapped to the code, up to four text lines and the copies count, and a
// preview of the first rows as mapped, bad rows with their messages. A code sent from a
// JAN page can stand for the list as one row.
class LabelListPanel : public QWidget {
    Q_OBJECT

  public:
    explicit LabelListPanel(QWidget* parent = nullptr);

    // The list's file; the preview and the column choices follow it.
    void setListFile(const QString& path);
    QString listFile() const;
    // 0 told by the bytes, 1 UTF-8, 2 Shift_JIS, as the store keeps it.
    void setEncodingChoice(int choice);
    int encodingChoice() const;
    // The mapping as zelba-cli's --columns writes it ("code=JAN,text=商品名"), "" for the
    // list's own order. A mapping naming columns the list lacks is dropped.
    void setColumns(const QString& columns);
    QString columns() const;

    // Offers the code (a JAN page's, as its symbol digits) as a one-row list, used at once.
    void offerCode(const QString& symbolDigits);
    bool usesOfferedCode() const;

    // Whether a list is there to print from, and the rows of a run from its start.
    bool hasRows() const;
    LabelRowSource openRows() const;
    // Every row counted, the list read to its end in bounded memory.
    ListCount countRows() const;

    // The mapping and the encoding as the list's reader takes them.
    ProductListOptions listOptions() const;

    QLineEdit* ListFileEdit = nullptr;
    QPushButton* ListFileButton = nullptr;
    QComboBox* EncodingCombo = nullptr;
    QCheckBox* OneCodeCheck = nullptr;
    QComboBox* CodeColumnCombo = nullptr;
    std::array<QComboBox*, kMostTextColumns> TextColumnCombos{};
    QComboBox* CopiesColumnCombo = nullptr;
    QTableWidget* ListPreview = nullptr;
    QLabel* ListNote = nullptr;

  signals:
    void rowsChanged();

  private:
    void chooseFile();
    void reload();
    void fillColumnChoices(const std::vector<std::string>& header, std::size_t columns);
    void showPreview(const zelba::ListPreview& preview);
    void showFault(const QString& message);
    std::optional<ColumnChoice> choiceOf(const QComboBox* combo) const;
    void selectChoice(QComboBox* combo, const std::optional<ColumnChoice>& choice);
    void mappingChanged();

    std::optional<ProductRow> offered_;
    // The list's header (empty: none, its columns then go by number) and its columns.
    std::vector<std::string> header_;
    std::size_t columnCount_ = 0;
    // The mapping as last asked for, kept while a list that lacks its columns is shown.
    ColumnMapping mapping_;
    bool filling_ = false;
};

// A mapping as zelba-cli's --columns writes it, "" for none.
QString ColumnMappingText(const ColumnMapping& mapping);

}  // namespace zelba
