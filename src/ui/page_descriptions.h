#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "encoding/symbol_kind.h"

namespace zelba {

// A place on a page in pixels at 96 dpi: left, top, width, height.
struct Place {
    int x = 0, y = 0, w = 0, h = 0;
};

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

// What an option control is.
enum class OptionControl { Radio, Check, Value };

// One option control of a kind family (JAN-13 and JAN-8, or ITF-14 and ITF-16), in tab
// order. Names carry '%' where the kind letter goes; where the second page of the family
// differs, the *Second members say how.
struct OptionRow {
    OptionControl control;
    std::string_view name;     // "%Edit6", "Copy%Edit", "%Radio1"
    std::string_view caption;  // radio button or check box; for a value edit its label
    std::string_view captionSecond;
    Place place;  // a value edit: only x, y (its size is 25 × 20, or 33 × 20 when wide)
    int xSecond;  // 0: the same place on the second page
    bool wide = false;
    Place label{};             // a value edit's label (x, y)
    std::string_view field{};  // the SymbolOptions field a value edit writes
    std::string_view upDown{};
    int minimum = 0, minimumSecond = 0, maximum = 0;
    bool typingAllowed = false;
};

std::span<const OptionRow> OptionRowsOf(SymbolKind kind);

// The heading "マージン" above a family's margin edits.
Place MarginHeadingOf(SymbolKind kind);

// The controls that take the focus in Tab order after the draw button, where that order
// differs from the rows' order (ITF-16 takes its margins top, left, right, bottom).
std::span<const std::string_view> TabOrderOverrideOf(SymbolKind kind);

// A name of the family table made the name of one kind's control.
std::string ControlName(std::string_view pattern, SymbolKind kind);

// The kind's own value of a row that differs between the two pages of its family.
int RowX(const OptionRow& row, SymbolKind kind);
int RowMinimum(const OptionRow& row, SymbolKind kind);
std::string_view RowCaption(const OptionRow& row, SymbolKind kind);

// The "％" behind the magnification edit of every page.
inline constexpr Place kPercentLabel{402, 16};

// Size of a value edit and of its spinner.
inline constexpr int kValueEditWidth = 25, kWideValueEditWidth = 33, kValueEditHeight = 20;
inline constexpr int kUpDownWidth = 15;
// Size of a draw button.
inline constexpr int kDrawButtonWidth = 25, kDrawButtonHeight = 27;

}  // namespace zelba
