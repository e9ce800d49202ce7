// The first showing of the main window: every stored option into its control and field,
// the enabling states that go with them, then the page of Mode with the focus in its
// first code edit.
#include <QCheckBox>
#include <QRadioButton>

#include "options/symbol_options.h"
#include "store/window_settings.h"
#include "windows/Zelba02U.h"

namespace zelba {

void TForm1::loadKind(SymbolKind kind, OptionStore& store) {
    const KindPage& c = page(kind);
    SymbolOptions& options = KindOptions(kind);
    for (const OptionDescription& option : OptionsOf(kind)) {
        const std::int32_t value = ReadOptionValue(store, kind, option);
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
}

void TForm1::FormShow() {
    {
        std::unique_ptr<OptionStore> store = OpenStore();
        try {
            for (SymbolKind kind : kAllKinds) {
                PageControl1->selectPage(static_cast<int>(kind));
                loadKind(kind, *store);
                applyEnablingRule(kind);
            }
        } catch (...) {
            // The window is shown with the page whose load failed; Mode names it, so
            // that what is typed there is drawn as that page's kind.
            Mode = static_cast<std::uint8_t>(PageControl1->currentIndex());
            throw;
        }
    }
    if (Mode >= kAllKinds.size()) {
        Mode = 0;
    }
    PageControl1->selectPage(Mode);
    page(kindOnView()).codeEdits.front()->setFocus();
}

}  // namespace zelba
