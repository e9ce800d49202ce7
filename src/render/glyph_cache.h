#pragma once

#include "picture/picture.h"

namespace zelba {

struct Raster;

// Lays the picture's texts over the raster's fills, each scaled with everything else,
// never laid out again: every glyph the symbol font's, antialiased by FreeType at its
// place to a 64th of a pixel, and blended over what lies below it by its coverage, as the
// fills are. A thread keeps the glyphs it has rendered (glyph_cache.cpp), so a batch
// renders each glyph once per place within a pixel; the pixels never depend on what was
// rendered before or on which thread paints them.
void PaintTexts(const SymbolPicture& picture, Raster& raster);

}  // namespace zelba
