#include "encoding/symbol_kind.h"

namespace zelba {

namespace {

// The four kinds: letter, page caption, entry fields (control name, length limit),
// typed digits, zero prefix, first symbol digit position, symbol digits, pattern
// elements, bars, symbol width in drawing units. A JAN module is 2 units: guard 3 +
// left half 6 × 7 (4 × 7 for JAN-8) + centre guard 5 + right half + guard 3 modules.
// ITF: start "2222" 8 units + 16 units per digit + stop "522" 9 units.
constexpr std::array<KindInfo, 4> kKinds{{
    {SymbolKind::J,
     'J',
     "JAN(13桁)",
     "jan13",
     {{{"JEdit1", 2}, {"JEdit2", 5}, {"JEdit3", 5}}},
     3,
     12,
     "000",
     4,
     13,
     59,
     30,
     2 * (3 + 6 * 7 + 5 + 6 * 7 + 3)},
    {SymbolKind::S,
     'S',
     "JAN(8桁)",
     "jan8",
     {{{"SEdit1", 7}, {}, {}}},
     1,
     7,
     "00000000",
     9,
     8,
     43,
     22,
     2 * (3 + 4 * 7 + 5 + 4 * 7 + 3)},
    {SymbolKind::I,
     'I',
     "ITF(14桁)",
     "itf14",
     {{{"IEdit1", 1}, {"IEdit2", 7}, {"IEdit3", 5}}},
     3,
     13,
     "00",
     3,
     14,
     77,
     39,
     8 + 16 * 14 + 9},
    {SymbolKind::E,
     'E',
     "ITF(16桁)",
     "itf16",
     {{{"EEdit1", 2}, {"EEdit2", 7}, {"EEdit3", 5}}},
     3,
     14,
     "0",
     1,
     16,
     87,
     44,
     8 + 16 * 16 + 9},
}};

}  // namespace

const KindInfo& Kind(SymbolKind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

std::optional<SymbolKind> KindFromCommandName(std::string_view name) {
    for (const auto& info : kKinds) {
        if (info.commandName == name) {
            return info.kind;
        }
    }
    return std::nullopt;
}

}  // namespace zelba
