#pragma once

#include <string>
#include <string_view>

#include "base/language.h"
#include "check/scan_check.h"
#include "encoding/symbol_kind.h"
#include "options/symbol_options.h"
#include "picture/picture.h"

namespace zelba {

// The one-line warning, in the language given (the window's Japanese, or zelba-cli's run's
// language), when a picture's raster (the clipboard's
// image) does not read back as the symbol of the code digits; "" when it does. Its advice
// is only what was checked to work: the magnification nearest the options' at which the
// modules are whole pixels and the raster reads back; when none of the nearest does, the
// options that keep any magnification from helping (a bar height of 0, a quiet zone
// narrower than the standard's).
std::string ScanWarning(SymbolKind kind, const SymbolOptions& options, std::string_view codeDigits,
                        const SymbolPicture& picture, Colour textColour, Language language);

// The warning that a check was skipped because the reader could not be loaded (scan
// not checked), with the loader's reason.
std::string NotCheckedWarning(const ScanCheck& scan, Language language);

// The options of a picture that no magnification mends, named in the language and
// joined by "; ", or "" when there is none: a bar height of 0, a quiet zone narrower than
// ISO/IEC 15420 (JAN-13 11 modules left, 7 right; JAN-8 7 each side) or the GS1 General
// Specifications (ITF 10 modules each side) give it.
std::string OptionsAtFault(SymbolKind kind, const SymbolOptions& options, Language language);

}  // namespace zelba
