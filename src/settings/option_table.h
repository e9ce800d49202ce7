#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "encoding/symbol_kind.h"
#include "render/symbol_options.h"

namespace zelba {

// How a stored option is held: as its field of the options record.
using OptionType = OptionFieldType;

// One stored option: its field, its value name in the store (kind letter + field), its
// factory value, and the control of the main window and the settings dialog that shows
// it (a Bool option: the check box, or for RBtn the "標準" radio button).
struct OptionEntry {
    SymbolKind kind;
    std::string_view field;      // "Bh", "CopyRate", …
    std::string_view valueName;  // "JBh", "ICopyRate", …
    OptionType type;
    std::int32_t factory;      // booleans: 1 true, 0 false
    std::string_view control;  // "JEdit6", "CopyJEdit", "JRadio1", …
};

// Every option value of the store, kind by kind (J, S, I, E), each kind in the order the
// start-up load reads it.
std::span<const OptionEntry> OptionTable();

// The options of one kind, in the load order.
std::span<const OptionEntry> OptionsOf(SymbolKind kind);

// The order the close writes a kind's options in.
std::span<const std::string_view> CloseWriteOrder(SymbolKind kind);

// The order the settings dialog's OK writes a kind's options in.
std::span<const std::string_view> DialogWriteOrder(SymbolKind kind);

const OptionEntry& FindOption(SymbolKind kind, std::string_view field);

}  // namespace zelba
