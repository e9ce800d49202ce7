#pragma once

#include <vector>

#include "picture/picture.h"

namespace zelba {

struct GlyphCoverage;
struct Raster;

// Lays the picture's texts over the raster's fills, each scaled with everything else,
// never laid out again: every glyph the symbol font's, antialiased by FreeType at its
// place to a 64th of a pixel, and blended over what lies below it by its coverage, as the
// fills are. A thread keeps the glyphs it has rendered (glyph_cache.cpp), so a batch
// renders each glyph once per place within a pixel; the pixels never depend on what was
// rendered before or on which thread paints them.
void PaintTexts(const SymbolPicture& picture, Raster& raster);

// One glyph where PaintTexts lays it: its coverage, the raster pixel of its first one, and
// its colour.
struct PlacedGlyph {
    const GlyphCoverage* coverage;
    int x, y;
    Colour colour;
};

// PaintTexts in two steps, for a painter that wants to know which rows the texts touch
// before it lays them: the glyphs of the picture's texts, each where PaintTexts lays it
// (the coverages the thread's own, valid until its next PlaceTexts or PaintTexts), then
// laid over a raster that holds the picture's rows from firstRow on (clipped to them).
void PlaceTexts(const SymbolPicture& picture, std::vector<PlacedGlyph>& placed);
void LayGlyphs(const std::vector<PlacedGlyph>& placed, Raster& raster, int firstRow);

}  // namespace zelba
