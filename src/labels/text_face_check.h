#pragma once

#include <optional>
#include <string>

#include "base/language.h"
#include "labels/label_design.h"
#include "labels/label_font.h"

namespace zelba {

// How a system error number is said: the C library's text, or a caller's own words for it
// (zelba-cli's Japanese ones).
using SystemReasonText = std::string (*)(int error);
std::string LibraryReason(int error);

// Why the face cannot print a label's text lines, in one message in the language asked for:
// IPA Gothic named, with where it was looked for and why it could not be loaded; nothing
// when it is loaded.
std::optional<std::string> FaceRefusal(const LabelFont& font, Language language,
                                       SystemReasonText reason = LibraryReason);

// A label whose design has a text line (a price is one) needs the face of its lines: when
// IPA Gothic (LabelTextFont) cannot be loaded, the run is refused before anything is
// written, rather than printed without its lines. Nothing when the design has no text
// line, which loads no face, or when the face is loaded.
std::optional<std::string> TextFaceRefusal(const LabelDesign& design, Language language,
                                           SystemReasonText reason = LibraryReason);

}  // namespace zelba
