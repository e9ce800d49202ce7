#include "grade/symbol_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "encoding/code_digits.h"
#include "encoding/encoders.h"
#include "encoding/width_tables.h"

namespace zelba {
namespace {

// What trying every span gives: from each bar leftmost first, every length a symbology
// allows, longest first. The search must give the same in linear time.
std::optional<DecodedSpan> EverySpanDecoded(const std::vector<double>& widths,
                                            std::size_t firstBar) {
    const auto symbolLength = [](std::size_t count) {
        return count == kEan13Elements || count == kEan8Elements ||
               (count > kItfStartElements + kItfStopElements &&
                (count - kItfStartElements - kItfStopElements) % kItfPairElements == 0);
    };
    for (std::size_t first = firstBar; first < widths.size(); first += 2) {
        for (std::size_t last = widths.size() - 1; last > first; --last) {
            if (!symbolLength(last - first + 1)) {
                continue;
            }
            ReferenceDecode decode =
                DecodeElements(std::span(widths).subspan(first, last - first + 1));
            if (decode.decoded) {
                return DecodedSpan{first, last, decode};
            }
        }
    }
    return std::nullopt;
}

// Rows built to hold many spans that nearly read: runs of ITF pairs with random digits
// (a tenth of their check digits hold), start and stop patterns among them, whole symbols
// of each kind forwards and backwards, a little jitter, and random widths between.
class RowMaker {
  public:
    explicit RowMaker(unsigned seed) : random_(seed) {}

    std::vector<double> Row() {
        std::vector<double> row;
        const int pieces = Pick(1, 12);
        for (int i = 0; i < pieces; ++i) {
            std::string units;
            switch (Pick(0, 6)) {
                case 0:
                    units = std::string(tables::kItfStart);
                    break;
                case 1:
                    units = std::string(tables::kItfStop);
                    break;
                case 2:
                case 3:
                    for (int pairs = Pick(1, 4); pairs > 0; --pairs) {
                        units += ItfPair(Pick(0, 9), Pick(0, 9));
                    }
                    break;
                case 4:
                    units = Symbol();
                    break;
                case 5:
                    units = Symbol();
                    units.assign(units.rbegin(), units.rend());
                    break;
                default:
                    for (int k = Pick(1, 9); k > 0; --k) {
                        units += static_cast<char>('0' + Pick(1, 9));
                    }
            }
            for (char c : units) {
                row.push_back((c - '0') * (1 + Jitter()));
            }
        }
        if (row.size() % 2 == 0) {
            row.push_back(2);
        }
        return row;
    }

  private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    double Jitter() { return random_() % 4 == 0 ? 0.2 * (Pick(0, 10) - 5) / 5 : 0; }

    static std::string ItfPair(int first, int second) {
        std::string pair;
        for (int i = 0; i < 5; ++i) {
            pair += tables::ItfDigitWidths[first][i];
            pair += tables::ItfDigitWidths[second][i];
        }
        return pair;
    }

    std::string Symbol() {
        static const std::pair<SymbolKind, std::string> symbols[] = {
            {SymbolKind::J, "490123456789"},
            {SymbolKind::S, "4901234"},
            {SymbolKind::I, "1490123456789"},
            {SymbolKind::E, "14901234567890"}};
        const auto& [kind, typed] = symbols[Pick(0, 3)];
        return EncodeSymbol(kind, std::string(Kind(kind).zeroPrefix) + typed);
    }

    std::mt19937 random_;
};

TEST(SymbolSearch, FindsWhatTryingEverySpanFinds) {
    RowMaker maker(16390);
    int decoded = 0;
    for (int round = 0; round < 400; ++round) {
        const std::vector<double> row = maker.Row();
        for (const std::size_t firstBar : {0u, 1u}) {
            SCOPED_TRACE("round " + std::to_string(round) + ", first bar " +
                         std::to_string(firstBar));
            const auto expected = EverySpanDecoded(row, firstBar);
            const auto found = FirstDecodedSpan(row, firstBar);
            ASSERT_EQ(found.has_value(), expected.has_value());
            if (expected) {
                ++decoded;
                EXPECT_EQ(found->first, expected->first);
                EXPECT_EQ(found->last, expected->last);
                EXPECT_EQ(found->decode.digits, expected->decode.digits);
                EXPECT_EQ(found->decode.symbology, expected->decode.symbology);
                EXPECT_EQ(found->decode.decodability, expected->decode.decodability);
            }
        }
    }
    // Enough rows hold a symbol for the comparison to mean something.
    EXPECT_GT(decoded, 200);
}

// Pairs "10" begin with a wide bar, a narrow space and a narrow bar, as the stop pattern
// does, and every tenth of them completes a valid check digit: 10, 20 and 30 pairs all read,
// and the longest is taken.
TEST(SymbolSearch, TakesTheLongestItfFromTheFirstBar) {
    std::string units(tables::kItfStart);
    for (int pairs = 0; pairs < 30; ++pairs) {
        for (int i = 0; i < 5; ++i) {
            units += tables::ItfDigitWidths[1][i];
            units += tables::ItfDigitWidths[0][i];
        }
    }
    units += tables::kItfStop;
    std::vector<double> row;
    for (char c : units) {
        row.push_back(c - '0');
    }
    for (const std::size_t pairs : {10u, 20u}) {
        const std::size_t count = kItfStartElements + pairs * kItfPairElements + kItfStopElements;
        EXPECT_TRUE(DecodeElements(std::span(row).subspan(0, count)).decoded) << pairs;
    }
    const auto found = FirstDecodedSpan(row, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->first, 0u);
    EXPECT_EQ(found->last, row.size() - 1);
    std::string digits;
    for (int pairs = 0; pairs < 30; ++pairs) {
        digits += "10";
    }
    EXPECT_EQ(found->decode.digits, digits);
}

TEST(SymbolSearch, ARowWithoutASymbolGivesNothing) {
    EXPECT_FALSE(FirstDecodedSpan({}, 0));
    EXPECT_FALSE(FirstDecodedSpan(std::vector<double>(3, 1.0), 0));
    EXPECT_FALSE(FirstDecodedSpan(std::vector<double>(400, 2.0), 1));
}

}  // namespace
}  // namespace zelba
