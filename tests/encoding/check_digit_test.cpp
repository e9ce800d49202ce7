#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/platform_error.h"
#include "encoding/code_digits.h"

namespace zelba {
namespace {

struct BuildCase {
    SymbolKind kind;
    std::vector<std::string> fields;
    std::string expected;
};

TEST(CodeDigitsBuild, CompleteEntriesArePaddedWithTheKindsZeros) {
    const BuildCase cases[] = {
        {SymbolKind::J, {"12", "34567", "89012"}, "000123456789012"},
        {SymbolKind::S, {"1234567"}, "000000001234567"},
        {SymbolKind::I, {"1", "1234567", "89012"}, "001123456789012"},
        {SymbolKind::E, {"12", "1234567", "89012"}, "012123456789012"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildCodeDigits(c.kind, c.fields), c.expected) << c.expected;
    }
}

TEST(CodeDigitsBuild, IncompleteOrOverlongEntriesGiveNothing) {
    EXPECT_EQ(BuildCodeDigits(SymbolKind::J, std::vector<std::string>{"12", "34567", "8901"}), "");
    EXPECT_EQ(BuildCodeDigits(SymbolKind::S, std::vector<std::string>{""}), "");
    EXPECT_EQ(BuildCodeDigits(SymbolKind::S, std::vector<std::string>{"12345678"}), "");
    EXPECT_EQ(BuildCodeDigits(SymbolKind::I, std::vector<std::string>{"", "1234567", "89012"}), "");
}

TEST(CodeDigitsBuild, LengthCountsCharactersNotBytes) {
    // A pasted full-width digit is one character: the entry is complete and the
    // digit conversion refuses it later.
    const std::string code = BuildCodeDigits(SymbolKind::S, std::vector<std::string>{"123456７"});
    EXPECT_EQ(code, "00000000123456７");
    try {
        CalcCheckDigit(code);
        FAIL() << "a full-width digit was accepted";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "'７' は整数ではありません");
    }
}

struct CheckCase {
    const char* codeDigits;
    int expected;
    const char* why;
};

TEST(CheckDigit, WorkedExamplesAndEdges) {
    const CheckCase cases[] = {
        {"000123456789012", 8, "JAN-13 example"},
        {"000000001234567", 0, "JAN-8 example, sum a multiple of 10"},
        {"001123456789012", 5, "ITF-14 example"},
        {"012123456789012", 1, "ITF-16 example"},
        {"000000000000000", 0, "all zeros give 0, never 10"},
        {"999999999999999", 1, "largest sum 279"},
        {"000490123456789", 4, "JAN-13 typed 49 01234 56789"},
        {"000000004901234", 7, "JAN-8 typed 4901234"},
        {"001490123456789", 1, "ITF-14 typed 1 4901234 56789"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalcCheckDigit(c.codeDigits), c.expected) << c.why;
    }
}

TEST(CheckDigit, ZeroPrefixChangesNothing) {
    // JAN-13 000001234567 and JAN-8 1234567 are the same padded code.
    EXPECT_EQ(BuildCodeDigits(SymbolKind::J, std::vector<std::string>{"00", "00012", "34567"}),
              BuildCodeDigits(SymbolKind::S, std::vector<std::string>{"1234567"}));
    // ITF-14 with indicator 0 is the JAN-13 code itself.
    EXPECT_EQ(BuildCodeDigits(SymbolKind::I, std::vector<std::string>{"0", "1234567", "89012"}),
              BuildCodeDigits(SymbolKind::J, std::vector<std::string>{"12", "34567", "89012"}));
}

TEST(CheckDigit, IndicatorDigitSeries) {
    const int expected[10] = {8, 5, 2, 9, 6, 3, 0, 7, 4, 1};
    for (int d = 0; d <= 9; ++d) {
        const std::string code = "00" + std::to_string(d) + "123456789012";
        EXPECT_EQ(CalcCheckDigit(code), expected[d]) << "indicator " << d;
    }
}

TEST(CheckDigit, ItfSixteenCountsItsLeadingZero) {
    EXPECT_EQ(SymbolDigits(SymbolKind::E, "012123456789012"), "0121234567890121");
    EXPECT_EQ(SymbolDigits(SymbolKind::I, "001123456789012"), "11234567890125");
    EXPECT_EQ(SymbolDigits(SymbolKind::J, "000123456789012"), "1234567890128");
    EXPECT_EQ(SymbolDigits(SymbolKind::S, "000000001234567"), "12345670");
}

TEST(CheckDigit, NonDigitIsANamedError) {
    const struct {
        const char* code;
        const char* message;
    } cases[] = {
        {"00012345678901a", "'a' は整数ではありません"},
        {"000 23456789012", "' ' は整数ではありません"},
        {"000-23456789012", "'-' は整数ではありません"},
    };
    for (const auto& c : cases) {
        try {
            CalcCheckDigit(c.code);
            ADD_FAILURE() << c.code << " was accepted";
        } catch (const PlatformError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace zelba
