#pragma once

#include <string>

#include "picture/picture.h"
#include "render/text_form.h"

namespace zelba {

// The output picture as an SVG document: the base picture's drawing units as its
// viewBox, stretched (not letterboxed) to the output size in pixels. With outlines, each
// text is one path of its glyphs as the PDF draws them, and the document holds no text.
std::string SvgDocument(const SymbolPicture& picture, TextForm textForm = TextForm::Font);

}  // namespace zelba
