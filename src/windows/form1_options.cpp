// The option controls: each writes its field of the kind's options, keeps the enabling
// states of the controls that depend on it, and redraws a drawn code at once.
#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "options/option_text.h"
#include "options/symbol_options.h"
#include "render/print_geometry.h"
#include "windows/Zelba02U.h"
#include "windows/enabling_rules.h"

namespace zelba {

void TForm1::conditionalRedraw() {
    if (!CodeDigits.empty()) {
        RenderSymbol();
    }
}

void TForm1::ValueEditChange(SymbolKind kind, const OptionField& field, ValueEdit* edit) {
    std::int32_t value = 0;
    try {
        value = OptionValueOfText(OptionOf(kind, field.name), kind, edit->text().toStdString());
    } catch (const PlatformError&) {
        // A refused text (a typed gap of 300) gives way to the value the picture still
        // uses, so that the edit never shows another; the restored text is no change.
        const QSignalBlocker quiet(edit);
        edit->setText(QString::number(field.get(KindOptions(kind))));
        throw;
    }
    const std::int32_t before = field.get(KindOptions(kind));
    field.set(KindOptions(kind), value);
    if (const auto excess = FindExcessReduction(kind, KindOptions(kind))) {
        // A bar width reduction that the new magnification, resolution or reduction would
        // let take more than half a module is refused, the edit showing the value in use.
        field.set(KindOptions(kind), before);
        const QSignalBlocker quiet(edit);
        edit->setText(QString::number(before));
        throw PlatformError(ExcessReductionMessage(*excess));
    }
    conditionalRedraw();
}

void TForm1::Radio1Click(SymbolKind kind) {
    form1_rules::StandardChosen(page(kind));
    SymbolOptions& options = KindOptions(kind);
    options.RBtn = true;
    options.Char = false;
    conditionalRedraw();
}

void TForm1::Radio2Click(SymbolKind kind) {
    form1_rules::AlignedChosen(page(kind));
    KindOptions(kind).RBtn = false;
    conditionalRedraw();
}

void TForm1::Check1Click(SymbolKind kind) {
    const KindPage& c = page(kind);
    const bool checked = c.check1->isChecked();
    if (Kind(kind).isJan()) {
        KindOptions(kind).Char = checked;  // "文字なし"
        form1_rules::JanNoTextChanged(c);
    } else {
        KindOptions(kind).Fr = checked;  // "枠あり"
        FrameChanged(c);
    }
    conditionalRedraw();
}

void TForm1::Check2Click(SymbolKind kind) {
    const KindPage& c = page(kind);
    const bool checked = c.check2->isChecked();
    if (Kind(kind).isJan()) {
        KindOptions(kind).Head = checked;
    } else {
        KindOptions(kind).Char = checked;  // "文字なし"
        ItfNoTextChanged(c);
    }
    conditionalRedraw();
}

void TForm1::applyEnablingRule(SymbolKind kind) {
    const KindPage& c = page(kind);
    if (!Kind(kind).isJan()) {
        form1_rules::ItfLoaded(c);
        return;
    }
    if (!c.radio1->isChecked()) {
        c.radio2->setChecked(true);
        KindOptions(kind).RBtn = false;
    }
    form1_rules::JanLoaded(c);
}

}  // namespace zelba
