#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "encoding/symbol_kind.h"
#include "windows/option_builder.h"

namespace zelba {

// The entry row of one kind's page: code edits, draw button, clear and conversion
// buttons. The code edits' names and length limits come from the kind itself.
struct EntryRow {
    SymbolKind kind;
    std::array<Place, 3> edits;
    Place drawButton;
    std::array<std::optional<Place>, 3> clearButtons;  // "Ｃ" of each edit, where there is one
    Place allClearButton;                              // "ＡＣ"
    std::optional<Place> fixedDigit;                   // ITF-16's leading "0"
    std::array<SymbolKind, 2> conversionTargets;
};

const EntryRow& EntryRowOf(SymbolKind kind);

// The places of the two conversion buttons; every page has them at the same places.
inline constexpr std::array<Place, 2> kConversionButtonPlaces{
    {{250, 6, 73, 17}, {250, 22, 73, 17}}};

// Where the option controls stand on the main window's page of a kind, in tab order.
const OptionPageLayout& OptionPageOf(SymbolKind kind);

// The option fields whose value edits take the focus in this order after the draw button,
// where that order differs from the page's (ITF-16 takes its margins top, left, right,
// bottom).
std::span<const std::string_view> TabOrderOverrideOf(SymbolKind kind);

// Size of a draw button.
inline constexpr int kDrawButtonWidth = 25, kDrawButtonHeight = 27;

}  // namespace zelba
