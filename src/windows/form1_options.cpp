// The option controls' handlers: each kind's page writes the field of the kind's options,
// keeps the enabling states of the controls that depend on it, and redraws a drawn code at
// once (kind_sheet.cpp).
#include "windows/Zelba02U.h"
#include "windows/kind_sheet.h"

namespace zelba {

void TForm1::ValueEditChange(SymbolKind kind, const OptionField& field, ValueEdit* edit) {
    page(kind).changeValue(field, edit);
}

void TForm1::Radio1Click(SymbolKind kind) {
    page(kind).chooseStandard();
}

void TForm1::Radio2Click(SymbolKind kind) {
    page(kind).chooseAligned();
}

void TForm1::Check1Click(SymbolKind kind) {
    page(kind).toggleCheck1();
}

void TForm1::Check2Click(SymbolKind kind) {
    page(kind).toggleCheck2();
}

const OptionHandles& TForm1::OptionControls(SymbolKind kind) {
    return page(kind).options();
}

}  // namespace zelba
