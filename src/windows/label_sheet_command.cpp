// The main window's "ラベル印刷(&L)..." command.
#include "windows/label_sheet_command.h"

#include "encoding/code_digits.h"
#include "sheets/template_catalogue.h"
#include "windows/Zelba02U.h"
#include "windows/label_sheet_dialog.h"
#include "windows/window_pages.h"

namespace zelba {

namespace {

// The JAN page's code as its symbol digits, when the page on view is a JAN page with its
// code drawn.
QString DrawnJanCode(const TForm1& form) {
    if (form.Pages->publicationOnView() || form.BarPattern.empty() || form.CodeDigits.empty()) {
        return {};
    }
    const SymbolKind kind = form.Pages->kindOnView();
    if (kind != SymbolKind::J && kind != SymbolKind::S) {
        return {};
    }
    return QString::fromStdString(SymbolDigits(kind, form.CodeDigits));
}

}  // namespace

void OpenLabelSheetDialog(TForm1& form) {
    if (!form.LabelTemplates) {
        form.LabelTemplates = std::make_shared<const TemplateCatalogue>(
            TemplateCatalogue::Standard(Language::Japanese));
    }
    LabelSheetDialog dialog(
        *form.LabelTemplates, [&form] { return form.OpenStore(); }, form.Options, &form);
    if (const QString code = DrawnJanCode(form); !code.isEmpty()) {
        dialog.offerCode(code);
    }
    dialog.exec();
}

}  // namespace zelba
