#pragma once

#include <string>
#include <vector>

#include "font/symbol_font.h"
#include "picture/picture.h"
#include "picture/reference_device.h"

namespace zelba {

// The output picture's physical size in millimetres: its pixels on the reference device,
// the same resolution that gives the metafile its frame.
Millimetres PhysicalSizeMillimetres(const SymbolPicture& picture, const ReferenceDevice& device);

// The outline of a placed text in drawing units in the symbol text font: each glyph at its
// own advance from the first cell's left edge, on the baseline the cell's top and the
// font's ascent give. Filled by the non-zero rule, as font outlines are.
std::vector<OutlineStep> PlacedTextOutline(const PlacedText& text, const FontFace& face);

// A number as PDF writes it: fixed notation, at most `decimals` decimals, no trailing
// zeros, whatever the locale.
void AppendPdfNumber(std::string& out, double value, int decimals = 4);

// A filled outline as PDF path operators (m, l, c, closed by h, filled by f), its numbers
// with at most `decimals` decimals.
std::string PdfPathOperators(const std::vector<OutlineStep>& outline, int decimals = 4);

// The output picture as a one-page PDF whose page is exactly its physical size (to a
// ten-thousandth of a point): fills as rectangles, text as glyph outlines.
std::string PdfDocument(const SymbolPicture& picture, const ReferenceDevice& device);

}  // namespace zelba
