#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "encoding/symbol_kind.h"

namespace zelba {

// The layout options of one kind. One record type serves every kind: a JAN kind
// ignores Fr, FrW and Mg; an ITF kind ignores RBtn and Head. Margins, bar height and
// frame width count modules (2 drawing units); Fh and Gp count drawing units;
// CopyRate is the magnification in percent.
struct SymbolOptions {
    std::uint8_t Bh = 0, LMg = 0, RMg = 0, TMg = 0, BMg = 0, Fh = 0, Gp = 0;
    std::int32_t CopyRate = 100;
    bool RBtn = false, Char = false, Head = false, Fr = false;
    std::uint8_t FrW = 0, Mg = 0;

    friend bool operator==(const SymbolOptions&, const SymbolOptions&) = default;
};

// The options a new user starts with, and that the settings dialog's factory button
// restores.
SymbolOptions FactoryOptions(SymbolKind kind);

// How an option field is held: an unsigned byte, a signed 32-bit integer or a flag.
enum class OptionFieldType : std::uint8_t { Byte, Int32, Bool };

// One option field: its name (the store value is the kind letter followed by it,
// "JBh", "ICopyRate"), the family of kinds that has it and where it lives.
struct OptionField {
    std::string_view name;
    bool jan;  // JAN-13 and JAN-8 have it
    bool itf;  // ITF-14 and ITF-16 have it
    OptionFieldType type;
    std::uint8_t SymbolOptions::*byteField;
    std::int32_t SymbolOptions::*int32Field;
    bool SymbolOptions::*boolField;

    bool appliesTo(SymbolKind kind) const { return Kind(kind).isJan() ? jan : itf; }

    // The field's value widened to 32 bits (a flag is 0 or 1).
    std::int32_t get(const SymbolOptions& options) const;
    // Stores a value that fits the field's type (see fits).
    void set(SymbolOptions& options, std::int32_t value) const;
    // Whether the value fits the field: 0–255 for a byte, 0 or 1 for a flag.
    bool fits(std::int64_t value) const;
};

// Every option field, once.
std::span<const OptionField> OptionFields();

// The name of a kind's option value in the settings store: the kind letter followed by
// the field name ("JBh", "ICopyRate").
std::string OptionValueName(SymbolKind kind, const OptionField& field);

// The field of that name that the kind has (names compare exactly), if any.
const OptionField* FindOptionField(SymbolKind kind, std::string_view name);

}  // namespace zelba
