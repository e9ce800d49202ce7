// The first showing of the main window: every stored option into its control and field,
// the enabling states that go with them, then the page of Mode with the focus in its
// first code edit. A value stored with the wrong type loads as its factory value and the
// load goes on, so that every edit shows what is drawn and the next close writes back
// every good option; the first such value is reported once the window is complete.
#include <optional>

#include "options/symbol_options.h"
#include "store/window_settings.h"
#include "windows/Zelba02U.h"
#include "windows/kind_sheet.h"
#include "windows/publication_sheet.h"

namespace zelba {

void TForm1::FormShow() {
    std::optional<PlatformError> firstFailure;
    {
        std::unique_ptr<OptionStore> store = OpenStore();
        for (SymbolKind kind : kAllKinds) {
            PageControl1->selectPage(static_cast<int>(kind));
            page(kind).load(*store, firstFailure);
        }
        Publications = ReadPublicationSettings(*store, firstFailure);
    }
    for (PublicationPage publication : kPublicationPages) {
        sheet(publication)->showOptions(Publications.of(publication));
    }
    page(SymbolKind::J).showAddOnGap();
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
