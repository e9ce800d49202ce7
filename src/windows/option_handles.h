#pragma once

#include <array>

#include "encoding/symbol_kind.h"
#include "options/option_description.h"

class QAbstractButton;
class QCheckBox;
class QRadioButton;

namespace zelba {

class Gs1SizeEntry;
class ValueEdit;

// The option controls of one kind's page, as both windows build them: the typed handles
// through which the handlers and the settings dialog reach them.
struct OptionHandles {
    SymbolKind kind = SymbolKind::J;
    QRadioButton* radio1 = nullptr;          // JAN: "標準"
    QRadioButton* radio2 = nullptr;          // JAN: "バーを揃える"
    QCheckBox* check1 = nullptr;             // JAN: "文字なし"; ITF: "枠あり"
    QCheckBox* check2 = nullptr;             // JAN: the head mark; ITF: "文字なし"
    ValueEdit* frameWidth = nullptr;         // ITF: "枠幅"
    ValueEdit* textSize = nullptr;           // "文字サイズ"
    ValueEdit* gap = nullptr;                // "バーとテキストの間隔"
    QAbstractButton* printButton = nullptr;  // "印刷...", which opens the print options
    Gs1SizeEntry* gs1Size = nullptr;         // the GS1 size, on the print options' panel

    // The control of each option of OptionsOf(kind), at the option's index: the value edit
    // of a number, the button that stands for 1 of a flag (for the layout "標準").
    std::array<ValueEdit*, kMaxFamilyOptions> edits{};
    std::array<QAbstractButton*, kMaxFamilyOptions> buttons{};

    ValueEdit* edit(const OptionDescription& option) const {
        return edits[OptionIndex(kind, option)];
    }
    QAbstractButton* button(const OptionDescription& option) const {
        return buttons[OptionIndex(kind, option)];
    }
};

}  // namespace zelba
