#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "encoding/symbol_kind.h"
#include "options/symbol_options.h"

namespace zelba {

// The one description of every option control. JAN-13 and JAN-8 form one family of kinds,
// ITF-14 and ITF-16 the other; the two kinds of a family have the same options and differ
// only where a fact is given per kind. The windows, the store's reads and writes, the
// start-up load and zelba-cli all take their facts from here; each window adds only where
// its controls stand.

// 0 for the first kind of a family (JAN-13, ITF-14), 1 for the second (JAN-8, ITF-16).
std::size_t FamilyIndex(SymbolKind kind);

// A fact per kind of a family, indexed by FamilyIndex.
template <typename T>
using PerKind = std::array<T, 2>;

// What shows an option in the windows.
enum class OptionControl : std::uint8_t {
    Layout,  // two radio buttons: the first ("標準") chosen is 1, the second 0
    Check,   // a check box, ticked is 1
    Value,   // a value edit with its spinner; the spinner's range is the option's range
};

// One option of a family. Control names carry '%' where the kind letter goes: "%Edit6" is
// JEdit6 on the JAN-13 page and SEdit6 on the JAN-8 page.
struct OptionDescription {
    OptionField field;
    OptionControl control;
    std::string_view controlName;       // "%Edit6", "Copy%Edit", "%Check1", "%Radio1"
    std::string_view partnerName;       // a value edit's spinner; the layout's second button
    PerKind<std::string_view> caption;  // a button's caption; a value edit's label
    std::string_view partnerCaption;    // the layout's second button
    std::string_view unit;              // shown after a value edit ("％")
    PerKind<std::int32_t> factory;      // flags: 1 or 0
    PerKind<std::int32_t> minimum;      // value edits: the spinner's range
    std::int32_t maximum;
    bool wide;           // a value edit 33 pixels wide instead of 25 (the bar heights)
    bool typingAllowed;  // a value edit that takes typed text besides its spinner

    // The range a number typed into the value edit may take: a byte's for a byte field
    // (the gap edits have always taken 0-255 typed, beyond their spinners), the spinner's
    // for any other (a resolution of 600 is typed, but not one of 60000).
    std::int32_t typedMinimumOf(SymbolKind kind) const {
        return field.type == OptionFieldType::Byte ? kByteMinimum : minimumOf(kind);
    }
    std::int32_t typedMaximum() const {
        return field.type == OptionFieldType::Byte ? kByteMaximum : maximum;
    }

    std::int32_t factoryOf(SymbolKind kind) const { return factory[FamilyIndex(kind)]; }
    std::int32_t minimumOf(SymbolKind kind) const { return minimum[FamilyIndex(kind)]; }
    std::string_view captionOf(SymbolKind kind) const { return caption[FamilyIndex(kind)]; }
};

// The options of a kind's family in the order the start-up load reads them and the close
// writes them.
std::span<const OptionDescription> OptionsOf(SymbolKind kind);

// The kind's option of that field name, or nullptr.
const OptionDescription* FindOption(SymbolKind kind, std::string_view fieldName);
// The kind's option of that field name; a name the family lacks is a fault of ours.
const OptionDescription& OptionOf(SymbolKind kind, std::string_view fieldName);

// The position of an option in OptionsOf(kind).
std::size_t OptionIndex(SymbolKind kind, const OptionDescription& option);

// Which symbols a page draws. Every page draws symbols of one kind, stacked in tiers top to
// bottom, and its (upper) symbol may carry an add-on (GS1 General Specifications 5.2.3.4:
// EAN-2 or EAN-5 after an EAN-13).
enum class AddOnUse : std::uint8_t {
    None,      // no add-on
    Optional,  // an EAN-2 or EAN-5 when one is typed (the JAN-13 page)
    Five,      // always an EAN-5 (a magazine's price)
};
struct PageSymbols {
    SymbolKind symbol;  // the kind of every symbol on the page
    int tiers;          // symbols stacked: 1, or a book's 2
    AddOnUse addOn;

    bool takesAddOn() const { return addOn != AddOnUse::None; }
    bool stacked() const { return tiers > 1; }
};

// A kind's page draws one symbol of its kind; the JAN-13 page's may carry an add-on.
PageSymbols SymbolsOf(SymbolKind kind);

// The magnifications every kind's spinner and zelba-cli's --rate take, in per cent: the
// range of CopyRate, the same for every kind.
struct RateRange {
    std::int32_t lowest;
    std::int32_t highest;
};
RateRange MagnificationRange();

// The GS1 size each page holds beside its magnification (SymbolOptions::Gs1Module, in
// nanometres; its range per use in options/gs1_size.h). It is stored under a name of its
// own, the kind letter followed by kGs1SizeName ("JGs1Module"), and a store without it
// reads as not set.
inline constexpr std::string_view kGs1SizeName = "Gs1Module";
std::string Gs1ValueName(SymbolKind kind);

// The most options a family has.
inline constexpr std::size_t kMaxFamilyOptions = 14;

// A control name of the description made the name of one kind's control.
std::string ControlName(std::string_view pattern, SymbolKind kind);

}  // namespace zelba
