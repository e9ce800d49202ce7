#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "encoding/symbol_kind.h"

namespace zelba {

// The layout options of one kind. One record type serves every kind: a JAN kind
// ignores Fr, FrW and Mg; an ITF kind ignores RBtn and Head. Margins, bar height and
// frame width count modules (2 drawing units); Fh and Gp count drawing units;
// CopyRate is the magnification in percent. Two truth values keep the sense of their
// stored values, which reads the other way round from their names: Char true draws NO
// text (the "文字なし" choice), RBtn true is the standard layout with lengthened guard
// bars ("標準"), false the bars all ending on one line ("バーを揃える").
struct SymbolOptions {
    std::uint8_t Bh = 0, LMg = 0, RMg = 0, TMg = 0, BMg = 0, Fh = 0, Gp = 0;
    std::int32_t CopyRate = 100;
    bool RBtn = false, Char = false, Head = false, Fr = false;
    std::uint8_t FrW = 0, Mg = 0;
    // For print: the bar width reduction in micrometres (each bar narrower by it, about its
    // centre), the printer's resolution in dots per inch the picture is made for (0: none,
    // the 96 dpi reference device) and, for the JAN kinds, the quiet-zone marks "<" ">".
    std::int32_t Bwr = 0, Dpi = 0;
    bool Marks = false;
    // The GS1 size (options/gs1_size.h): the module in nanometres that the vector pictures,
    // print and the physical size take exactly, CopyRate then scaling only the 96 dpi
    // raster and the preview; 0 when not set. Not one of the option fields below: it has
    // no spinner of its own and a value name of its own (Gs1ValueName).
    std::int32_t Gs1Module = 0;

    friend bool operator==(const SymbolOptions&, const SymbolOptions&) = default;
};

// The options a new user starts with, and that the settings dialog's factory button
// restores.
SymbolOptions FactoryOptions(SymbolKind kind);

// The range of an option held in one byte.
inline constexpr std::int32_t kByteMinimum = 0;
inline constexpr std::int32_t kByteMaximum = 255;

// How an option field is held: an unsigned byte, a signed 32-bit integer or a flag.
enum class OptionFieldType : std::uint8_t { Byte, Int32, Bool };

// One option field: its name (the store value is the kind letter followed by it,
// "JBh", "ICopyRate") and where the options record holds it.
struct OptionField {
    std::string_view name;
    OptionFieldType type;
    std::uint8_t SymbolOptions::*byteField = nullptr;
    std::int32_t SymbolOptions::*int32Field = nullptr;
    bool SymbolOptions::*boolField = nullptr;

    // Whether the kinds of this kind's family have the field.
    bool appliesTo(SymbolKind kind) const;

    // The field's value widened to 32 bits (a flag is 0 or 1).
    std::int32_t get(const SymbolOptions& options) const;
    // Stores a value that fits the field's type (see fits).
    void set(SymbolOptions& options, std::int32_t value) const;
    // Whether the value fits the field: kByteMinimum–kByteMaximum for a byte, 0 or 1 for
    // a flag.
    bool fits(std::int64_t value) const;
};

// Every option field once: the JAN kinds' fields in their order, then those only the ITF
// kinds have.
std::span<const OptionField> OptionFields();

// The name of a kind's option value in the settings store: the kind letter followed by
// the field name ("JBh", "ICopyRate").
std::string OptionValueName(SymbolKind kind, const OptionField& field);

// The field of that name that the kind has (names compare exactly), if any.
const OptionField* FindOptionField(SymbolKind kind, std::string_view name);

}  // namespace zelba
