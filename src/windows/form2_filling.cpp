// The settings dialog's showing: its controls filled from the main window in the
// factory-values and settings-at-exit modes, from the store in the stored-settings mode.
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

#include "store/gs1_settings.h"
#include "store/window_settings.h"
#include "widgets/controls.h"
#include "windows/SetDlgU.h"
#include "windows/gs1_size_entry.h"

namespace zelba {

namespace {

constexpr int kPageCount = 4;

}  // namespace

void TForm2::FormShow() {
    const StartupFlags& flags = host_.Flags();
    CheckBox1->setChecked(flags.PosWrite);
    if (flags.LastWrite || !flags.RegWrite) {
        copyFromMainWindow();
        copyPublicationsFromMainWindow();
        (flags.LastWrite ? RadioButton2 : RadioButton3)->setChecked(true);
    } else {
        readFromStore();
    }
    for (SymbolKind kind : kAllKinds) {
        applyEnablingRules(kind);
    }
}

void TForm2::copyFromMainWindow() {
    for (SymbolKind kind : kAllKinds) {
        const OptionHandles& main = host_.OptionControls(kind);
        const OptionHandles& own = options(kind);
        for (const OptionDescription& option : OptionsOf(kind)) {
            switch (option.control) {
                case OptionControl::Layout:
                    selectLayout(kind, main.radio1->isChecked());
                    break;
                case OptionControl::Check:
                    own.button(option)->setChecked(main.button(option)->isChecked());
                    break;
                case OptionControl::Value:
                    own.edit(option)->setText(main.edit(option)->text());
                    break;
            }
        }
        if (own.gs1Size != nullptr && main.gs1Size != nullptr) {
            own.gs1Size->show(main.gs1Size->module());
        }
    }
    selectPage(host_.CurrentPage());
}

void TForm2::readFromStore() {
    const std::unique_ptr<OptionStore> store = host_.OpenStore();
    for (SymbolKind kind : kAllKinds) {
        const OptionHandles& own = options(kind);
        for (const OptionDescription& option : OptionsOf(kind)) {
            // Shown as the main window would load it, so that OK applies what start-up would.
            const std::int32_t value = ReadOptionValue(*store, kind, option);
            switch (option.control) {
                case OptionControl::Layout:
                    selectLayout(kind, value != 0);
                    break;
                case OptionControl::Check:
                    own.button(option)->setChecked(value != 0);
                    break;
                case OptionControl::Value:
                    own.edit(option)->setText(QString::number(value));
                    break;
            }
        }
        // A size of the wrong type shows as not set, as the kinds' reads here show theirs.
        std::optional<PlatformError> ignored;
        own.gs1Size->show(ReadGs1Size(*store, kind, ignored));
    }
    // A page number that names no page shows the first page rather than none.
    const std::int32_t mode = store->ReadInteger(value_names::Mode, 0);
    selectPage(mode >= 0 && mode < kPageCount ? mode : 0);
    readPublicationsFromStore(*store);
    RadioButton1->setChecked(true);
    store->Close();
}

}  // namespace zelba
