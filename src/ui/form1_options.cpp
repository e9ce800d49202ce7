// The option controls: each writes its field of the kind's options, keeps the enabling
// states of the controls that depend on it, and redraws a drawn code at once.
#include <QCheckBox>
#include <QRadioButton>

#include "encoding/platform_error.h"
#include "render/symbol_options.h"
#include "settings/stored_integer.h"
#include "ui/Zelba02U.h"

namespace zelba {

void TForm1::conditionalRedraw() {
    if (!CodeDigits.empty()) {
        RenderSymbol();
    }
}

void TForm1::ValueEditChange(SymbolKind kind, const OptionField& field, ValueEdit* edit) {
    const std::string text = edit->text().toStdString();
    const std::int32_t value = WholeNumberOf(text);
    if (!field.fits(value)) {
        ThrowOutsideByteRange(text);
    }
    field.set(KindOptions(kind), value);
    conditionalRedraw();
}

void TForm1::Radio1Click(SymbolKind kind) {
    KindPage& c = page(kind);
    SymbolOptions& options = KindOptions(kind);
    // The standard layout draws the text as the standard has it: no choice of text size,
    // no "文字なし", no head mark; the head mark keeps its value for the aligned layout.
    c.check1->setChecked(false);
    c.check1->setEnabled(false);
    c.check2->setEnabled(false);
    options.RBtn = true;
    options.Char = false;
    SetGreyed(c.textSize, true);
    SetGreyed(c.gap, false);
    conditionalRedraw();
}

void TForm1::Radio2Click(SymbolKind kind) {
    KindPage& c = page(kind);
    c.check1->setEnabled(true);
    if (c.check1->isChecked()) {
        c.check2->setEnabled(false);
    } else {
        c.check2->setEnabled(true);
        SetGreyed(c.textSize, false);
    }
    KindOptions(kind).RBtn = false;
    conditionalRedraw();
}

void TForm1::Check1Click(SymbolKind kind) {
    KindPage& c = page(kind);
    SymbolOptions& options = KindOptions(kind);
    const bool checked = c.check1->isChecked();
    if (Kind(kind).isJan()) {
        // "文字なし": without text there is no text size, head mark or gap to choose.
        options.Char = checked;
        SetGreyed(c.textSize, checked);
        c.check2->setEnabled(!checked);
        SetGreyed(c.gap, checked);
    } else {
        // "枠あり": the frame width means something only with a frame.
        options.Fr = checked;
        SetGreyed(c.frameWidth, !checked);
    }
    conditionalRedraw();
}

void TForm1::Check2Click(SymbolKind kind) {
    KindPage& c = page(kind);
    SymbolOptions& options = KindOptions(kind);
    const bool checked = c.check2->isChecked();
    if (Kind(kind).isJan()) {
        options.Head = checked;
    } else {
        options.Char = checked;
        SetGreyed(c.textSize, checked);
        SetGreyed(c.gap, checked);
    }
    conditionalRedraw();
}

void TForm1::applyEnablingRule(SymbolKind kind) {
    KindPage& c = page(kind);
    if (Kind(kind).isJan()) {
        if (c.radio1->isChecked()) {
            c.check1->setEnabled(false);
            c.check2->setEnabled(false);
            SetGreyed(c.textSize, true);
            return;
        }
        c.radio2->setChecked(true);
        KindOptions(kind).RBtn = false;
        c.check1->setEnabled(true);
        if (c.check1->isChecked()) {
            c.check2->setEnabled(false);
            SetGreyed(c.textSize, true);
            SetGreyed(c.gap, true);
        }
        return;
    }
    if (!c.check1->isChecked()) {
        SetGreyed(c.frameWidth, true);
    }
    if (c.check2->isChecked()) {
        SetGreyed(c.textSize, true);
        SetGreyed(c.gap, true);
    }
}

}  // namespace zelba
