#include "encoding/symbology.h"

namespace zelba {

Symbology SymbologyOf(SymbolKind kind) {
    switch (kind) {
        case SymbolKind::J:
            return Symbology::Ean13;
        case SymbolKind::S:
            return Symbology::Ean8;
        case SymbolKind::I:
        case SymbolKind::E:
            break;
    }
    return Symbology::Itf;
}

std::string_view SymbologyName(Symbology symbology) {
    switch (symbology) {
        case Symbology::Ean13:
            return "EAN-13";
        case Symbology::Ean8:
            return "EAN-8";
        case Symbology::Itf:
            return "ITF";
    }
    return "";
}

}  // namespace zelba
