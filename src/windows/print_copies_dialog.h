#pragma once

#include <QDialog>
#include <QSizeF>

#include "windows/print_layout.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace zelba {

// Asked before printing: one copy of the picture, or a grid of copies (columns × rows or
// as many as fit) with the spacing in millimetres; a note says how many fit the page.
class PrintCopiesDialog : public QDialog {
    Q_OBJECT

  public:
    // picture and printable: the picture's physical size and the printer's printable area,
    // in millimetres.
    PrintCopiesDialog(const PrintCopies& current, QSizeF picture, QSizeF printable,
                      QWidget* parent = nullptr);

    PrintCopies copies() const;

    QRadioButton* OneCopyRadio = nullptr;
    QRadioButton* GridRadio = nullptr;
    QCheckBox* FitCheck = nullptr;
    QSpinBox* ColumnsEdit = nullptr;
    QSpinBox* RowsEdit = nullptr;
    QDoubleSpinBox* SpacingEdit = nullptr;
    QLabel* FitNote = nullptr;

  private:
    void update();

    QSizeF picture_;
    QSizeF printable_;
};

}  // namespace zelba
