#include "grade/reference_decode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

#include "encoding/width_tables.h"

namespace zelba {

namespace {

// EAN-13 and EAN-8 in modules: the same terms as their elements, a character 7 modules wide.
constexpr double kEan13Modules = 3 + 6 * 7 + 5 + 6 * 7 + 3;
constexpr double kEan8Modules = 3 + 4 * 7 + 5 + 4 * 7 + 3;
// The start pattern is four narrow elements, the stop a wide bar, a narrow space and a
// narrow bar (ISO/IEC 16390).
constexpr std::string_view kItfStart = "NNNN";
constexpr std::string_view kItfStop = "WNN";

bool HasValidCheckDigit(std::string_view digits) {
    // GS1 modulo 10: weights 3, 1, 3, … leftwards from the digit before the check digit.
    int sum = 0;
    int weight = 3;
    for (std::size_t i = digits.size() - 1; i-- > 0;) {
        sum += (digits[i] - '0') * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10 == digits.back() - '0';
}

// One decision of the reference algorithm: a measurement and its margin to the nearest
// decision threshold, as a fraction of the margin an ideal measurement has.
struct Decision {
    int value = 0;
    double margin = 0;
};

// ISO/IEC 15420 reference decode: an edge-to-similar-edge distance e of a character T
// wide is E modules when (E - 0.5) T/7 <= e < (E + 0.5) T/7, E from 2 to 5.
std::optional<Decision> ModulesOf(double e, double t) {
    const double modules = e * 7 / t;
    const int value = static_cast<int>(std::lround(modules));
    if (value < 2 || value > 5) {
        return std::nullopt;
    }
    return Decision{value, 1 - 2 * std::abs(modules - value)};
}

// The candidates of one EAN character: the widths in modules and whether the half's
// characters begin with a space. Left half: number sets A (odd parity) and B (even);
// right half: set C (the widths of A, beginning with a bar).
struct EanCharacter {
    int digit;
    bool evenParity;
    std::array<int, 4> modules;
};

// Built once from the width tables: the left half's 20 candidates, then the right half's 10.
struct EanCandidateTable {
    std::vector<EanCharacter> left, right;
    EanCandidateTable() {
        for (int digit = 0; digit < 10; ++digit) {
            std::array<int, 4> a{};
            std::array<int, 4> b{};
            for (int i = 0; i < 4; ++i) {
                a[i] = (tables::LCodeWidths[digit][i] - '0') / 2;
                b[i] = (tables::GCodeWidths[digit][i] - '0') / 2;
            }
            left.push_back({digit, false, a});
            left.push_back({digit, true, b});
            right.push_back({digit, false, a});
        }
    }
};

const std::vector<EanCharacter>& EanCandidates(bool leftHalf) {
    static const EanCandidateTable table;
    return leftHalf ? table.left : table.right;
}

struct EanDecision {
    EanCharacter character;
    double margin;
};

// Decodes one character from its four element widths. Characters 1 and 7 (and 2 and 8)
// share their edge-to-similar-edge distances; the sum of the two bars' widths tells them
// apart, with its threshold midway between the two.
std::optional<EanDecision> DecodeEanCharacter(std::span<const double> w, bool leftHalf) {
    const double t = w[0] + w[1] + w[2] + w[3];
    const auto e1 = ModulesOf(w[0] + w[1], t);
    const auto e2 = ModulesOf(w[1] + w[2], t);
    if (!e1 || !e2) {
        return std::nullopt;
    }
    // In the left half a character begins with a space, so its bars are elements 1 and 3.
    const std::size_t firstBar = leftHalf ? 1 : 0;
    const double barModules = (w[firstBar] + w[firstBar + 2]) * 7 / t;
    // At most two characters share their distances.
    std::array<EanCharacter, 2> matches{};
    std::size_t found = 0;
    for (const EanCharacter& c : EanCandidates(leftHalf)) {
        if (c.modules[0] + c.modules[1] == e1->value && c.modules[1] + c.modules[2] == e2->value &&
            found < matches.size()) {
            matches[found++] = c;
        }
    }
    if (found == 0) {
        return std::nullopt;
    }
    double margin = std::min(e1->margin, e2->margin);
    const auto bars = [&](const EanCharacter& c) {
        return c.modules[firstBar] + c.modules[firstBar + 2];
    };
    if (found == 2) {
        const double threshold = (bars(matches[0]) + bars(matches[1])) / 2.0;
        const double ideal = std::abs(bars(matches[0]) - threshold);
        const bool first = (barModules < threshold) == (bars(matches[0]) < threshold);
        margin = std::min(margin, std::abs(barModules - threshold) / ideal);
        return EanDecision{first ? matches[0] : matches[1], margin};
    }
    return EanDecision{matches[0], margin};
}

// Guard elements are single modules; one of two modules or more is no guard. (Blur and
// ink spread move single edges by up to half a module without harming the characters,
// whose edge-to-similar-edge distances they leave alone.)
bool IsGuard(std::span<const double> w, double module) {
    return std::all_of(w.begin(), w.end(),
                       [&](double width) { return std::abs(width - module) < module; });
}

ReferenceDecode DecodeEan(std::span<const double> w) {
    const bool ean13 = w.size() == kEan13Elements;
    const int perHalf = ean13 ? 6 : 4;
    const double module =
        std::accumulate(w.begin(), w.end(), 0.0) / (ean13 ? kEan13Modules : kEan8Modules);
    const std::size_t centre = 3 + perHalf * 4;
    if (!IsGuard(w.subspan(0, 3), module) || !IsGuard(w.subspan(centre, 5), module) ||
        !IsGuard(w.subspan(w.size() - 3), module)) {
        return {};
    }
    std::string digits;
    std::string parity;
    double decodability = 1;
    for (int i = 0; i < perHalf * 2; ++i) {
        const bool left = i < perHalf;
        const std::size_t start = left ? 3 + i * 4 : centre + 5 + (i - perHalf) * 4;
        const auto c = DecodeEanCharacter(w.subspan(start, 4), left);
        if (!c) {
            return {};
        }
        digits += static_cast<char>('0' + c->character.digit);
        if (left) {
            parity += c->character.evenParity ? 'G' : 'L';
        } else if (c->character.evenParity) {
            return {};
        }
        decodability = std::min(decodability, c->margin);
    }
    if (ean13) {
        // The leading digit is carried by the parities of the left half (ISO/IEC 15420).
        const auto found =
            std::find(tables::Jan13ParityTable.begin(), tables::Jan13ParityTable.end(), parity);
        if (found == tables::Jan13ParityTable.end()) {
            return {};
        }
        digits.insert(digits.begin(),
                      static_cast<char>('0' + (found - tables::Jan13ParityTable.begin())));
    } else if (parity != std::string(4, 'L')) {
        return {};
    }
    if (!HasValidCheckDigit(digits)) {
        return {};
    }
    ReferenceDecode result;
    result.decoded = true;
    result.symbology = ean13 ? Symbology::Ean13 : Symbology::Ean8;
    result.digits = digits;
    result.decodability = decodability;
    result.module = module;
    // GS1 General Specifications, symbol table: EAN-13 needs 11 modules of
    // quiet zone on the left and 7 on the right, EAN-8 7 on either side.
    result.leftQuietModules = ean13 ? 11 : 7;
    result.rightQuietModules = 7;
    return result;
}

// ISO/IEC 16390 reference decode for wide-to-narrow ratio 2.5: a pair of characters is
// S = 2 × (2 × 2.5 + 3) = 16 modules wide, and the wide/narrow threshold 7S/64 lies
// midway between a narrow (1 module) and a wide element (2.5 modules).
struct ItfElements {
    std::string wide;  // 'W' or 'N' per element
    double margin = 1;
};

ItfElements ClassifyItf(std::span<const double> w, double pairWidth) {
    const double threshold = 7 * pairWidth / 64;
    const double idealMargin = threshold - pairWidth / 16;
    ItfElements result;
    for (double width : w) {
        result.wide += width > threshold ? 'W' : 'N';
        result.margin = std::min(result.margin, std::abs(width - threshold) / idealMargin);
    }
    return result;
}

// The wide/narrow pattern of each digit's five elements, built once from the width table.
std::optional<int> ItfDigit(std::string_view pattern) {
    static const std::array<std::string, 10> patterns = [] {
        std::array<std::string, 10> built;
        for (int digit = 0; digit < 10; ++digit) {
            for (char c : tables::ItfDigitWidths[digit]) {
                built[digit] += c == '5' ? 'W' : 'N';
            }
        }
        return built;
    }();
    const auto found = std::find(patterns.begin(), patterns.end(), pattern);
    if (found == patterns.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - patterns.begin());
}

// A pair of characters: the bars carry the first digit, the spaces the second; each pair
// is judged against its own width.
struct ItfPair {
    int first = 0;
    int second = 0;
    ItfElements elements;
};

std::optional<ItfPair> ReadItfPair(std::span<const double> pair) {
    const ItfElements elements = ClassifyItf(pair, std::accumulate(pair.begin(), pair.end(), 0.0));
    std::string bars;
    std::string spaces;
    for (std::size_t i = 0; i < kItfPairElements; ++i) {
        (i % 2 == 0 ? bars : spaces) += elements.wide[i];
    }
    const auto first = ItfDigit(bars);
    const auto second = ItfDigit(spaces);
    if (!first || !second) {
        return std::nullopt;
    }
    return ItfPair{*first, *second, elements};
}

ReferenceDecode DecodeItf(std::span<const double> w) {
    const std::size_t pairs = (w.size() - kItfStartElements - kItfStopElements) / kItfPairElements;
    std::string digits;
    double decodability = 1;
    double narrowSum = 0;
    int narrowCount = 0;
    for (std::size_t p = 0; p < pairs; ++p) {
        const auto pair = w.subspan(kItfStartElements + p * kItfPairElements, kItfPairElements);
        const auto read = ReadItfPair(pair);
        if (!read) {
            return {};
        }
        for (std::size_t i = 0; i < kItfPairElements; ++i) {
            if (read->elements.wide[i] == 'N') {
                narrowSum += pair[i];
                ++narrowCount;
            }
        }
        digits += static_cast<char>('0' + read->first);
        digits += static_cast<char>('0' + read->second);
        decodability = std::min(decodability, read->elements.margin);
    }
    // The start and stop patterns are judged against the threshold of the pair beside them.
    const auto firstPair = w.subspan(kItfStartElements, kItfPairElements);
    const auto lastPair =
        w.subspan(w.size() - kItfStopElements - kItfPairElements, kItfPairElements);
    const ItfElements start = ClassifyItf(w.subspan(0, kItfStartElements),
                                          std::accumulate(firstPair.begin(), firstPair.end(), 0.0));
    const ItfElements stop = ClassifyItf(w.subspan(w.size() - kItfStopElements),
                                         std::accumulate(lastPair.begin(), lastPair.end(), 0.0));
    if (start.wide != kItfStart || stop.wide != kItfStop || !HasValidCheckDigit(digits)) {
        return {};
    }
    ReferenceDecode result;
    result.decoded = true;
    result.symbology = Symbology::Itf;
    result.digits = digits;
    result.decodability = std::min({decodability, start.margin, stop.margin});
    result.module = narrowCount > 0 ? narrowSum / narrowCount : 0;
    // GS1 General Specifications: ITF-14 asks 10 modules of quiet zone on either side.
    result.leftQuietModules = 10;
    result.rightQuietModules = 10;
    return result;
}

bool IsItfCount(std::size_t count) {
    return count > kItfStartElements + kItfStopElements &&
           (count - kItfStartElements - kItfStopElements) % kItfPairElements == 0;
}

ReferenceDecode DecodeForward(std::span<const double> w) {
    if (w.size() == kEan13Elements || w.size() == kEan8Elements) {
        return DecodeEan(w);
    }
    if (IsItfCount(w.size())) {
        return DecodeItf(w);
    }
    return {};
}

}  // namespace

std::optional<std::array<int, 2>> ItfPairDigits(std::span<const double> pair) {
    const auto read = ReadItfPair(pair);
    if (!read) {
        return std::nullopt;
    }
    return std::array{read->first, read->second};
}

bool IsItfStart(std::span<const double> start, std::span<const double> firstPair) {
    return ClassifyItf(start, std::accumulate(firstPair.begin(), firstPair.end(), 0.0)).wide ==
           kItfStart;
}

bool IsItfStop(std::span<const double> stop, std::span<const double> lastPair) {
    return ClassifyItf(stop, std::accumulate(lastPair.begin(), lastPair.end(), 0.0)).wide ==
           kItfStop;
}

ReferenceDecode DecodeElements(std::span<const double> widths) {
    if (widths.size() % 2 == 0 || widths.empty()) {
        return {};
    }
    ReferenceDecode forward = DecodeForward(widths);
    if (forward.decoded) {
        return forward;
    }
    std::vector<double> reversed(widths.rbegin(), widths.rend());
    ReferenceDecode backward = DecodeForward(reversed);
    if (backward.decoded) {
        std::swap(backward.leftQuietModules, backward.rightQuietModules);
    }
    return backward;
}

}  // namespace zelba
