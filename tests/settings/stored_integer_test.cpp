#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "settings/stored_integer.h"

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

}  // namespace
}  // namespace zelba
