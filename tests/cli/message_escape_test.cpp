#include <gtest/gtest.h>

#include <string>

#include "base/platform_error.h"

namespace zelba {
namespace {

TEST(MessageEscape, ControlCharactersBecomeEscapesAndOtherTextStays) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"4912345", "4912345"},
        {"a\nb\r\tc", "a\\nb\\r\\tc"},
        {"\x1b[2J", "\\x1b[2J"},
        {std::string("nul\0end", 7), "nul\\0end"},
        {"del\x7f", "del\\x7f"},
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},  // C1 control U+009B
        {"\x9b"
         "31m",
         "\\x9b31m"},                         // a lone byte that is no UTF-8
        {"\xc3\x28", "\\xc3("},               // a cut sequence
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},  // an overlong form
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xef\xbc\x91 \xe3\x82\xa2 \xc2\xa0", "\xef\xbc\x91 \xe3\x82\xa2 \xc2\xa0"},  // １ ア nbsp
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"back\\slash", "back\\slash"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeControlCharacters(c.text), c.shown) << c.shown;
}

TEST(MessageEscape, FormatMessageEscapesTheArgumentOnly) {
    EXPECT_EQ(FormatMessage("'%s' は整数ではありません", "1\n2"), "'1\\n2' は整数ではありません");
}

}  // namespace
}  // namespace zelba
