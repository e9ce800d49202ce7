// Code entry: the handlers of the code edits, the draw buttons, the clear buttons and the
// menu's clear, on the kinds' pages and the magazine and book pages. Each page does the
// work (kind_sheet.cpp, publication_sheet.cpp).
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

void TForm1::ClearButtonClick(SymbolKind kind, int field) {
    page(kind).clearEdit(field);
}

void TForm1::AllClearButtonClick(SymbolKind kind) {
    page(kind).clearAll();
}

void TForm1::N4Click() {
    if (const auto publication = publicationOnView()) {
        sheet(*publication)->clearAll();
    } else {
        AllClearButtonClick(kindOnView());
    }
}

PublicationSheet* TForm1::sheet(PublicationPage page) const {
    return sheets_[static_cast<std::size_t>(page)];
}

std::optional<PublicationPage> TForm1::publicationOnView() const {
    if (Mode < kAllKinds.size()) {
        return std::nullopt;
    }
    return static_cast<PublicationPage>(Mode - kAllKinds.size());
}

int TForm1::PageIndexOf(PublicationPage page) {
    return static_cast<int>(kAllKinds.size()) + static_cast<int>(page);
}

void TForm1::discardDrawing() {
    CodeDigits.clear();
    BarPattern.clear();
}

}  // namespace zelba
