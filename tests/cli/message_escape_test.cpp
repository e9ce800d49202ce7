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
         "\\u{9b}31m"},           // C1 control U+009B
        {"\xc2\x85", "\\u{85}"},  // C1 control NEL
        {"\xff", "\\xff"},
        {"\x9b"
         "31m",
         "\\x9b31m"},                         // a lone byte that is no UTF-8
        {"\xc3\x28", "\\xc3("},               // a cut sequence
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},  // an overlong form
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xef\xbc\x91 \xe3\x82\xa2 \xc2\xa0", "\xef\xbc\x91 \xe3\x82\xa2 \xc2\xa0"},  // １ ア nbsp
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"back\\slash", "back\\slash"},
        // Bidirectional controls: the override that turns "gnp.exe" into "exe.png".
        {"a\u202egnp.exe", "a\\u{202e}gnp.exe"},
        {"\u202a\u202b\u202c\u202d", "\\u{202a}\\u{202b}\\u{202c}\\u{202d}"},
        {"\u2066\u2067\u2068\u2069", "\\u{2066}\\u{2067}\\u{2068}\\u{2069}"},
        {"\u200e\u200f\u061c", "\\u{200e}\\u{200f}\\u{61c}"},
        // Invisible characters: zero-width ones, the byte-order mark, the soft hyphen, tags.
        {"4901\u200b234\u200c\u200d\u2060", "4901\\u{200b}234\\u{200c}\\u{200d}\\u{2060}"},
        {"\ufeffname", "\\u{feff}name"},
        {"soft\u00adhyphen", "soft\\u{ad}hyphen"},
        {"\U000e0041\U000e007f", "\\u{e0041}\\u{e007f}"},
        {"line\u2028paragraph\u2029", "line\\u{2028}paragraph\\u{2029}"},
        // Visible spaces and marks stay.
        {"\u3000\u202f\u200a\u00e9\u0301", "\u3000\u202f\u200a\u00e9\u0301"},
        {"\u540d\u524d", "\u540d\u524d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeControlCharacters(c.text), c.shown) << c.shown;
}

TEST(MessageEscape, EscapingTwiceChangesNothingMore) {
    const std::string once = EscapeControlCharacters("a\u202e\n\xff\xc2\x9b\x1b");
    EXPECT_EQ(EscapeControlCharacters(once), once);
}

TEST(MessageEscape, FormatMessageEscapesTheArgumentOnly) {
    EXPECT_EQ(FormatMessage("'%s' は整数ではありません", "1\n2"), "'1\\n2' は整数ではありません");
}

}  // namespace
}  // namespace zelba
