// A kind's page of the main window: its controls built from the descriptions, its code
// entry (the focus advance, the check digit on the draw button, paste, the draw and the
// clear buttons) and its option controls, each writing its field of the kind's options,
// keeping the enabling states of the controls that depend on it and redrawing a drawn
// code at once.
#include "windows/kind_sheet.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include "base/window_fonts.h"
#include "encoding/addon.h"
#include "encoding/code_digits.h"
#include "encoding/conversion.h"
#include "encoding/encoders.h"
#include "encoding/whole_code.h"
#include "options/option_text.h"
#include "options/publication_description.h"
#include "picture/print_geometry.h"
#include "store/window_settings.h"
#include "widgets/controls.h"
#include "widgets/error_guard.h"
#include "widgets/questions.h"
#include "windows/control_making.h"
#include "windows/enabling_rules.h"
#include "windows/page_descriptions.h"

namespace zelba {

using window_fonts::kGothic;
using window_fonts::kPGothic;

KindSheet::KindSheet(SymbolKind kind, KindSheetState state, QWidget* parent)
    : QWidget(parent), kind_(kind), state_(std::move(state)) {
    setObjectName(QStringLiteral("TabSheet%1").arg(static_cast<int>(kind) + 1));
    setFont(PixelFont(kGothic, 12));
    setAutoFillBackground(true);
    createEntryRow();
    createOptionControls();
    if (SymbolsOf(kind).takesAddOn()) {
        // Last in the page's tab chain: the entry's own order runs on to the draw button.
        createAddOnEntry();
    }
}

void KindSheet::createEntryRow() {
    const EntryRow& row = EntryRowOf(kind_);
    const QString letter(QChar(Kind(kind_).letter));
    const QFont entryFont = PixelFont(kGothic, 19, true);

    if (row.fixedDigit) {
        // ITF-16 codes begin with a fixed 0, shown but not editable.
        auto* panel = Named(new QLabel(QStringLiteral("0"), this), QStringLiteral("Panel1"),
                            ToQRect(*row.fixedDigit));
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFont(entryFont);
    }

    const auto fields = Kind(kind_).fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto* edit = Named(new CodeEdit(fields[i].maxLength, this),
                           QString::fromUtf8(fields[i].name), ToQRect(row.edits[i]));
        edit->setFont(entryFont);
        const int field = static_cast<int>(i);
        connect(edit, &QLineEdit::textChanged, this,
                [this, field] { emit codeEditChanged(field); });
        connect(edit, &CodeEdit::pasteRequested, this,
                [this](const QString& text) { emit codeEditPasted(text); });
        codeEdits_.push_back(edit);
    }

    drawButton_ =
        Named(new DrawButton(this), letter + QStringLiteral("Btn"), ToQRect(row.drawButton));
    drawButton_->setFont(entryFont);
    connect(drawButton_, &QPushButton::clicked, this, [this] { emit drawClicked(); });

    const QFont clearFont = PixelFont(kGothic, 12, true);
    for (std::size_t i = 0; i < row.clearButtons.size(); ++i) {
        if (!row.clearButtons[i]) {
            continue;
        }
        auto* button = Named(new ToolButton(this), letter + QStringLiteral("CBtn%1").arg(i + 1),
                             ToQRect(*row.clearButtons[i]));
        button->setText(QStringLiteral("Ｃ"));
        button->setFont(clearFont);
        SetTextColour(button, QColor(0, 0, 128));  // navy
        const int field = static_cast<int>(i);
        connect(button, &QToolButton::clicked, this, [this, field] { emit clearClicked(field); });
    }
    auto* allClear =
        Named(new ToolButton(this), letter + QStringLiteral("ACBtn"), ToQRect(row.allClearButton));
    allClear->setText(QStringLiteral("ＡＣ"));
    allClear->setFont(clearFont);
    SetTextColour(allClear, Qt::red);
    connect(allClear, &QToolButton::clicked, this, [this] { emit allClearClicked(); });

    for (std::size_t i = 0; i < row.conversionTargets.size(); ++i) {
        const SymbolKind target = row.conversionTargets[i];
        const QString targetName = QString::fromUtf8(ConversionName(target));
        auto* button = Named(new ToolButton(this), letter + targetName + QStringLiteral("Btn"),
                             ToQRect(kConversionButtonPlaces[i]));
        button->setText(targetName + QStringLiteral("に移植"));
        button->setFont(PixelFont(kPGothic, 11));
        SetTextColour(button, QColor(0, 128, 0));  // green
        connect(button, &QToolButton::clicked, this,
                [this, target] { emit conversionClicked(target); });
    }
}

