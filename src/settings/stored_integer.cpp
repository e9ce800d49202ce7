#include "settings/stored_integer.h"

#include "encoding/platform_error.h"

namespace zelba {
namespace {

constexpr std::uint64_t kLargestPattern = 0xFFFFFFFFu;
constexpr std::int64_t kLargestMagnitude = 2147483648;  // of the most negative 32-bit value

std::optional<int> HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// The digits behind a hexadecimal prefix, or nothing when the text has none.
std::optional<std::string_view> AfterHexPrefix(std::string_view text) {
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        return text.substr(1);
    }
    if (text.starts_with("0x") || text.starts_with("0X")) {
        return text.substr(2);
    }
    return std::nullopt;
}

std::optional<std::int32_t> ParseHexPattern(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const auto digit = HexDigitValue(c);
        if (!digit) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint64_t>(*digit);
        if (value > kLargestPattern) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ParseSignedDecimal(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    const std::int64_t limit = negative ? kLargestMagnitude : kLargestMagnitude - 1;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

std::optional<std::int32_t> ParseStoredInteger(std::string_view text) {
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(start);
    if (const auto hexDigits = AfterHexPrefix(text)) {
        return ParseHexPattern(*hexDigits);
    }
    return ParseSignedDecimal(text);
}

std::int32_t WholeNumberOf(std::string_view text) {
    const std::optional<std::int32_t> value = ParseStoredInteger(text);
    if (!value) {
        ThrowNotAnInteger(text);
    }
    return *value;
}

void ThrowOutsideByteRange(std::string_view text) {
    throw PlatformError(FormatMessage("'%s' は 0～255 の範囲にありません", text));
}

}  // namespace zelba
