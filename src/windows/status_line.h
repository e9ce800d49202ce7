#pragma once

#include <optional>
#include <string>

#include <QRect>

#include "encoding/symbol_kind.h"
#include "options/symbol_options.h"
#include "picture/picture.h"
#include "picture/publication_layout.h"
#include "render/raster.h"

class QLabel;
class QWidget;

namespace zelba {

// The status line below the main window's preview, three lines of two rows each: the
// drawn picture's physical size against the GS1 limits, whether its raster reads back as
// the drawn digits with its ISO/IEC 15416 grade, and the rules of its use that it breaks,
// each in red where it warns.
class StatusLine {
  public:
    // The lines at the window's first size; they move down and widen as the window grows.
    static constexpr QRect kSizePlace{8, 348, 430, 30};
    static constexpr QRect kScanPlace{8, 378, 430, 30};
    static constexpr QRect kRulePlace{8, 408, 430, 30};
    static constexpr int kHeight = 86;

    explicit StatusLine(QWidget* client);

    QLabel* const SizeStatus;
    QLabel* const ScanStatus;
    QLabel* const RuleStatus;

    // The lines for a window taller and wider than its first size by so many pixels.
    void place(int wider, int taller);

    // A kind's picture, drawn from codeDigits with its options; addOn is the JAN-13 with
    // its add-on, when that is what was drawn, whose symbol and add-on must both be read.
    void showSymbol(SymbolKind kind, const SymbolOptions& options, const std::string& codeDigits,
                    const std::optional<PublicationPicture>& addOn, const SymbolPicture& picture,
                    const Raster& raster);
    // A magazine's or book's picture; ruleWarning, when not empty, takes the third line
    // in red.
    void showPublication(const PublicationPicture& publication, const SymbolOptions& options,
                         const SymbolPicture& picture, const Raster& raster,
                         const std::string& ruleWarning);
    void clear();
};

}  // namespace zelba
