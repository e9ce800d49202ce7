#pragma once

#include <array>
#include <string_view>

// Element widths in drawing units; one module is 2 units.
namespace zelba::tables {

// ISO/IEC 15420 number set A (L code), each module doubled. Set C (the R code) has the
// same widths and differs only in starting with a bar, which its place settles.
inline constexpr std::array<std::string_view, 10> LCodeWidths{
    "6422", "4442", "4244", "2822", "2264", "2462", "2228", "2624", "2426", "6224"};

// ISO/IEC 15420 number set B (G code), each module doubled.
inline constexpr std::array<std::string_view, 10> GCodeWidths{
    "2246", "2444", "4424", "2282", "4622", "2642", "8222", "4262", "6242", "4226"};

// EAN-13 parity of symbol digits 2 to 7 by the leading digit (ISO/IEC 15420).
inline constexpr std::array<std::string_view, 10> Jan13ParityTable{
    "LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
    "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

// ISO/IEC 15420 guard patterns: side guard bar-space-bar, centre guard space-bar-space-bar-space.
inline constexpr std::string_view kSideGuard = "222";
inline constexpr std::string_view kCentreGuard = "22222";

// ISO/IEC 16390 Interleaved 2 of 5 digit table, N = 2 units, W = 5 units (ratio 2.5).
inline constexpr std::array<std::string_view, 10> ItfDigitWidths{
    "22552", "52225", "25225", "55222", "22525", "52522", "25522", "22255", "52252", "25252"};

// ISO/IEC 16390 start (narrow bar, space, bar, space) and stop (wide bar, narrow space, narrow
// bar).
inline constexpr std::string_view kItfStart = "2222";
inline constexpr std::string_view kItfStop = "522";

}  // namespace zelba::tables
