#include "base/platform_error.h"

#include <cstdio>
#include <utility>

#include "base/utf8.h"

namespace zelba {

namespace {

void AppendHex(std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}

// The characters escaped by their code point: the C1 controls, the format characters of
// Unicode 15.1's general category Cf (DerivedGeneralCategory.txt) and the line and
// paragraph separators (Zl, Zp), which a terminal shows as nothing, or obeys.
constexpr std::pair<char32_t, char32_t> kInvisibleCharacters[] = {
    {0x0080, 0x009f},    // C1 controls
    {0x00ad, 0x00ad},    // soft hyphen
    {0x0600, 0x0605},    // Arabic number signs
    {0x061c, 0x061c},    // Arabic letter mark
    {0x06dd, 0x06dd},    // Arabic end of ayah
    {0x070f, 0x070f},    // Syriac abbreviation mark
    {0x0890, 0x0891},    // Arabic pound and piastre marks above
    {0x08e2, 0x08e2},    // Arabic disputed end of ayah
    {0x180e, 0x180e},    // Mongolian vowel separator
    {0x200b, 0x200f},    // zero-width space, non-joiner, joiner; left-to-right, right-to-left marks
    {0x2028, 0x2029},    // line and paragraph separators
    {0x202a, 0x202e},    // bidirectional embeddings and overrides
    {0x2060, 0x2064},    // word joiner, invisible operators
    {0x2066, 0x206f},    // bidirectional isolates, deprecated format characters
    {0xfeff, 0xfeff},    // zero-width no-break space (byte-order mark)
    {0xfff9, 0xfffb},    // interlinear annotation
    {0x110bd, 0x110bd},  // Kaithi number sign
    {0x110cd, 0x110cd},  // Kaithi number sign above
    {0x13430, 0x1343f},  // Egyptian hieroglyph format controls
    {0x1bca0, 0x1bca3},  // shorthand format controls
    {0x1d173, 0x1d17a},  // musical symbol format controls
    {0xe0001, 0xe0001},  // language tag
    {0xe0020, 0xe007f},  // tags
};

bool IsInvisible(char32_t code) {
    for (const auto& [first, last] : kInvisibleCharacters) {
        if (code >= first && code <= last)
            return true;
    }
    return false;
}

// The code point of a well-formed UTF-8 sequence of `length` bytes.
char32_t CodePoint(std::string_view sequence, std::size_t length) {
    char32_t code = static_cast<unsigned char>(sequence[0]) & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i)
        code = code << 6 | (static_cast<unsigned char>(sequence[i]) & 0x3f);
    return code;
}

void AppendCodePoint(std::string& out, char32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "\\u{%x}", static_cast<unsigned>(code));
    out += text;
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += char(c);
            ++i;
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n", ++i;
                continue;
            case '\r':
                out += "\\r", ++i;
                continue;
            case '\t':
                out += "\\t", ++i;
                continue;
            case '\0':
                out += "\\0", ++i;
                continue;
            default:
                break;
        }
        const std::size_t length = c >= 0x80 ? WellFormedUtf8Length(text.substr(i)) : 0;
        if (length == 0) {
            AppendHex(out, c);
            ++i;
            continue;
        }
        const char32_t code = CodePoint(text.substr(i), length);
        if (IsInvisible(code))
            AppendCodePoint(out, code);
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string FormatMessage(std::string_view pattern, std::string_view argument) {
    const auto at = pattern.find("%s");
    if (at == std::string_view::npos) {
        return std::string(pattern);
    }
    std::string result(pattern.substr(0, at));
    result.append(EscapeControlCharacters(argument)).append(pattern.substr(at + 2));
    return result;
}

PictureSizeError::PictureSizeError(int width, int height)
    : PlatformError(std::to_string(width) + " × " + std::to_string(height) +
                    " の大きさのピクチャは作成できません"),
      width_(width),
      height_(height) {}

void ThrowNotAnInteger(std::string_view text) {
    throw PlatformError(FormatMessage("'%s' は整数ではありません", text));
}

}  // namespace zelba