void KindSheet::createAddOnEntry() {
    // Between the draw button and the conversion buttons, the one place of the JAN-13
    // page's entry row that is free; its caption below it, as the "Ｃ" buttons stand below
    // the code edits.
    addOnEdit_ = Named(new CodeEdit(5, this), QStringLiteral("JAddOnEdit"), QRect(196, 6, 54, 27));
    addOnEdit_->setFont(PixelFont(kGothic, 16, true));  // five digits in the room there is
    addOnEdit_->setToolTip(QStringLiteral("2 桁か 5 桁。空ならアドオンなし"));
    connect(addOnEdit_, &QLineEdit::textChanged, this, [this] { emit addOnEditChanged(); });
    auto* label = Named(new QLabel(QStringLiteral("アドオン"), this), QStringLiteral("JAddOnLabel"),
                        QRect(198, 38, 50, 14));
    label->setFont(PixelFont(kGothic, 11));

    // The gap before the add-on, beside "標準" where the option rows leave room.
    auto* gapLabel = Named(new QLabel(QStringLiteral("アドオン間隔"), this),
                           QStringLiteral("JAddOnGapLabel"), QRect(62, 59, 68, 14));
    gapLabel->setFont(PixelFont(kGothic, 11));
    addOnGapEdit_ = Named(new ValueEdit(false, this), QStringLiteral("JAddOnGapEdit"),
                          QRect(130, 56, kValueEditWidth, kValueEditHeight));
    addOnGapEdit_->setToolTip(QStringLiteral("JAN とアドオンの間のモジュール数（") +
                              QString::fromStdString(RangeText(kMinAddOnGap, kMaxAddOnGap)) +
                              QStringLiteral("）"));
    Named(new UpDown(addOnGapEdit_, kMinAddOnGap, kMaxAddOnGap, this),
          QStringLiteral("JAddOnGapUpDown"),
          QRect(130 + kValueEditWidth, 56, kUpDownWidth, kValueEditHeight));
    addOnGapEdit_->setText(QString::number(state_.addOnGap));
    connect(addOnGapEdit_, &QLineEdit::textChanged, this, [this] { emit addOnGapEditChanged(); });
}

void KindSheet::createOptionControls() {
    options_ = BuildOptionControls(this, kind_, OptionPageOf(kind_));
    if (options_.radio1 != nullptr) {
        // The start value of the form, before any handler may run.
        const QSignalBlocker quiet(options_.radio1);
        options_.radio1->setChecked(true);
    }
    connectOptionControls();
    connectGs1Size();

    const auto order = TabOrderOverrideOf(kind_);
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(options_.edit(OptionOf(kind_, order[i - 1])),
                    options_.edit(OptionOf(kind_, order[i])));
    }
}

void KindSheet::connectOptionControls() {
    const OptionHandles& c = options_;
    if (c.radio1 != nullptr) {
        connect(c.radio1, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                emit radio1Clicked();
            }
        });
        connect(c.radio2, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                emit radio2Clicked();
            }
        });
    }
    connect(c.check1, &QCheckBox::toggled, this, [this] { emit check1Clicked(); });
    connect(c.check2, &QCheckBox::toggled, this, [this] { emit check2Clicked(); });
    for (const OptionDescription& option : OptionsOf(kind_)) {
        if (ValueEdit* edit = c.edit(option)) {
            connect(edit, &QLineEdit::textChanged, this,
                    [this, &option, edit] { emit valueEditChanged(option.field, edit); });
        }
        // A check box that no other option depends on (the quiet-zone marks): its field
        // and a redraw, with no handler of the window's.
        QAbstractButton* button = c.button(option);
        if (option.control == OptionControl::Check && button != c.check1 && button != c.check2) {
            connect(button, &QAbstractButton::toggled, this, [this, &option](bool on) {
                Guarded(window(), [&] {
                    option.field.set(state_.options, on ? 1 : 0);
                    redrawDrawn();
                });
            });
        }
    }
}

// --- entry -------------------------------------------------------------------------------

