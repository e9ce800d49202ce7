#pragma once

#include <string>
#include <string_view>

#include "encoding/drawing_units.h"

namespace zelba {

// The two add-on symbols that may follow a JAN-13 (ISO/IEC 15420 annex, GS1 General
// Specifications 5.2.2.6): EAN-2 and EAN-5.
// Start: bar 1, space 1, bar 2 modules; separator: space 1, bar 1 (in drawing units).
inline constexpr std::string_view kAddOnStart = "224";
inline constexpr std::string_view kAddOnSeparator = "22";
inline constexpr int kAddOnStartModules = ModulesOfWidths(kAddOnStart);  // 4
inline constexpr int kAddOnCharacterModules = 7;  // one symbol character, as in the JAN-13
inline constexpr int kAddOnSeparatorModules = ModulesOfWidths(kAddOnSeparator);  // 2

// Modules of an add-on of 2 or 5 digits: start + characters + separators between them
// (EAN-2: 4 + 2 × 7 + 2 = 20; EAN-5: 4 + 5 × 7 + 4 × 2 = 47).
constexpr int AddOnModules(int digitCount) {
    return kAddOnStartModules + digitCount * kAddOnCharacterModules +
           (digitCount - 1) * kAddOnSeparatorModules;
}

// The parities of an add-on's characters, "L" or "G" each: EAN-2 by its value mod 4,
// EAN-5 by its check value (3 × the odd-placed digits + 9 × the even-placed) mod 10.
// Takes 2 or 5 ASCII digits.
std::string_view AddOnParities(std::string_view digits);

// The add-on's element widths in drawing units (one module is 2 units), element 0 a bar:
// start, then each character in number set A or B by its parity, separators between.
// Takes 2 or 5 ASCII digits; anything else raises std::invalid_argument.
std::string EncodeAddOn(std::string_view digits);

// Whether a text is an add-on: exactly 2 or 5 ASCII digits.
bool IsAddOn(std::string_view digits);

}  // namespace zelba
