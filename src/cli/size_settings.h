#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "cli/draw_command.h"
#include "encoding/symbol_kind.h"
#include "options/publication_description.h"
#include "options/symbol_options.h"

// The GS1 size and the GS1 preset on the command line: --gs1 PERCENT, --module MM and
// --preset gs1, shared by draw (every kind and page) and batch. They travel among the
// other settings under their own words, so that they apply in the order given.
namespace zelba::cli {

// Whether a setting's name is --gs1 or --module (a GS1 size), or --preset.
bool IsSizeSetting(std::string_view name);
bool IsPresetSetting(std::string_view name);

// Sets the GS1 size from --gs1 (a percent with at most one decimal) or --module (mm with
// at most three decimals); a value that is no such number, or outside the range GS1
// allows for the kind's use, raises a UsageError naming the range.
void ApplySizeSetting(SymbolKind kind, SymbolOptions& options, std::string_view name,
                      std::string_view value);

// Refuses, with one UsageError, settings that state the size twice: --gs1 with --module,
// and either of them or --preset gs1 with --rate (or --set CopyRate=), which is only the
// 96 dpi screen scale once a GS1 size is set. A --preset other than gs1 is refused too.
void RefuseSizeConflicts(const OptionSettings& settings);

// The options the settings start from: the kind's factory options, or with --preset gs1
// GS1's nominal symbol (Gs1Preset) at the GS1 size the settings give (100 % when none) —
// for a magazine or book page (page) that page's.
SymbolOptions StartingOptions(SymbolKind kind, const OptionSettings& settings,
                              std::optional<PublicationPage> page = std::nullopt);

// Options for every kind, and when pages is given for the magazine and book pages too,
// from the settings in the order given, each starting from StartingOptions. With a kind
// named on the command line, a setting its kind lacks is refused as draw refuses it (and
// the pages take the JAN-13's); without one, a setting goes to the kinds and pages that
// have its field and whose range holds it (a JAN left margin starts at 11 or 7, an ITF one
// at 0), and must fit at least one of them.
void BuildKindOptions(std::optional<SymbolKind> named, const OptionSettings& settings,
                      std::array<SymbolOptions, 4>& kinds,
                      std::array<SymbolOptions, 2>* pages = nullptr);

}  // namespace zelba::cli
