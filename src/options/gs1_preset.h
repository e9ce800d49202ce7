#pragma once

#include "encoding/symbol_kind.h"
#include "options/publication_description.h"
#include "options/symbol_options.h"

namespace zelba {

// "GS1 標準", `--preset gs1`: the options set to GS1's nominal symbol for the page's use,
// at the GS1 size in force (options.Gs1Module; 100 % when none, which it then sets). The
// magnification and the print options (BWR, 解像度, the quiet-zone marks) stay as they are.
//
// The options count whole modules for the bars and the margins and drawing units (half
// modules) for the text, so GS1's sizes are met as they can be: bars never lower than
// GS1's (a lower bar is truncated), and the whole symbol as high as GS1's within a drawing
// unit. The standard layout's 20-unit text row would make a JAN-13 3.3 mm taller than its
// bars where GS1's digits take 3.08 mm, so the preset lays the digits in one centred line
// under the bars ("バーを揃える"), which holds them in the nominal height:
// - JAN-13 (GS1 General Specifications, EAN-13 nominal, X 0.330 mm: 37.29 × 25.93 mm, bars
//   22.85 mm): quiet zones 11 and 7 modules (ISO/IEC 15420), bars 70 modules (23.10 mm at
//   100 %; 69 would be 22.77), the digits' cell 17 units straight under them, no margin above
//   or below: 113 × 78.5 modules, 37.29 × 25.905 mm.
// - JAN-8 (EAN-8 nominal: 26.73 × 21.31 mm, bars 18.23 mm): quiet zones 7 and 7, bars 56
//   modules (18.48 mm), the same digits: 81 × 64.5 modules, 26.73 × 21.285 mm.
// - ITF-14 and ITF-16 (ITF-14 in general distribution): bars at least 31.75 mm whatever the
//   module (32 modules at 1.016 mm, 65 at 0.495 mm), quiet zones of 10 modules inside a
//   bearer bar frame of GS1's nominal 4.83 mm (5 modules at 1.016 mm) and never under the
//   2 modules GS1 asks for, no margin outside the frame, the digits below at the factory
//   size.
SymbolOptions Gs1Preset(SymbolKind kind, const SymbolOptions& options);

// The same for a magazine's or a book's page: its JAN-13 at the JAN-13's nominal symbol,
// with the page's own rules on top. A magazine's add-on stands 7 modules after the symbol
// (the least of GS1's 7 to 12, as the add-on's rules give it) and keeps the 5-module
// quiet zone GS1 gives an add-on on its right; a book's tiers keep the page's gap, which
// its rules leave open.
PublicationOptions Gs1Preset(PublicationPage page, const PublicationOptions& options);

}  // namespace zelba
