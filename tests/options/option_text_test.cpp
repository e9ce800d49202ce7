#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/platform_error.h"
#include "options/option_text.h"

namespace zelba {
namespace {

struct IntegerCase {
    std::string_view text;
    std::optional<std::int32_t> expected;
};

TEST(StoredInteger, AcceptedFormsGiveTheirValue) {
    const IntegerCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"+5", 5},
        {"-5", -5},
        {"007", 7},
        {"  7", 7},
        {"   -454", -454},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"00000000002147483647", 2147483647},
        {"$FF", 255},
        {"$ff", 255},
        {"x1f", 31},
        {"X1F", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"  $10", 16},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"0xfffffffe", -2},
        {"$000000000001", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseStoredInteger(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(StoredInteger, EverythingElseGivesNothing) {
    const std::string_view refused[] = {
        "",             // the empty text
        "   ",          // blanks alone
        "\t7",          // only spaces may lead
        "5 ",           // nothing may follow
        "5\t",          //
        "1.5",          // no fractions
        "1e3",          //
        "true",         // no words
        "+",            // a sign needs digits
        "-",            //
        "--5",          //
        "+-5",          //
        "- 5",          //
        "2147483648",   // beyond 32 signed bits
        "-2147483649",  //
        "99999999999999999999999",
        "$",             // a prefix needs digits
        "x",             //
        "0x",            //
        "$G",            //
        "$1G",           //
        "$100000000",    // beyond 32 bits
        "0x1FFFFFFFF",   //
        "-$10",          // no sign with hexadecimal
        "+0x10",         //
        "-x10",          //
        "$ 10",          //
        "0$10",          //
        "\xef\xbc\x95",  // a full-width digit
    };
    for (const auto text : refused) {
        EXPECT_EQ(ParseStoredInteger(text), std::nullopt) << '"' << text << '"';
    }
}

// One rule for the edits of both windows: a byte option takes 0 to 255 only, the
// magnification any 32-bit number; whatever is no whole number is refused by its text.
TEST(OptionText, EditTextBecomesTheOptionsValueOrIsRefused) {
    const OptionField& gap = *FindOptionField(SymbolKind::J, "Gp");
    const OptionField& rate = *FindOptionField(SymbolKind::I, "CopyRate");
    const struct {
        const OptionField& field;
        std::string_view text;
        std::int32_t value;
        const char* refusal;  // nullptr: taken
    } cases[] = {
        {gap, "25", 25, nullptr},
        {gap, " +7", 7, nullptr},
        {gap, "$FF", 255, nullptr},
        {gap, "0", 0, nullptr},
        {gap, "256", 0, "'256' は 0～255 の範囲にありません"},
        {gap, "-1", 0, "'-1' は 0～255 の範囲にありません"},
        {gap, "", 0, "'' は整数ではありません"},
        {gap, "2.5", 0, "'2.5' は整数ではありません"},
        {rate, "-5", -5, nullptr},
        {rate, "100000", 100000, nullptr},
        {rate, "x", 0, "'x' は整数ではありません"},
    };
    for (const auto& c : cases) {
        if (c.refusal == nullptr) {
            EXPECT_EQ(OptionValueOfText(c.field, c.text), c.value) << c.text;
            continue;
        }
        try {
            OptionValueOfText(c.field, c.text);
            ADD_FAILURE() << "taken: " << c.text;
        } catch (const PlatformError& e) {
            EXPECT_STREQ(e.what(), c.refusal);
        }
    }
}

}  // namespace
}  // namespace zelba
