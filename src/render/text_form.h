#pragma once

namespace zelba {

// How a vector picture writes its texts: as characters in the symbol font's family, which
// the viewer's fonts draw, or as the symbol font's glyph outlines filled in the text's
// colour, which need no font where the file is opened (what print shops ask for). The PDF
// always writes outlines and the EMF always characters; the choice is the SVG's.
enum class TextForm { Font, Outline };

}  // namespace zelba
