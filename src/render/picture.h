#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "render/layout.h"

namespace zelba {

// The proportions of the text font that the writers need to place a text by the top
// of its cell: the family the picture asks for, and ascent and cell height (ascent
// plus descent, as Windows counts a positive font height) per unit of em height.
struct FontFace {
    std::string family = "OCRB";
    double ascentPerEm = 0.8;
    double cellPerEm = 1.0;

    // The em height, in whole drawing units, of the font whose cell is cellHeight high.
    int EmHeight(int cellHeight) const;
    // Distance from the top of the cell to the baseline, for a font of that em height.
    double Ascent(int emHeight) const { return ascentPerEm * emHeight; }
};

// Measures texts in the picture's font: the advance of every character, in whole
// drawing units, at the em height that gives the cell height.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    virtual const FontFace& Face() const = 0;
    virtual std::vector<int> Advances(std::string_view text, int emHeight) const = 0;
};

struct FilledRect {
    Rect rect;
    Colour colour;
    friend bool operator==(const FilledRect&, const FilledRect&) = default;
};

// A text with the top-left corner of its first cell at (x, y) and the advance of each
// of its characters (the text holds single-byte characters only).
struct PlacedText {
    int x = 0, y = 0;
    std::string text;
    int cellHeight = 0;
    int emHeight = 0;
    std::vector<int> advances;
    Colour colour;
    friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

using Primitive = std::variant<FilledRect, PlacedText>;

// A symbol's picture: the base picture, recorded at 100 % in drawing units
// (width × height), and the size of the output picture it is shown and handed on at,
// the base scaled by outputWidth / width across and outputHeight / height down.
struct SymbolPicture {
    int width = 0, height = 0;
    int outputWidth = 0, outputHeight = 0;
    FontFace font;
    std::vector<Primitive> primitives;

    double ScaleX() const { return width > 0 ? double(outputWidth) / width : 0.0; }
    double ScaleY() const { return height > 0 ? double(outputHeight) / height : 0.0; }
};

// Output size of a base picture at a magnification in percent: each side times the
// rate over 100, the remainder discarded. A rate that gives a negative side gives 0.
struct OutputSize {
    int width = 0, height = 0;
};
OutputSize ScaledSize(int width, int height, std::int32_t copyRate);

// A surface that records what is drawn on it into a picture. Empty fills and texts of
// no height are dropped: they would draw nothing.
class RecordingSurface : public Surface {
  public:
    RecordingSurface(SymbolPicture& picture, const TextMetrics& metrics, Colour textColour);

    void FillRect(const Rect& rect, Colour colour) override;
    void TextOut(int x, int y, std::string_view text, int cellHeight) override;
    int TextWidth(std::string_view text, int cellHeight) override;

  private:
    SymbolPicture& picture_;
    const TextMetrics& metrics_;
    Colour textColour_;
};

}  // namespace zelba
