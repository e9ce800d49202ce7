#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include <QString>

#include "encoding/symbol_kind.h"

class QWidget;

namespace zelba {

// The option pages of the settings dialog, described once per family of kinds (JAN-13 and
// JAN-8 share one layout, ITF-14 and ITF-16 the other). In a control name '%' stands for
// the kind letter: "%Edit8" is JEdit8 on the JAN-13 page and SEdit8 on the JAN-8 page.

enum class PageControlRole : std::uint8_t { Radio, Check, Edit };

struct PageControlRow {
    PageControlRole role;
    std::string_view name;
    // A button's caption or an edit's label, for the first and the second kind of the family.
    std::array<std::string_view, 2> text;
    int x;
    int y;
    int width;
    int height;
    // Value edits only: the label's place, the spinner with its range, typing.
    int labelX = 0;
    int labelY = 0;
    std::string_view upDown{};
    std::array<int, 2> minimum{};  // per kind of the family
    int maximum = 0;
    bool typingAllowed = false;
};

// One page: its controls in tab order and the place of the heading "マージン".
struct PageLayout {
    std::span<const PageControlRow> rows;
    int headingX;
    int headingY;
};

const PageLayout& DialogPageLayout(SymbolKind kind);

// The control name of a kind: '%' replaced by the kind letter.
QString ControlName(std::string_view pattern, SymbolKind kind);

// 0 for the first kind of a family (JAN-13, ITF-14), 1 for the second (JAN-8, ITF-16).
int FamilyIndex(SymbolKind kind);

// Builds the option controls of one kind onto its page, with their labels and spinners,
// named as the main window names its controls.
void BuildOptionPage(QWidget* page, SymbolKind kind);

}  // namespace zelba
