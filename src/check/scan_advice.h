#pragma once

#include <string>
#include <string_view>

#include "base/language.h"
#include "check/scan_check.h"
#include "encoding/symbol_kind.h"
#include "options/symbol_options.h"
#include "picture/picture.h"

namespace zelba {

// What the scan check of a picture's raster (the clipboard's image) advises, in the
// language given (the window's Japanese, or zelba-cli's run's language): warning is the
// one line, "" when the raster reads back as the symbol of the code digits.
// Its advice is only what was checked to work. When only the 96 dpi raster fails, its
// modules cut across pixels, and the exact picture (what SVG, EMF and PDF hold) read at
// six times that resolution does read, the warning says so (onlyRasterFails) and names
// the lowest printer resolution of 203, 300, 600 and 1200 dpi that was checked to read at
// which the module is two whole dots or more, inside GS1's range for the kind's use and
// within 5 % of the module in force. Otherwise, or when no resolution is so near, it names
// the magnification nearest the options' at which the modules are whole pixels, the
// module is inside GS1's range and the raster reads back; when none of the nearest does,
// the options that keep any magnification from helping (a bar height of 0, a quiet zone
// narrower than the standard's).
struct ScanAdvice {
    std::string warning;
    bool onlyRasterFails = false;
};
ScanAdvice AdviseOnScan(SymbolKind kind, const SymbolOptions& options, std::string_view codeDigits,
                        const SymbolPicture& picture, Colour textColour, Language language);

// AdviseOnScan's warning alone.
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
