#include "encoding/platform_error.h"

#include <cstdint>

namespace zelba {

namespace {

void AppendHex(std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}

// The length of the well-formed UTF-8 sequence at the start of text (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF), or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, lowest = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, lowest = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    std::uint32_t code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        code = code << 6 | (byte(i) & 0x3f);
    }
    if (code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0;
    return length;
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
            default:
                break;
        }
        const std::size_t length = c >= 0x80 ? Utf8SequenceLength(text.substr(i)) : 0;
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
    std::string result(pattern);
    if (const auto at = result.find("%s"); at != std::string::npos) {
        result.replace(at, 2, EscapeControlCharacters(argument));
    }
    return result;
}

void ThrowNotAnInteger(std::string_view text) {
    throw PlatformError(FormatMessage("'%s' は整数ではありません", text));
}

}  // namespace zelba
