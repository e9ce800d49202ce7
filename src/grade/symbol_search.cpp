#include "grade/symbol_search.h"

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

// For each check sum modulo 10, the element a run of pairs reaches, or kNone.
using Reach = std::array<int, 10>;

Reach NoReach() {
    Reach reach;
    reach.fill(kNone);
    return reach;
}

// The ITF symbols a row's widths hold, read from left to right, each piece judged once
// and only when a search asks for it. A run of pairs of characters extends the run from
// the next pair (or, ending at a pair, the run that ends at the pair before it), so what
// a pair reaches is carried along its run: for each check sum v, from_[p][v] is the
// furthest end (the stop's last element) of a run from the pair at p whose pairs' sums add
// up to v, and to_[q][v] the nearest start (the start pattern's first element) of a run
// that ends with the pair at q.
class ItfReading {
  public:
    explicit ItfReading(std::span<const double> widths)
        : w_(widths), sums_(widths.size(), kUnread) {}

    // The last element of the longest span from s that reads as ITF, or kNone.
    int LongestFrom(std::size_t s) {
        const std::size_t pair = s + kItfStartElements;
        if (pair + kItfPairElements > w_.size() || Sum(pair) == kNone ||
            !IsItfStart(w_.subspan(s, kItfStartElements), w_.subspan(pair, kItfPairElements))) {
            return kNone;
        }
        return ReachFrom(pair)[0];
    }

    // The first element of the longest span that ends on e and reads as ITF, or kNone.
    int LongestTo(std::size_t e) {
        constexpr std::size_t kTail = kItfPairElements + kItfStopElements;
        if (e + 1 < kTail) {
            return kNone;
        }
        const std::size_t pair = e + 1 - kTail;
        if (Sum(pair) == kNone || !IsItfStop(w_.subspan(e + 1 - kItfStopElements, kItfStopElements),
                                             w_.subspan(pair, kItfPairElements))) {
            return kNone;
        }
        return ReachTo(pair)[0];
    }

  private:
    static constexpr int kUnread = -2;

    // The check sum of the pair of characters at p, or kNone when its widths read as none.
    int Sum(std::size_t p) {
        if (p + kItfPairElements > w_.size()) {
            return kNone;
        }
        if (sums_[p] == kUnread) {
            const auto digits = ItfPairDigits(w_.subspan(p, kItfPairElements));
            sums_[p] = digits ? CheckSumOf(*digits) : kNone;
        }
        return sums_[p];
    }

    // What the run from the pair at p reaches: the pairs of its run that are not yet
    // known are walked to the first that is (or to the run's end) and filled in backwards.
    const Reach& ReachFrom(std::size_t p) {
        if (from_.empty()) {
            from_.assign(w_.size(), NoReach());
            fromKnown_.assign(w_.size(), false);
        }
        std::vector<std::size_t> run;
        for (std::size_t q = p; Sum(q) != kNone && !fromKnown_[q]; q += kItfPairElements) {
            run.push_back(q);
        }
        for (auto it = run.rbegin(); it != run.rend(); ++it) {
            const std::size_t q = *it;
            const std::size_t next = q + kItfPairElements;
            const Reach* further = Sum(next) != kNone ? &from_[next] : nullptr;
            const bool stop =
                next + kItfStopElements <= w_.size() &&
                IsItfStop(w_.subspan(next, kItfStopElements), w_.subspan(q, kItfPairElements));
            Reach& reach = from_[q];
            for (int v = 0; v < 10; ++v) {
                const int rest = (v - sums_[q] + 10) % 10;
                if (further != nullptr && (*further)[rest] != kNone) {
                    reach[v] = (*further)[rest];
                } else if (stop && sums_[q] == v) {
                    reach[v] = static_cast<int>(next + kItfStopElements - 1);
                }
            }
            fromKnown_[q] = true;
        }
        return from_[p];
    }

    // The mirror of ReachFrom: the run that ends with the pair at p.
    const Reach& ReachTo(std::size_t p) {
        if (to_.empty()) {
            to_.assign(w_.size(), NoReach());
            toKnown_.assign(w_.size(), false);
        }
        std::vector<std::size_t> run;
        for (std::size_t q = p; Sum(q) != kNone && !toKnown_[q]; q -= kItfPairElements) {
            run.push_back(q);
            if (q < kItfPairElements) {
                break;
            }
        }
        for (auto it = run.rbegin(); it != run.rend(); ++it) {
            const std::size_t q = *it;
            const Reach* earlier = q >= kItfPairElements && Sum(q - kItfPairElements) != kNone
                                       ? &to_[q - kItfPairElements]
                                       : nullptr;
            const bool start = q >= kItfStartElements &&
                               IsItfStart(w_.subspan(q - kItfStartElements, kItfStartElements),
                                          w_.subspan(q, kItfPairElements));
            Reach& reach = to_[q];
            for (int v = 0; v < 10; ++v) {
                const int rest = (v - sums_[q] + 10) % 10;
                if (earlier != nullptr && (*earlier)[rest] != kNone) {
                    reach[v] = (*earlier)[rest];
                } else if (start && sums_[q] == v) {
                    reach[v] = static_cast<int>(q - kItfStartElements);
                }
            }
            toKnown_[q] = true;
        }
        return to_[p];
    }

    std::span<const double> w_;
    std::vector<int> sums_;
    std::vector<Reach> from_, to_;
    std::vector<bool> fromKnown_, toKnown_;
};

}  // namespace

std::optional<DecodedSpan> FirstDecodedSpan(std::span<const double> widths, std::size_t firstBar) {
    const std::size_t n = widths.size();
    ItfReading forward(widths);
    // A symbol read from right to left is read from left to right in the mirrored row, the
    // widths summed in the order the decode sums them.
    const std::vector<double> mirrored(widths.rbegin(), widths.rend());
    ItfReading backward(mirrored);
    for (std::size_t first = firstBar; first < n; first += 2) {
        // The elements that may end a symbol begun here, the furthest first.
        std::array<std::size_t, 4> lasts{};
        std::size_t count = 0;
        for (const std::size_t elements : {kEan13Elements, kEan8Elements}) {
            if (first + elements <= n) {
                lasts[count++] = first + elements - 1;
            }
        }
        if (const int end = forward.LongestFrom(first); end != kNone) {
            lasts[count++] = static_cast<std::size_t>(end);
        }
        if (const int start = backward.LongestTo(n - 1 - first); start != kNone) {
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
