// The label-sheet dialog's design of a label and the filling of its sheets.
#include "windows/label_design_panel.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include "options/option_description.h"

namespace zelba {

namespace {

// A text line's size: from a small price tag's 4 pt to a shelf label's 36 pt.
constexpr double kLeastPoints = 4, kMostPoints = 36;

}  // namespace

// Builds the controls, lays them out and only then connects them: the shared handler reads the
// line edits and the price combo, so they must all exist before a signal can reach it. The widgets
// are created without a parent; the form layout on this panel adopts them, including those inside
// the nested row layouts.
LabelDesignPanel::LabelDesignPanel(QWidget* parent) : QWidget(parent) {
    RateCheck = new QCheckBox(QStringLiteral("倍率を指定する(&R)"));
    RateCheck->setObjectName(QStringLiteral("RateCheck"));
    RateEdit = new QSpinBox;
    RateEdit->setObjectName(QStringLiteral("RateEdit"));
    RateEdit->setRange(MagnificationRange().lowest, MagnificationRange().highest);
    RateEdit->setSuffix(QStringLiteral(" %"));
    // Shown until a rate above 0 is loaded, because showChoices leaves this field alone when the
    // rate is 0.
    RateEdit->setValue(100);
    auto* rate = new QHBoxLayout;
    rate->addWidget(RateCheck);
    rate->addWidget(RateEdit);
    rate->addStretch();

    LineCountEdit = new QSpinBox;
    LineCountEdit->setObjectName(QStringLiteral("LineCountEdit"));
    // 0 is a valid count: enableLines then greys out every line's controls.
    LineCountEdit->setRange(0, kLabelLineChoices);
    LineCountEdit->setSuffix(QStringLiteral(" 行"));

    auto* lines = new QGridLayout;
    lines->addWidget(new QLabel(QStringLiteral("大きさ")), 0, 1);
    lines->addWidget(new QLabel(QStringLiteral("揃え")), 0, 2);
    lines->addWidget(new QLabel(QStringLiteral("位置")), 0, 3);
    for (int i = 0; i < kLabelLineChoices; ++i) {
        auto* size = new QDoubleSpinBox;
        size->setObjectName(QStringLiteral("LineSizeEdit%1").arg(i + 1));
        size->setRange(kLeastPoints, kMostPoints);
        size->setDecimals(1);
        // The arrows go in half points, yet one decimal is accepted, so 10.3 can still be typed.
        size->setSingleStep(0.5);
        size->setSuffix(QStringLiteral(" pt"));
        auto* align = new QComboBox;
        align->setObjectName(QStringLiteral("LineAlignCombo%1").arg(i + 1));
        // The item's index is itself the alignment value that showChoices and takeChoices pass on,
        // so the order of these items must not change.
        align->addItems({QStringLiteral("左"), QStringLiteral("中央"), QStringLiteral("右")});
        auto* place = new QComboBox;
        place->setObjectName(QStringLiteral("LinePlaceCombo%1").arg(i + 1));
        // Index 1 is "above"; both showChoices and takeChoices rely on it.
        place->addItems({QStringLiteral("バーコードの下"), QStringLiteral("バーコードの上")});
        LineSizeEdits[std::size_t(i)] = size;
        LineAlignCombos[std::size_t(i)] = align;
        LinePlaceCombos[std::size_t(i)] = place;
        lines->addWidget(new QLabel(QStringLiteral("%1行目").arg(i + 1)), i + 1, 0);
        lines->addWidget(size, i + 1, 1);
        lines->addWidget(align, i + 1, 2);
        lines->addWidget(place, i + 1, 3);
    }

    PriceLineCombo = new QComboBox;
    PriceLineCombo->setObjectName(QStringLiteral("PriceLineCombo"));
    // Taking index 0 for "none" makes each other index the line's number counted from 1, so the
    // second line is index 2.
    PriceLineCombo->addItem(QStringLiteral("なし"));
    for (int i = 0; i < kLabelLineChoices; ++i) {
        PriceLineCombo->addItem(QStringLiteral("%1行目").arg(i + 1));
    }
    PriceFormCombo = new QComboBox;
    PriceFormCombo->setObjectName(QStringLiteral("PriceFormCombo"));
    PriceFormCombo->addItems(
        {QStringLiteral("リストのまま"), QStringLiteral("¥1,280"), QStringLiteral("1,280円")});
    auto* price = new QHBoxLayout;
    price->addWidget(PriceLineCombo);
    price->addWidget(PriceFormCombo);
    price->addStretch();

    StartEdit = new QSpinBox;
    StartEdit->setObjectName(QStringLiteral("StartEdit"));
    // Only label 1 can be chosen until setLabelsOnSheet or showChoices raises the maximum.
    StartEdit->setRange(1, 1);
    StartEdit->setPrefix(QStringLiteral("ラベル "));
    StartEdit->setSuffix(QStringLiteral(" 枚目から"));
    OrderCombo = new QComboBox;
    OrderCombo->setObjectName(QStringLiteral("OrderCombo"));
    OrderCombo->addItems(
        {QStringLiteral("横に並べる（行ごと）"), QStringLiteral("縦に並べる（列ごと）")});
    CopiesEdit = new QSpinBox;
    CopiesEdit->setObjectName(QStringLiteral("CopiesEdit"));
    CopiesEdit->setRange(1, 1000);
    CopiesEdit->setSuffix(QStringLiteral(" 枚"));

    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("バーコード:"), rate);
    form->addRow(QStringLiteral("文字の行数:"), LineCountEdit);
    form->addRow(lines);
    form->addRow(QStringLiteral("価格の行:"), price);
    form->addRow(QStringLiteral("開始位置:"), StartEdit);
    form->addRow(QStringLiteral("並べる順:"), OrderCombo);
    form->addRow(QStringLiteral("1 行あたり:"), CopiesEdit);

