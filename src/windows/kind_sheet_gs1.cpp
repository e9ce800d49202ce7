// A kind's page and its GS1 size: the size set on the print options' panel, and "GS1 標準",
// which puts GS1's nominal symbol for the kind's use into every option control at once.
#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "options/gs1_preset.h"
#include "picture/print_geometry.h"
#include "widgets/controls.h"
#include "windows/enabling_rules.h"
#include "windows/gs1_size_entry.h"
#include "windows/kind_sheet.h"

namespace zelba {

namespace {

// A size or a preset whose module would let the bar width reduction take more than half
// of it is refused as a smaller magnification is.
void RefuseExcessReduction(SymbolKind kind, const SymbolOptions& options) {
    if (const auto excess = FindExcessReduction(kind, options)) {
        throw PlatformError(ExcessReductionMessage(*excess));
    }
}

}  // namespace

void KindSheet::connectGs1Size() {
    Gs1SizeEntry* entry = options_.gs1Size;
    entry->changed = [this](std::int32_t module) { changeGs1Size(module); };
    entry->presetClicked = [this] { choosePreset(); };
}

void KindSheet::changeGs1Size(std::int32_t module) {
    SymbolOptions next = state_.options;
    next.Gs1Module = module;
    RefuseExcessReduction(kind_, next);
    state_.options.Gs1Module = module;
    redrawDrawn();
}

void KindSheet::showGs1Size() {
    options_.gs1Size->show(state_.options.Gs1Module);
}

void KindSheet::choosePreset() {
    const SymbolOptions preset = Gs1Preset(kind_, state_.options);
    RefuseExcessReduction(kind_, preset);
    state_.options = preset;
    showOptions();
    redrawDrawn();
}

void KindSheet::showOptions() {
    const OptionHandles& c = options_;
    const SymbolOptions& options = state_.options;
    for (const OptionDescription& option : OptionsOf(kind_)) {
        const std::int32_t value = option.field.get(options);
        switch (option.control) {
            case OptionControl::Layout: {
                const QSignalBlocker quiet1(c.radio1);
                const QSignalBlocker quiet2(c.radio2);
                (value ? c.radio1 : c.radio2)->setChecked(true);
                break;
            }
            case OptionControl::Check: {
                const QSignalBlocker quiet(c.button(option));
                c.button(option)->setChecked(value != 0);
                break;
            }
            case OptionControl::Value: {
                const QSignalBlocker quiet(c.edit(option));
                c.edit(option)->setText(QString::number(value));
                break;
            }
        }
    }
    // The enabling states as the handlers of the layout and the check boxes leave them.
    if (Kind(kind_).isJan()) {
        if (c.radio1->isChecked()) {
            form1_rules::StandardChosen(c);
        } else {
            form1_rules::AlignedChosen(c);
            form1_rules::JanNoTextChanged(c);
        }
    } else {
        FrameChanged(c);
        ItfNoTextChanged(c);
    }
    showGs1Size();
}

}  // namespace zelba
