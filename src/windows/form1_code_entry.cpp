// Code entry: the handlers of the code edits, the draw buttons, the clear buttons and the
// menu's clear. Each kind's page does the work (kind_sheet.cpp).
#include "windows/Zelba02U.h"
#include "windows/kind_sheet.h"
#include "windows/publication_sheet.h"

namespace zelba {

void TForm1::CodeEditChange(SymbolKind kind, int field) {
    page(kind).changeCode(field);
}

void TForm1::CodeEditPaste(SymbolKind kind, const QString& text) {
    page(kind).pasteCode(text);
}

void TForm1::DrawButtonClick(SymbolKind kind) {
    page(kind).draw();
}

void TForm1::AddOnEditChange() {
    page(SymbolKind::J).changeAddOn();
}

void TForm1::AddOnGapEditChange() {
    page(SymbolKind::J).changeAddOnGap();
}

void TForm1::ClearButtonClick(SymbolKind kind, int field) {
    page(kind).clearEdit(field);
}

void TForm1::AllClearButtonClick(SymbolKind kind) {
    page(kind).clearAll();
}

void TForm1::N4Click() {
    if (const auto publication = publicationOnView()) {
        PublicationAllClearClick(*publication);
    } else {
        AllClearButtonClick(kindOnView());
    }
}

void TForm1::discardDrawing() {
    CodeDigits.clear();
    BarPattern.clear();
}

}  // namespace zelba
