#pragma once

#include <string>
#include <string_view>

#include "encoding/symbol_kind.h"

namespace zelba {

// Each encoder takes a complete CodeDigits of its kind and returns the BarPattern: the
// widths of all bars and spaces, one digit per element, element 0 a bar, guards and
// start/stop included, margins excluded. A non-digit raises "'%s' は整数ではありません".
std::string EncodeJan13(std::string_view codeDigits);
std::string EncodeJan8(std::string_view codeDigits);
std::string EncodeItf14(std::string_view codeDigits);
std::string EncodeItf16(std::string_view codeDigits);

// The encoder of a kind.
std::string EncodeSymbol(SymbolKind kind, std::string_view codeDigits);

}  // namespace zelba
