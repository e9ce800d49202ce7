// The first showing of the main window: every stored option into its control and field,
// the enabling states that go with them, then the page of Mode with the focus in its
// first code edit. A value stored with the wrong type loads as its factory value and the
// load goes on, so that every edit shows what is drawn and the next close writes back
// every good option; the first such value is reported once the window is complete.
#include <optional>

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "options/symbol_options.h"
#include "store/window_settings.h"
#include "windows/Zelba02U.h"
#include "windows/publication_sheet.h"

namespace zelba {

void TForm1::loadKind(SymbolKind kind, OptionStore& store,
                      std::optional<PlatformError>& firstFailure) {
    const KindPage& c = page(kind);
    SymbolOptions& options = KindOptions(kind);
    for (const OptionDescription& option : OptionsOf(kind)) {
        std::int32_t value = option.factoryOf(kind);
        try {
            value = ReadOptionValue(store, kind, option);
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
}

void TForm1::FormShow() {
    std::optional<PlatformError> firstFailure;
    {
        std::unique_ptr<OptionStore> store = OpenStore();
        for (SymbolKind kind : kAllKinds) {
            PageControl1->selectPage(static_cast<int>(kind));
            loadKind(kind, *store, firstFailure);
            applyEnablingRule(kind);
        }
        Publications = ReadPublicationSettings(*store, firstFailure);
    }
    for (PublicationPage publication : kPublicationPages) {
        sheet(publication)->showOptions(Publications.of(publication));
    }
    {
        const QSignalBlocker quiet(JAddOnGapEdit);
        JAddOnGapEdit->setText(QString::number(Publications.jan13AddOnGap));
    }
    if (Mode >= kAllKinds.size()) {
        Mode = 0;
    }
    // Mode names one of the four kinds' pages; a magazine or book page on view at the
    // close has its own value.
    if (flags.LastWrite && Publications.pageOnView) {
        Mode = static_cast<std::uint8_t>(PageIndexOf(*Publications.pageOnView));
    }
    PageControl1->selectPage(Mode);
    focusFirstEdit();
    if (firstFailure) {
        throw *firstFailure;
    }
}

}  // namespace zelba
