#pragma once

#include <QFont>

#include "render/picture.h"

namespace zelba {

// Maps the family names the program asks for onto the faces a Linux system has:
// "OCRB" onto OCR-B ("OCR B", Debian's fonts-ocr-b) with fixed-pitch fallbacks, and
// the two Windows Gothic faces onto their metric-compatible IPA faces. Call once, after
// the application object exists and before anything is drawn.
void InstallFontSubstitutions();

// The font of the symbols' human-readable text.
QFont SymbolTextFont();

// Text measurement in the symbol text font: the font's proportions as the writers
// need them, and per-character advances in whole drawing units. Made once, on the
// first call, from the font as it is then (so after InstallFontSubstitutions and with
// the application object alive); from then on it never changes and every thread may
// read it at once without further cost.
const TextMetrics& SymbolTextMetrics();

}  // namespace zelba
