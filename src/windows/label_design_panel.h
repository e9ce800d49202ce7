#pragma once

#include <array>

#include <QWidget>

#include "store/label_sheet_settings.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace zelba {

// The label-sheet dialog's label design and the filling of the sheets: the symbols'
// magnification (the pages' own, or one for the labels), how many of the list's text lines
// print, each line's size, alignment and place (above or below the
// symbol), the line shown as a price and its form (¥1,280 or 1,280円); the first label of
// the first sheet, the order, and the labels per row.
class LabelDesignPanel : public QWidget {
    Q_OBJECT

  public:
    explicit LabelDesignPanel(QWidget* parent = nullptr);

    void showChoices(const LabelSheetChoices& choices);
    // The panel's choices written into those of the dialog.
    void takeChoices(LabelSheetChoices& choices) const;
    // The largest first label the template has (its labels to a sheet).
    void setLabelsOnSheet(int labels);

    QCheckBox* RateCheck = nullptr;
    QSpinBox* RateEdit = nullptr;
    QSpinBox* LineCountEdit = nullptr;
    std::array<QDoubleSpinBox*, kLabelLineChoices> LineSizeEdits{};
    std::array<QComboBox*, kLabelLineChoices> LineAlignCombos{};
    std::array<QComboBox*, kLabelLineChoices> LinePlaceCombos{};
    QComboBox* PriceLineCombo = nullptr;
    QComboBox* PriceFormCombo = nullptr;
    QSpinBox* StartEdit = nullptr;
    QComboBox* OrderCombo = nullptr;
    QSpinBox* CopiesEdit = nullptr;

  signals:
    void designChanged();

  private:
    void enableLines();
};

}  // namespace zelba