void KindSheet::changeCode(int field) {
    // The pattern of the last draw no longer belongs to the entry.
    state_.barPattern.clear();

    // The first and second edit of a three-edit page pass the focus on when full.
    CodeEdit* edit = codeEdits_[static_cast<std::size_t>(field)];
    if (codeEdits_.size() == 3 && field < 2 && edit->text().size() == edit->maxLength()) {
        codeEdits_[static_cast<std::size_t>(field) + 1]->setFocus();
    }

    state_.codeDigits = BuildCodeDigits(kind_, entryTexts());
    // A check digit that cannot be computed (a pasted non-digit) must not leave the one
    // of an earlier entry on the button.
    drawButton_->setText(QString());
    if (state_.codeDigits.empty()) {
        return;
    }
    drawButton_->setText(QString::number(CalcCheckDigit(state_.codeDigits)));
    drawButton_->setFocus();
}

void KindSheet::pasteCode(const QString& text) {
    const std::string pasted = text.toStdString();
    const WholeCode code = ReadWholeCode(kind_, pasted);
    if (!code) {
        Questions::current().refuse(
            window(),
            {QString::fromStdString(WholeCodeMessage(kind_, pasted, code, Language::Japanese)),
             QStringLiteral("貼り付けできません")});
        return;
    }
    // The typed digits across the edits, left to right, as typing them would fill them;
    // each changed edit runs its change handler, the last one completes the entry.
    const KindInfo& info = Kind(kind_);
    const std::string typed = code.codeDigits.substr(info.zeroPrefix.size());
    std::size_t at = 0;
    bool changed = false;
    for (std::size_t i = 0; i < codeEdits_.size(); ++i) {
        const auto length = static_cast<std::size_t>(info.fields()[i].maxLength);
        const QString part = QString::fromStdString(typed.substr(at, length));
        at += length;
        changed |= codeEdits_[i]->text() != part;
        codeEdits_[i]->setText(part);
    }
    if (!changed) {
        // The same code again: it is completed as if retyped.
        changeCode(static_cast<int>(codeEdits_.size()) - 1);
    }
}

void KindSheet::draw() {
    if (state_.codeDigits.empty()) {
        return;
    }
    state_.addOn.clear();
    if (addOnEdit_ != nullptr && !addOnEdit_->text().isEmpty()) {
        const std::string addOn = addOnEdit_->text().toStdString();
        if (!IsAddOn(addOn)) {
            Questions::current().refuse(
                window(),
                {QStringLiteral("アドオンは 2 桁か 5 桁です: '%1'").arg(addOnEdit_->text()),
                 QStringLiteral("描画できません")});
            return;
        }
        state_.addOn = addOn;
    }
    state_.barPattern = EncodeSymbol(kind_, state_.codeDigits);
    state_.render();
}

void KindSheet::changeAddOn() {
    // The pattern of the last draw no longer belongs to the entry: the next draw takes
    // the new add-on.
    state_.barPattern.clear();
    // A full add-on after a complete code passes the focus on, as a full code edit does.
    if (addOnEdit_->text().size() == addOnEdit_->maxLength() && !state_.codeDigits.empty()) {
        drawButton_->setFocus();
    }
}

void KindSheet::changeAddOnGap() {
    bool ok = false;
    const int gap = addOnGapEdit_->text().toInt(&ok);
    if (!ok || gap < kMinAddOnGap || gap > kMaxAddOnGap) {
        return;  // the spinner keeps its edit within the range
    }
    state_.addOnGap = gap;
    if (!state_.addOn.empty()) {
        redrawDrawn();
    }
}

void KindSheet::showAddOnGap() {
    if (addOnGapEdit_ != nullptr) {
        const QSignalBlocker quiet(addOnGapEdit_);
        addOnGapEdit_->setText(QString::number(state_.addOnGap));
    }
}

void KindSheet::discardDrawing() {
    state_.codeDigits.clear();
    state_.barPattern.clear();
}

void KindSheet::clearEdit(int field) {
    CodeEdit* edit = codeEdits_.at(static_cast<std::size_t>(field));
    edit->setText(QString());
    discardDrawing();
    edit->setFocus();
    state_.clearPreview();
}

void KindSheet::emptyEdits() {
    for (CodeEdit* edit : codeEdits_) {
        edit->setText(QString());
    }
    if (addOnEdit_ != nullptr) {
        addOnEdit_->setText(QString());
    }
}

