#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "encoding/symbol_kind.h"
#include "options/symbol_options.h"

namespace zelba {

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kBlack{0, 0, 0};

// (left, top, right, bottom) in drawing units, half-open: it covers left <= x < right
// and top <= y < bottom, so a rectangle with right <= left or bottom <= top is empty.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// What the drawing of a symbol needs of a surface: a solid fill, a text placed by the
// top-left corner of its first character cell (in the surface's text colour, on a
// transparent background), and the advance width of a text. A cell height is ascent
// plus descent of the font, in drawing units.
class Surface {
  public:
    virtual ~Surface() = default;
    virtual void FillRect(const Rect& rect, Colour colour) = 0;
    // A bar of the symbol (black): what a bar width reduction narrows.
    virtual void FillBar(const Rect& rect) { FillRect(rect, kBlack); }
    // Bars in a row, as FillBar draws each: a symbol's bars in one call.
    virtual void FillBars(std::span<const Rect> bars) {
        for (const Rect& bar : bars) {
            FillBar(bar);
        }
    }
    // The bars of a run of elements from left, each element's width a decimal digit in
    // drawing units, bar and space in turn from a bar; each bar from top to bottom, as
    // FillBar draws it. A pattern's dozens of bars in one call, read from the widths
    // themselves.
    virtual void FillBarRun(int left, int top, int bottom, std::string_view widths);
    virtual void TextOut(int x, int y, std::string_view text, int cellHeight) = 0;
    // Tells that the characters of the last text at the places set in `places` (bit i:
    // character i) are Ys that stand for a yen sign, crossed by strokes drawn as fills: a
    // writer of texts as characters writes the sign itself there.
    virtual void MarkYenSigns(std::uint32_t places) { static_cast<void>(places); }
    virtual int TextWidth(std::string_view text, int cellHeight) = 0;
};

// Size of a symbol's picture at 100 %, in drawing units.
int PictureWidth(SymbolKind kind, const SymbolOptions& options);
int PictureHeight(SymbolKind kind, const SymbolOptions& options);

// Draws the symbol on a surface of PictureWidth × PictureHeight units: the white
// background, the ITF frame, the bars of the pattern, the lengthened JAN guard bars and
// the human-readable text, in that order. The pattern must hold at least the kind's
// number of elements, each a decimal digit, and the code digits must be a complete
// CodeDigits; anything else raises a PlatformError before anything is drawn.
void DrawSymbol(Surface& surface, SymbolKind kind, const SymbolOptions& options,
                std::string_view pattern, std::string_view codeDigits);

// The quiet-zone marks of a JAN kind in its text line (DrawSymbol draws them when the
// options' Marks asks and the text is drawn): ">" after the symbol, and for JAN-8 "<"
// before it, from the bars' left edge barsLeft and the text row's top.
void DrawQuietZoneMarks(Surface& surface, SymbolKind kind, int barsLeft, int row, int cellHeight);

}  // namespace zelba
