#include "base/platform_error.h"

#include "base/utf8.h"

namespace zelba {

namespace {

void AppendHex(std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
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
        // U+0080 to U+009F are the C1 controls (0x9b alone starts a terminal command).
        const bool c1Control =
            length == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
        if (length == 0 || c1Control) {
            AppendHex(out, c);
            ++i;
            if (c1Control) {
                AppendHex(out, static_cast<unsigned char>(text[i]));
                ++i;
            }
            continue;
        }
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