    // One handler for every control. The enabling states are settled before designChanged goes
    // out, so a listener finds the panel consistent; enabling a control changes no value and so
    // does not call this again.
    const auto changed = [this] {
        enableLines();
        emit designChanged();
    };
    connect(RateCheck, &QCheckBox::toggled, this, changed);
    connect(RateEdit, &QSpinBox::valueChanged, this, changed);
    connect(LineCountEdit, &QSpinBox::valueChanged, this, changed);
    for (int i = 0; i < kLabelLineChoices; ++i) {
        connect(LineSizeEdits[std::size_t(i)], &QDoubleSpinBox::valueChanged, this, changed);
        connect(LineAlignCombos[std::size_t(i)], &QComboBox::currentIndexChanged, this, changed);
        connect(LinePlaceCombos[std::size_t(i)], &QComboBox::currentIndexChanged, this, changed);
    }
    for (QComboBox* combo : {PriceLineCombo, PriceFormCombo, OrderCombo}) {
        connect(combo, &QComboBox::currentIndexChanged, this, changed);
    }
    connect(StartEdit, &QSpinBox::valueChanged, this, changed);
    connect(CopiesEdit, &QSpinBox::valueChanged, this, changed);
    // The default choices go in with designChanged held back, so construction announces no change.
    showChoices({});
}

// Puts the choices into the controls without emitting designChanged. Only the panel's own signal
// is blocked: the controls still signal, so the shared handler may run enableLines several times
// on the way.
void LabelDesignPanel::showChoices(const LabelSheetChoices& choices) {
    {
        const QSignalBlocker quiet(this);
        RateCheck->setChecked(choices.rate > 0);
        if (choices.rate > 0) {
            RateEdit->setValue(choices.rate);
        }
        LineCountEdit->setValue(choices.lineCount);
        // Lines beyond lineCount are loaded too, and takeChoices reads them back, so a line
        // switched off keeps its settings. The edits are arrays of kLabelLineChoices, which
        // choices.lines must not exceed.
        for (std::size_t i = 0; i < choices.lines.size(); ++i) {
            const LabelLineChoice& line = choices.lines[i];
            // 105 tenths shows as 10.5 pt. The spin box clamps to its range, so 30 tenths would
            // show as 4.0 pt and be taken back as 40.
            LineSizeEdits[i]->setValue(line.tenthsOfPoint / 10.0);
            LineAlignCombos[i]->setCurrentIndex(line.alignment);
            LinePlaceCombos[i]->setCurrentIndex(line.above ? 1 : 0);
        }
        PriceLineCombo->setCurrentIndex(choices.priceLine);
        PriceFormCombo->setCurrentIndex(choices.priceForm);
        // A start beyond the sheet chosen now is kept for one that has it.
        StartEdit->setMaximum(std::max(StartEdit->maximum(), choices.start));
        // Has to follow the raised maximum: with a maximum of 24, a start of 30 would be clamped
        // to 24.
        StartEdit->setValue(choices.start);
        OrderCombo->setCurrentIndex(choices.down ? 1 : 0);
        CopiesEdit->setValue(choices.copies);
    }
    // Needed even though the handler calls it, because a control set to the value it already has
    // sends no signal.
    enableLines();
}

// The reverse of showChoices. It writes only the fields this panel shows and leaves the rest of
// the choices as they were.
void LabelDesignPanel::takeChoices(LabelSheetChoices& choices) const {
    // 0 means the box is not ticked; the number still standing in the disabled field is not passed
    // on.
    choices.rate = RateCheck->isChecked() ? RateEdit->value() : 0;
    choices.lineCount = LineCountEdit->value();
    for (std::size_t i = 0; i < choices.lines.size(); ++i) {
        LabelLineChoice& line = choices.lines[i];
        // Rounded, not cut off: a tenth has no exact binary form, so the product can land just
        // below the whole number meant.
        line.tenthsOfPoint = int(std::lround(LineSizeEdits[i]->value() * 10));
        line.alignment = LineAlignCombos[i]->currentIndex();
        line.above = LinePlaceCombos[i]->currentIndex() == 1;
    }
    choices.priceLine = PriceLineCombo->currentIndex();
    choices.priceForm = PriceFormCombo->currentIndex();
    choices.start = StartEdit->value();
    choices.down = OrderCombo->currentIndex() == 1;
    choices.copies = CopiesEdit->value();
}

// The lower bound of 1 keeps the range valid when a sheet has no labels. Lowering the maximum
// below the current start makes the spin box clamp it, as from 20 to 12 on a sheet of 12, and that
// change does emit designChanged.
void LabelDesignPanel::setLabelsOnSheet(int labels) {
    StartEdit->setMaximum(std::max(1, labels));
}

// Derives the enabling states from the current values alone, so it can be called at any time and
// repeatedly. Disabled controls keep their values.
void LabelDesignPanel::enableLines() {
    RateEdit->setEnabled(RateCheck->isChecked());
    for (int i = 0; i < kLabelLineChoices; ++i) {
        // The index counts from 0, so a count of 2 enables the lines at 0 and 1.
        const bool used = i < LineCountEdit->value();
        LineSizeEdits[std::size_t(i)]->setEnabled(used);
        LineAlignCombos[std::size_t(i)]->setEnabled(used);
        LinePlaceCombos[std::size_t(i)]->setEnabled(used);
    }
    // Index 0 is "none", and without a price line the form has nothing to apply to.
    PriceFormCombo->setEnabled(PriceLineCombo->currentIndex() != 0);
}

}  // namespace zelba
