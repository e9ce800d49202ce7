#include "check/symbol_search.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace zelba {

namespace {

constexpr int kNone = -1;

// GS1's check digit over an even number of digits, weights 3, 1, 3, ... leftwards from
// the digit before the check digit, holds when the weighted sum of all the digits, the
// check digit's weight 1, is a multiple of 10: each ITF pair adds its first digit × 3 and
// its second, so the check is carried along the pairs as that sum modulo 10.
int CheckSumOf(const std::array<int, 2>& digits) {
    return (3 * digits[0] + digits[1]) % 10;
}

// At each element, the check sum of the pair of characters its ten widths read as, or
// kNone.
std::vector<int> PairCheckSums(std::span<const double> widths) {
    std::vector<int> sums(widths.size(), kNone);
    for (std::size_t p = 0; p + kItfPairElements <= widths.size(); ++p) {
        if (const auto digits = ItfPairDigits(widths.subspan(p, kItfPairElements))) {
            sums[p] = CheckSumOf(*digits);
        }
    }
    return sums;
}

// For each check sum modulo 10, the element a run of pairs reaches, or kNone.
using Reach = std::array<int, 10>;

Reach NoReach() {
    Reach reach;
    reach.fill(kNone);
    return reach;
}

// For each element, the last element of the longest span from it that reads as ITF from
// left to right, or kNone. reach[p][v] is the furthest end (the stop's last element) of a
// run of pairs from p whose check sums add up to v; a run extends the one from the next
// pair, so each pair is read once.
std::vector<int> ItfEndsFrom(std::span<const double> w) {
    const std::size_t n = w.size();
    const std::vector<int> sums = PairCheckSums(w);
    std::vector<Reach> reach(n, NoReach());
    for (std::size_t p = n; p-- > 0;) {
        if (sums[p] == kNone) {
            continue;
        }
        const std::size_t next = p + kItfPairElements;
        const bool stop =
            next + kItfStopElements <= n &&
            IsItfStop(w.subspan(next, kItfStopElements), w.subspan(p, kItfPairElements));
        for (int v = 0; v < 10; ++v) {
            const int rest = (v - sums[p] + 10) % 10;
            if (next < n && reach[next][rest] != kNone) {
                reach[p][v] = reach[next][rest];
            } else if (stop && sums[p] == v) {
                reach[p][v] = static_cast<int>(next + kItfStopElements - 1);
            }
        }
    }
    std::vector<int> ends(n, kNone);
    for (std::size_t s = 0; s + kItfStartElements + kItfPairElements <= n; ++s) {
        const std::size_t pair = s + kItfStartElements;
        if (reach[pair][0] != kNone &&
            IsItfStart(w.subspan(s, kItfStartElements), w.subspan(pair, kItfPairElements))) {
            ends[s] = reach[pair][0];
        }
    }
    return ends;
}

// For each element, the first element of the longest span that ends on it and reads as ITF
// from left to right, or kNone: the mirror of ItfEndsFrom, reach[q][v] the nearest start
// of a run of pairs that ends with the pair at q.
std::vector<int> ItfStartsTo(std::span<const double> w) {
    const std::size_t n = w.size();
    const std::vector<int> sums = PairCheckSums(w);
    std::vector<Reach> reach(n, NoReach());
    for (std::size_t q = 0; q < n; ++q) {
        if (sums[q] == kNone) {
            continue;
        }
        const bool start = q >= kItfStartElements &&
                           IsItfStart(w.subspan(q - kItfStartElements, kItfStartElements),
                                      w.subspan(q, kItfPairElements));
        for (int v = 0; v < 10; ++v) {
            const int rest = (v - sums[q] + 10) % 10;
            if (q >= kItfPairElements && reach[q - kItfPairElements][rest] != kNone) {
                reach[q][v] = reach[q - kItfPairElements][rest];
            } else if (start && sums[q] == v) {
                reach[q][v] = static_cast<int>(q - kItfStartElements);
            }
        }
    }
    std::vector<int> starts(n, kNone);
    constexpr std::size_t kTail = kItfPairElements + kItfStopElements;
    for (std::size_t e = kTail - 1; e < n; ++e) {
        const std::size_t pair = e + 1 - kTail;
        if (reach[pair][0] != kNone &&
            IsItfStop(w.subspan(e + 1 - kItfStopElements, kItfStopElements),
                      w.subspan(pair, kItfPairElements))) {
            starts[e] = reach[pair][0];
        }
    }
    return starts;
}

}  // namespace

std::optional<DecodedSpan> FirstDecodedSpan(std::span<const double> widths, std::size_t firstBar) {
    const std::size_t n = widths.size();
    const std::vector<int> forward = ItfEndsFrom(widths);
    // A symbol read from right to left is read from left to right in the mirrored row, the
    // widths summed in the order the decode sums them.
    const std::vector<double> mirrored(widths.rbegin(), widths.rend());
    const std::vector<int> backward = ItfStartsTo(mirrored);
    for (std::size_t first = firstBar; first < n; first += 2) {
        // The elements that may end a symbol begun here, the furthest first.
        std::array<std::size_t, 4> lasts{};
        std::size_t count = 0;
        for (const std::size_t elements : {kEan13Elements, kEan8Elements}) {
            if (first + elements <= n) {
                lasts[count++] = first + elements - 1;
            }
        }
        if (forward[first] != kNone) {
            lasts[count++] = static_cast<std::size_t>(forward[first]);
        }
        if (const int start = backward[n - 1 - first]; start != kNone) {
            lasts[count++] = n - 1 - static_cast<std::size_t>(start);
        }
        std::sort(lasts.begin(), lasts.begin() + count, std::greater<>());
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0 && lasts[i] == lasts[i - 1]) {
                continue;
            }
            ReferenceDecode decode = DecodeElements(widths.subspan(first, lasts[i] - first + 1));
            if (decode.decoded) {
                return DecodedSpan{first, lasts[i], std::move(decode)};
            }
        }
    }
    return std::nullopt;
}

}  // namespace zelba
