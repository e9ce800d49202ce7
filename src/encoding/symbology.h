#pragma once

#include <cstdint>
#include <string_view>

#include "encoding/symbol_kind.h"

namespace zelba {

// The symbologies the kinds are printed in, as decoders and verifiers name them: the JAN
// kinds are EAN-13 and EAN-8 (ISO/IEC 15420), the ITF kinds Interleaved 2 of 5 (ISO/IEC
// 16390).
enum class Symbology : std::uint8_t { Ean13, Ean8, Itf };

Symbology SymbologyOf(SymbolKind kind);

// "EAN-13", "EAN-8", "ITF".
std::string_view SymbologyName(Symbology symbology);

}  // namespace zelba
