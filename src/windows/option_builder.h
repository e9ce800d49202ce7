#pragma once

#include <span>
#include <string_view>

#include "encoding/symbol_kind.h"
#include "windows/option_handles.h"

class QWidget;

namespace zelba {

// A place on a page in pixels at 96 dpi: left, top, width, height.
struct Place {
    int x = 0, y = 0, w = 0, h = 0;
};

// Where one option control of a family stands on a window's page. The control is named by
// the description's name for it (its controlName, or the layout's second button).
struct OptionPlace {
    std::string_view control;
    Place place;      // a button: left, top, width, height; a value edit: left, top
    Place label{};    // a value edit's label: left, top
    int secondX = 0;  // the second kind of the family has it at this left edge (0: the same)
    Place unit{};     // a value edit's unit, where it is not the page's unit place
};

// A window's option page of one family: the controls in tab order, the unit after the
// magnification ("％"), the heading "マージン" above the margins, and the button "印刷..."
// that opens the panel of the print options (bar width reduction, resolution, the JAN
// quiet-zone marks) below itself.
struct OptionPageLayout {
    std::span<const OptionPlace> places;
    Place unit;
    Place marginHeading;
    Place printButton{};
};

// Size of a value edit and of its spinner.
inline constexpr int kValueEditWidth = 25, kWideValueEditWidth = 33, kValueEditHeight = 20;
inline constexpr int kUpDownWidth = 15;

// Builds the option controls of one kind onto its page as the option description and the
// window's layout say: named as the program names them, value edits with their labels and
// spinners holding the spinner's minimum, the print options on their panel ("%PrintPanel",
// opened by "%PrintBtn"). Both windows build their pages with it.
OptionHandles BuildOptionControls(QWidget* page, SymbolKind kind, const OptionPageLayout& layout);

}  // namespace zelba