void KindSheet::clearAll() {
    emptyEdits();
    discardDrawing();
    focusFirstEdit();
    state_.clearPreview();
}

void KindSheet::focusFirstEdit() {
    codeEdits_.front()->setFocus();
}

std::vector<std::string> KindSheet::entryTexts() const {
    std::vector<std::string> texts;
    for (CodeEdit* edit : codeEdits_) {
        texts.push_back(edit->text().toStdString());
    }
    return texts;
}

void KindSheet::setEntryTexts(const std::vector<std::optional<std::string>>& texts) {
    for (std::size_t i = 0; i < codeEdits_.size() && i < texts.size(); ++i) {
        if (texts[i]) {
            codeEdits_[i]->setText(QString::fromStdString(*texts[i]));
        }
    }
}

// --- options -----------------------------------------------------------------------------

void KindSheet::redrawDrawn() {
    if (!state_.codeDigits.empty()) {
        state_.render();
    }
}

void KindSheet::changeValue(const OptionField& field, ValueEdit* edit) {
    SymbolOptions& options = state_.options;
    std::int32_t value = 0;
    try {
        value = OptionValueOfText(OptionOf(kind_, field.name), kind_, edit->text().toStdString());
    } catch (const PlatformError&) {
        // A refused text (a typed gap of 300) gives way to the value the picture still
        // uses, so that the edit never shows another; the restored text is no change.
        const QSignalBlocker quiet(edit);
        edit->setText(QString::number(field.get(options)));
        throw;
    }
    const std::int32_t before = field.get(options);
    field.set(options, value);
    if (const auto excess = FindExcessReduction(kind_, options)) {
        // A bar width reduction that the new magnification, resolution or reduction would
        // let take more than half a module is refused, the edit showing the value in use.
        field.set(options, before);
        const QSignalBlocker quiet(edit);
        edit->setText(QString::number(before));
        throw PlatformError(ExcessReductionMessage(*excess));
    }
    redrawDrawn();
}

void KindSheet::chooseStandard() {
    form1_rules::StandardChosen(options_);
    state_.options.RBtn = true;
    state_.options.Char = false;
    redrawDrawn();
}

void KindSheet::chooseAligned() {
    form1_rules::AlignedChosen(options_);
    state_.options.RBtn = false;
    redrawDrawn();
}

void KindSheet::toggleCheck1() {
    const bool checked = options_.check1->isChecked();
    if (Kind(kind_).isJan()) {
        state_.options.Char = checked;  // "文字なし"
        form1_rules::JanNoTextChanged(options_);
    } else {
        state_.options.Fr = checked;  // "枠あり"
        FrameChanged(options_);
    }
    redrawDrawn();
}

void KindSheet::toggleCheck2() {
    const bool checked = options_.check2->isChecked();
    if (Kind(kind_).isJan()) {
        state_.options.Head = checked;
    } else {
        state_.options.Char = checked;  // "文字なし"
        ItfNoTextChanged(options_);
    }
    redrawDrawn();
}

void KindSheet::load(OptionStore& store, std::optional<PlatformError>& firstFailure) {
    const OptionHandles& c = options_;
    SymbolOptions& options = state_.options;
    for (const OptionDescription& option : OptionsOf(kind_)) {
        std::int32_t value = option.factoryOf(kind_);
        try {
            value = ReadOptionValue(store, kind_, option);
        } catch (const PlatformError& failure) {
            if (!firstFailure) {
                firstFailure = failure;
            }
        }
        switch (option.control) {
            case OptionControl::Layout:
                // The layout is a pair of radio buttons: the other one takes the choice.
                (value ? c.radio1 : c.radio2)->setChecked(true);
                option.field.set(options, c.radio1->isChecked() ? 1 : 0);
                break;
            case OptionControl::Check: {
                QAbstractButton* check = c.button(option);
                check->setChecked(value);
                option.field.set(options, check->isChecked() ? 1 : 0);
                break;
            }
            case OptionControl::Value:
                c.edit(option)->setText(QString::number(value));
                option.field.set(options, value);
                break;
        }
    }
    // The enabling states that go with the loaded options.
    if (!Kind(kind_).isJan()) {
        form1_rules::ItfLoaded(c);
        return;
    }
    if (!c.radio1->isChecked()) {
        c.radio2->setChecked(true);
        options.RBtn = false;
    }
    form1_rules::JanLoaded(c);
}

}  // namespace zelba
