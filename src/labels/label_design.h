#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/language.h"
#include "encoding/symbol_kind.h"
#include "lists/product_row.h"
#include "options/symbol_options.h"
#include "picture/picture.h"
#include "sheets/label_template.h"

namespace zelba {

enum class TextAlignment { Left, Centre, Right };
enum class TextPlace { Above, Below };
// How a price line is shown: as the list writes it, "¥1,280" or "1,280円".
enum class PriceForm { AsWritten, YenSign, YenSuffix };

// One text line of a label: the list's text column of the same order, its size in
// points, its alignment in the safe area, and whether it stands above or below the symbol.
struct LabelTextLine {
    double points = 8;
    TextAlignment alignment = TextAlignment::Centre;
    TextPlace place = TextPlace::Below;
    bool price = false;
};

inline constexpr std::size_t kMostTextLines = 4;

// What every label of a run shares: the symbol's options per kind (by ordinal), as the
// pages and draw take them, and the text lines.
struct LabelDesign {
    std::array<SymbolOptions, 4> options{
        FactoryOptions(SymbolKind::J), FactoryOptions(SymbolKind::S), FactoryOptions(SymbolKind::I),
        FactoryOptions(SymbolKind::E)};
    // The kind of every code; without one, the kind the digits' count gives.
    std::optional<SymbolKind> kind;
    std::vector<LabelTextLine> lines;
    // A line too wide shrinks down to this size before it is cut.
    double floorPoints = 5;
    PriceForm priceForm = PriceForm::AsWritten;
};

// A text line as laid on the label: each glyph of the label font at its x, on one
// baseline, in millimetres from the label's top-left corner; em is the size in mm.
struct PlacedLine {
    std::vector<std::uint32_t> glyphs;
    std::vector<double> x;
    double baseline = 0;
    double em = 0;
};

// One label of a row, laid out: the symbol's picture and where it stands (millimetres
// from the label's corner), its text lines, and what was changed to make them fit.
struct LabelArt {
    SymbolKind kind = SymbolKind::J;
    std::string codeDigits;
    std::string symbolDigits;
    SymbolPicture picture;
    std::int32_t copyRate = 100;
    double symbolLeft = 0, symbolTop = 0;
    double symbolWidth = 0, symbolHeight = 0;
    std::vector<PlacedLine> lines;
    std::vector<std::string> warnings;
};

// A row that cannot be printed, with the one message that says why.
struct LabelRefusal {
    std::string message;
};

// The code of a row as a kind and its CodeDigits: a kind's typed digits or the symbol's
// (ReadWholeCode), the kind given or else told by the count of digits (12 or 13 JAN-13,
// 7 or 8 JAN-8, 14 ITF-14, 16 ITF-16). A refusal names the fault.
struct LabelCode {
    SymbolKind kind = SymbolKind::J;
    std::string codeDigits;
};
std::optional<LabelCode> ReadLabelCode(const std::string& text, std::optional<SymbolKind> kind,
                                       std::string& message, Language language);

// The price in a text written with its digits (and perhaps "¥", "￥", "円" and commas),
// in the form asked for: "¥1,280" or "1,280円". Any other text stays as it is.
std::string FormatPrice(const std::string& text, PriceForm form);

// The safe area of a template's label: the label less the template's margin on each side.
struct SafeArea {
    double left = 0, top = 0, width = 0, height = 0;
};
// The label less its template's margin, and never less than 1 mm from its edges.
SafeArea SafeAreaOf(const LabelTemplate& sheet);

// Lays one row out on a label of the template: the symbol at the size its options give,
// centred in the safe area with the text lines stacked above and below it. A line wider
// than the safe area shrinks towards the floor size, then is cut with "…", and a warning
// says so. A symbol that does not fit with its lines is a refusal naming the largest
// magnification that fits; nothing is scaled silently.
std::optional<LabelArt> LayOutLabel(const LabelDesign& design, const LabelTemplate& sheet,
                                    const ProductRow& row, LabelRefusal& refusal,
                                    Language language);

}  // namespace zelba
