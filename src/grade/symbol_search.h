#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "grade/reference_decode.h"

namespace zelba {

// A span of a row's elements, first to last (both included), and what the reference
// decode read from it.
struct DecodedSpan {
    std::size_t first = 0;
    std::size_t last = 0;
    ReferenceDecode decode;
};

// Of the spans of elements that begin and end on a bar (the bars stand at firstBar,
// firstBar + 2, ...), the one the reference decode reads that begins furthest left, the
// longest of those: what decoding every span in turn would give, in time linear in the
// number of elements. EAN-13 and EAN-8 have a fixed number of elements, so a first
// element has one span of each; an ITF symbol's length is its own, and the longest ITF
// span from each element is found from the pairs of characters, each read once.
std::optional<DecodedSpan> FirstDecodedSpan(std::span<const double> widths, std::size_t firstBar);

}  // namespace zelba
