// The first showing of the main window: every stored option into its control and field,
// the enabling states that go with them, then the page of Mode with the focus in its
// first code edit.
#include <QCheckBox>
#include <QRadioButton>

#include "render/symbol_options.h"
#include "settings/option_table.h"
#include "settings/window_settings.h"
#include "ui/Zelba02U.h"

namespace zelba {

void TForm1::loadKind(SymbolKind kind, OptionStore& store) {
    KindPage& c = page(kind);
    SymbolOptions& options = KindOptions(kind);
    for (const OptionEntry& entry : zelba::OptionsOf(kind)) {
        const OptionField* field = FindOptionField(kind, entry.field);
        const std::int32_t value = ReadOptionValue(store, entry);
        if (entry.type == OptionType::Bool) {
            if (entry.field == "RBtn") {
                // The layout is a pair of radio buttons: the other one takes the choice.
                (value ? c.radio1 : c.radio2)->setChecked(true);
                field->set(options, c.radio1->isChecked() ? 1 : 0);
            } else {
                auto* check = c.sheet->findChild<QCheckBox*>(ControlNameOf(entry));
                check->setChecked(value);
                field->set(options, check->isChecked() ? 1 : 0);
            }
            continue;
        }
        auto* edit = c.sheet->findChild<ValueEdit*>(ControlNameOf(entry));
        edit->setText(QString::number(value));
        field->set(options, value);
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
