// The small dialog before printing: one copy or a grid of copies.
#include "windows/print_copies_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zelba {

namespace {

constexpr int kMostCopiesAlong = 99;
constexpr double kMostSpacingMillimetres = 50;

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

}  // namespace

PrintCopiesDialog::PrintCopiesDialog(const PrintCopies& current, QSizeF picture, QSizeF printable,
                                     QWidget* parent)
    : QDialog(parent), picture_(picture), printable_(printable) {
    setObjectName(QStringLiteral("PrintCopiesDialog"));
    setWindowTitle(QStringLiteral("印刷の設定"));

    OneCopyRadio = Named(new QRadioButton(QStringLiteral("1 枚だけ印刷する(&O)")), "OneCopyRadio");
    GridRadio = Named(new QRadioButton(QStringLiteral("用紙に並べて印刷する（ラベル用紙）(&G)")),
                      "GridRadio");
    FitCheck = Named(new QCheckBox(QStringLiteral("入るだけ並べる(&F)")), "FitCheck");
    ColumnsEdit = Named(new QSpinBox, "ColumnsEdit");
    RowsEdit = Named(new QSpinBox, "RowsEdit");
    for (QSpinBox* edit : {ColumnsEdit, RowsEdit}) {
        edit->setRange(1, kMostCopiesAlong);
    }
    SpacingEdit = Named(new QDoubleSpinBox, "SpacingEdit");
    SpacingEdit->setRange(0, kMostSpacingMillimetres);
    SpacingEdit->setDecimals(1);
    SpacingEdit->setSingleStep(0.5);
    SpacingEdit->setSuffix(QStringLiteral(" mm"));
    FitNote = Named(new QLabel, "FitNote");
    FitNote->setWordWrap(true);

    OneCopyRadio->setChecked(!current.grid);
    GridRadio->setChecked(current.grid);
    FitCheck->setChecked(current.asManyAsFit);
    ColumnsEdit->setValue(current.columns);
    RowsEdit->setValue(current.rows);
    SpacingEdit->setValue(current.spacingMillimetres);

    auto* gridSize = new QHBoxLayout;
    gridSize->addWidget(ColumnsEdit);
    gridSize->addWidget(new QLabel(QStringLiteral("列 ×")));
    gridSize->addWidget(RowsEdit);
    gridSize->addWidget(new QLabel(QStringLiteral("行")));
    gridSize->addStretch();
    auto* gridForm = new QFormLayout;
    gridForm->setContentsMargins(20, 0, 0, 0);
    gridForm->addRow(FitCheck);
    gridForm->addRow(QStringLiteral("枚数:"), gridSize);
    gridForm->addRow(QStringLiteral("間隔:"), SpacingEdit);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OneCopyRadio);
    layout->addWidget(GridRadio);
    layout->addLayout(gridForm);
    layout->addWidget(FitNote);
    layout->addWidget(buttons);

    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(OneCopyRadio), static_cast<QAbstractButton*>(GridRadio),
          static_cast<QAbstractButton*>(FitCheck)}) {
        connect(button, &QAbstractButton::toggled, this, [this] { update(); });
    }
    for (QSpinBox* edit : {ColumnsEdit, RowsEdit}) {
        connect(edit, &QSpinBox::valueChanged, this, [this] { update(); });
    }
    connect(SpacingEdit, &QDoubleSpinBox::valueChanged, this, [this] { update(); });
    update();
}

PrintCopies PrintCopiesDialog::copies() const {
    return {GridRadio->isChecked(), FitCheck->isChecked(), ColumnsEdit->value(), RowsEdit->value(),
            SpacingEdit->value()};
}

void PrintCopiesDialog::update() {
    const PrintCopies asked = copies();
    FitCheck->setEnabled(asked.grid);
    ColumnsEdit->setEnabled(asked.grid && !asked.asManyAsFit);
    RowsEdit->setEnabled(asked.grid && !asked.asManyAsFit);
    SpacingEdit->setEnabled(asked.grid);

    const QString area = QStringLiteral("印刷範囲 %1 × %2 mm")
                             .arg(printable_.width(), 0, 'f', 1)
                             .arg(printable_.height(), 0, 'f', 1);
    // How many fit with the spacing in the edit, as the grid would place them, whichever
    // choice stands: the count must not change with the choice alone.
    const GridSize fit = CopiesThatFit(picture_, printable_, asked.spacingMillimetres);
    if (fit.columns == 0) {
        FitNote->setText(QStringLiteral("バーコード（%1 × %2 mm）が用紙の%3に入りません。")
                             .arg(picture_.width(), 0, 'f', 2)
                             .arg(picture_.height(), 0, 'f', 2)
                             .arg(area));
        return;
    }
    const std::size_t printed = CopyPlaces(picture_, printable_, asked).size();
    QString note = QStringLiteral("この用紙（%1）には %2 列 × %3 行まで入ります。%4 枚印刷します。")
                       .arg(area)
                       .arg(fit.columns)
                       .arg(fit.rows)
                       .arg(printed);
    if (asked.grid && !asked.asManyAsFit &&
        (asked.columns > fit.columns || asked.rows > fit.rows)) {
        note += QStringLiteral("入らない分は印刷しません。");
    }
    FitNote->setText(note);
}

}  // namespace zelba
