#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>

#include "encoding/code_digits.h"
#include "encoding/encoders.h"
#include "encoding/width_tables.h"

namespace zelba {
namespace {

constexpr int kCodesPerKind = 3000;

std::string RandomCodeDigits(SymbolKind kind, std::mt19937& rng) {
    std::uniform_int_distribution<int> digit(0, 9);
    const KindInfo& info = Kind(kind);
    std::string code(info.zeroPrefix);
    for (int i = 0; i < info.typedDigits; ++i) {
        code += static_cast<char>('0' + digit(rng));
    }
    return code;
}

int WidthSum(const std::string& pattern) {
    return std::accumulate(pattern.begin(), pattern.end(), 0,
                           [](int sum, char c) { return sum + (c - '0'); });
}

class EncoderProperties : public ::testing::TestWithParam<SymbolKind> {};

TEST_P(EncoderProperties, HoldForGeneratedCodes) {
    const SymbolKind kind = GetParam();
    const KindInfo& info = Kind(kind);
    std::mt19937 rng(20261215 + static_cast<int>(kind));
    for (int n = 0; n < kCodesPerKind; ++n) {
        const std::string code = RandomCodeDigits(kind, rng);
        const std::string pattern = EncodeSymbol(kind, code);
        ASSERT_EQ(static_cast<int>(pattern.size()), info.patternLength) << code;
        ASSERT_EQ(static_cast<int>((pattern.size() + 1) / 2), info.barCount) << code;
        ASSERT_EQ(WidthSum(pattern), info.symbolWidth) << code;
        if (info.isJan()) {
            ASSERT_EQ(pattern.find_first_not_of("2468"), std::string::npos) << code;
            continue;
        }
        ASSERT_EQ(pattern.find_first_not_of("25"), std::string::npos) << code;
        // The check digit is the second digit of the last pair: the spaces (odd
        // elements) of the last ten elements before the stop pattern.
        const std::string lastPair = pattern.substr(pattern.size() - 3 - 10, 10);
        std::string spaces;
        for (std::size_t k = 1; k < lastPair.size(); k += 2) {
            spaces += lastPair[k];
        }
        ASSERT_EQ(spaces, tables::ItfDigitWidths[CalcCheckDigit(code)]) << code;
    }
}

// Reading the pattern back element by element gives the symbol digits again: ITF
// pairs carry the first digit in their bars (even elements) and the second in their
// spaces; JAN characters are found in the L table (or the G table on the left).
std::string DecodeForTest(SymbolKind kind, const std::string& pattern) {
    std::string digits;
    const auto find = [](const auto& table, const std::string& widths) {
        for (std::size_t d = 0; d < table.size(); ++d) {
            if (table[d] == widths) {
                return static_cast<char>('0' + d);
            }
        }
        return '?';
    };
    if (!Kind(kind).isJan()) {
        for (std::size_t at = 4; at + 3 < pattern.size(); at += 10) {
            std::string bars, spaces;
            for (std::size_t k = 0; k < 10; k += 2) {
                bars += pattern[at + k];
                spaces += pattern[at + k + 1];
            }
            digits += find(tables::ItfDigitWidths, bars);
            digits += find(tables::ItfDigitWidths, spaces);
        }
        return digits;
    }
    const std::size_t half = kind == SymbolKind::J ? 6 : 4;
    for (std::size_t i = 0; i < 2 * half; ++i) {
        const std::size_t at = 3 + 4 * i + (i >= half ? 5 : 0);
        const std::string widths = pattern.substr(at, 4);
        char d = find(tables::LCodeWidths, widths);
        if (d == '?' && i < half) {
            d = find(tables::GCodeWidths, widths);
        }
        digits += d;
    }
    return digits;
}

TEST_P(EncoderProperties, PatternReadsBackAsTheSymbolDigits) {
    const SymbolKind kind = GetParam();
    std::mt19937 rng(7 + static_cast<int>(kind));
    for (int n = 0; n < kCodesPerKind; ++n) {
        const std::string code = RandomCodeDigits(kind, rng);
        std::string expected = SymbolDigits(kind, code);
        if (kind == SymbolKind::J) {
            expected.erase(0, 1);  // the leading digit is carried by parity, not drawn
        }
        ASSERT_EQ(DecodeForTest(kind, EncodeSymbol(kind, code)), expected) << code;
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, EncoderProperties,
                         ::testing::Values(SymbolKind::J, SymbolKind::S, SymbolKind::I,
                                           SymbolKind::E),
                         [](const auto& info) { return std::string(1, Kind(info.param).letter); });

}  // namespace
}  // namespace zelba
