#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "encoding/symbol_kind.h"

namespace zelba {

// A GS1 size: the narrow module a page's vector pictures, print and PDF are made at,
// stated as printers state it — a GS1 magnification of the use's nominal module, or the
// module in millimetres. Held in nanometres (SymbolOptions::Gs1Module), which keeps both
// forms exact: a tenth of a percent of 0.330 mm is 330 nm, of 1.016 mm 1016 nm, and a
// thousandth of a millimetre is 1000 nm. 0 is "not set": the magnification (CopyRate)
// sizes every output, as it always has.
inline constexpr std::int32_t kGs1NotSet = 0;

// The modules a use allows, in nanometres. The GS1 General Specifications' symbol tables:
// EAN-13 and EAN-8 at the retail point of sale X 0.264–0.660 mm around the nominal 0.330
// mm (80–200 %); ITF-14 in general distribution X 0.495–1.016 mm, the nominal (100 %)
// being 1.016 mm. ITF-16, which GS1 no longer defines, is held to the ITF-14 figures, as
// the status line holds it; a magazine's and a book's symbols are JAN-13s.
struct Gs1SizeRange {
    std::int32_t nominal;
    std::int32_t least;
    std::int32_t most;
};
const Gs1SizeRange& Gs1SizeRangeOf(SymbolKind kind);

// The module of a GS1 magnification given in tenths of a percent (925 is 92.5 %).
std::int32_t ModuleOfGs1Tenths(SymbolKind kind, std::int32_t tenths);

// The GS1 magnification of a module in percent (unrounded).
double Gs1PercentOf(SymbolKind kind, std::int32_t moduleNanometres);

// Whether a module is one the kind's use allows.
bool InGs1Range(SymbolKind kind, std::int32_t moduleNanometres);

// A GS1 magnification as typed: a whole number of percent with at most one decimal
// ("100", "92.5"), as tenths; nothing for anything else (signs, spaces, two decimals).
std::optional<std::int32_t> ParseGs1Tenths(std::string_view text);

// A module as typed in millimetres with at most three decimals ("0.330", "1"), in
// nanometres; nothing for anything else.
std::optional<std::int32_t> ParseModuleNanometres(std::string_view text);

// The range as the refusals and the windows write it: the magnifications in tenths whose
// module the use allows ("80.0-200.0 %", "48.8-100.0 %"), and the modules
// ("0.264-0.660 mm"). The separator is given: "-" for the command line, "〜" for the
// windows.
std::string Gs1PercentRangeText(SymbolKind kind, std::string_view separator);
std::string Gs1ModuleRangeText(SymbolKind kind, std::string_view separator);

// A module as its GS1 magnification with one decimal ("92.5") and in millimetres with
// three ("0.305").
std::string Gs1PercentText(SymbolKind kind, std::int32_t moduleNanometres);
std::string ModuleMillimetresText(std::int32_t moduleNanometres);

}  // namespace zelba
