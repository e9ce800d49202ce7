#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/platform_error.h"
#include "encoding/symbol_kind.h"
#include "options/publication_description.h"
#include "store/option_store.h"

namespace zelba {

// The GS1 size of each page in the store: the module in nanometres under a name of its
// own per page ("JGs1Module" … "EGs1Module", "MGs1Module", "BGs1Module"), 0 for "not set".
// The names are new to this version: an older store reads as not set everywhere and
// loads unchanged, and an older version passes over them. The reads and writes stand
// apart from the options' so that no moment that stores the options (the close, the
// settings dialog's OK) touches a size unless it asks to.

// The size as stored, or 0 (not set) when the store holds none, one outside the range GS1
// allows for the page's use or no whole number. A value of the wrong type reads as 0 too,
// its failure kept in firstFailure (when none is kept yet) while the read goes on.
std::int32_t ReadGs1Size(OptionStore& store, SymbolKind kind,
                         std::optional<PlatformError>& firstFailure);
std::int32_t ReadGs1Size(OptionStore& store, PublicationPage page,
                         std::optional<PlatformError>& firstFailure);

// Stores the size as its decimal text (0: not set).
void WriteGs1Size(OptionStore& store, SymbolKind kind, std::int32_t moduleNanometres);
void WriteGs1Size(OptionStore& store, PublicationPage page, std::int32_t moduleNanometres);

// Every page's size at once, the four kinds by ordinal and the two pages by PublicationPage.
struct Gs1Sizes {
    std::array<std::int32_t, 4> kinds{};
    std::array<std::int32_t, 2> pages{};
    friend bool operator==(const Gs1Sizes&, const Gs1Sizes&) = default;
};
Gs1Sizes ReadGs1Sizes(OptionStore& store, std::optional<PlatformError>& firstFailure);
void WriteGs1Sizes(OptionStore& store, const Gs1Sizes& sizes);

// The close, as the start-up mode asks for the options: the current sizes when the
// settings at exit are kept, nothing when the stored settings are, not set otherwise (the
// factory values).
void WriteCloseGs1Sizes(OptionStore& store, const StartupFlags& flags, const Gs1Sizes& current);

}  // namespace zelba
