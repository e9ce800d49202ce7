// CopyToForm1: the dialog's options, their enabled states and looks and its page applied
// to the main window, each change through the main window's own handler.
#include <QCheckBox>
#include <QRadioButton>

#include "widgets/controls.h"
#include "windows/SetDlgU.h"
#include "windows/gs1_size_entry.h"

namespace zelba {

namespace {

void SetText(QLineEdit* edit, const QString& text) {
    // Only a real change reaches the edit's change handler.
    if (edit->text() != text) {
        edit->setText(text);
    }
}

// The enabled state and background of an edit the enabling rules grey, with its spinner.
void CopyLook(const ValueEdit* from, ValueEdit* to) {
    if (from != nullptr) {
        SetGreyed(to, from->isGreyed());
    }
}

}  // namespace

void TForm2::CopyToForm1(const OptionValues& values) {
    for (SymbolKind kind : kAllKinds) {
        const OptionHandles& own = options(kind);
        const OptionHandles& main = host_.OptionControls(kind);
        const auto& kindValues = values[static_cast<std::size_t>(kind)];
        // The layout first, so that the main window's rules for it run before the dialog's
        // enabled states are copied over them.
        for (const OptionDescription& option : OptionsOf(kind)) {
            if (option.control == OptionControl::Layout) {
                const bool standard = kindValues[OptionIndex(kind, option)] != 0;
                (standard ? main.radio1 : main.radio2)->setChecked(true);
            }
        }
        for (const OptionDescription& option : OptionsOf(kind)) {
            if (option.control == OptionControl::Check) {
                QAbstractButton* to = main.button(option);
                to->setChecked(kindValues[OptionIndex(kind, option)] != 0);
                if (Kind(kind).isJan()) {
                    to->setEnabled(own.button(option)->isEnabled());
                }
            }
        }
        for (const OptionDescription& option : OptionsOf(kind)) {
            if (option.control == OptionControl::Value) {
                SetText(main.edit(option), QString::number(kindValues[OptionIndex(kind, option)]));
            }
        }
        if (main.frameWidth != nullptr) {
            CopyLook(own.frameWidth, main.frameWidth);
        }
        CopyLook(own.textSize, main.textSize);
        CopyLook(own.gap, main.gap);
        // Last, over the options it may need (a reduction it would overtake is refused by
        // the main window's own handler).
        if (main.gs1Size != nullptr) {
            main.gs1Size->set(own.gs1Size->module());
        }
    }
    copyPublicationsToForm1();
    host_.ShowPage(PageControl1->currentIndex());
}

}  // namespace zelba
