#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "encoding/symbology.h"

namespace zelba {

// What the reference decode algorithm makes of a run of element widths (bar first, bars
// and spaces alternating, quiet zones excluded): the symbol's digits, check digit
// included; its decodability (1 for ideal widths, 0 at a decision threshold); the mean
// narrow module in the widths' unit; and the quiet zones the symbology asks, in modules.
struct ReferenceDecode {
    bool decoded = false;
    Symbology symbology = Symbology::Ean13;
    std::string digits;
    double decodability = 0;
    double module = 0;
    double leftQuietModules = 0;
    double rightQuietModules = 0;
};

// Tries EAN-13, EAN-8 (ISO/IEC 15420) or Interleaved 2 of 5 (ISO/IEC 16390) as the
// number of elements allows, read from either end; the digits must carry a valid GS1
// check digit.
ReferenceDecode DecodeElements(std::span<const double> widths);

// EAN-13: side guard 3 + 6 characters × 4 + centre guard 5 + 6 × 4 + side guard 3;
// EAN-8 the same with 4 characters per half (ISO/IEC 15420).
inline constexpr std::size_t kEan13Elements = 3 + 6 * 4 + 5 + 6 * 4 + 3;
inline constexpr std::size_t kEan8Elements = 3 + 4 * 4 + 5 + 4 * 4 + 3;

// Interleaved 2 of 5 in the pieces its reference decode judges one by one (ISO/IEC 16390),
// so that a search can judge each piece of a row once: a symbol is the start pattern (4
// elements), pairs of characters (10 elements each) and the stop pattern (3 elements).
inline constexpr std::size_t kItfStartElements = 4;
inline constexpr std::size_t kItfPairElements = 10;
inline constexpr std::size_t kItfStopElements = 3;
// The two digits of a pair of characters, judged against the pair's own width, or nothing.
std::optional<std::array<int, 2>> ItfPairDigits(std::span<const double> pair);
// Whether four widths read as the start pattern, and three as the stop, each judged
// against the pair beside it.
bool IsItfStart(std::span<const double> start, std::span<const double> firstPair);
bool IsItfStop(std::span<const double> stop, std::span<const double> lastPair);

}  // namespace zelba
