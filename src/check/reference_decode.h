#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zelba {

// The symbologies the grade reads: the JAN kinds as EAN-13 and EAN-8, the ITF kinds as
// Interleaved 2 of 5.
enum class Symbology { Ean13, Ean8, Itf };
std::string_view SymbologyName(Symbology symbology);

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

// The number of elements of each symbology, so that a scan can look for a symbol's
// first bar: true when count elements may form one.
bool IsSymbolElementCount(std::size_t count);

}  // namespace zelba
