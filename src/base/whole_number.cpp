#include "base/whole_number.h"

namespace zelba {

namespace {

constexpr std::uint64_t kLargestPattern = 0xFFFFFFFFu;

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

std::optional<std::int64_t> ParseHexPattern(std::string_view digits) {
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

std::optional<std::int64_t> ParseSignedDecimal(std::string_view text, const WholeNumberForm& form) {
    const bool negative = text.starts_with('-');
    if (negative || (form.plusSign && text.starts_with('+'))) {
        text.remove_prefix(1);
    }
    if (text.empty() || (form.maxDigits != 0 && text.size() > form.maxDigits)) {
        return std::nullopt;
    }
    // The magnitude is checked against the range at every digit, so it never overflows.
    const std::uint64_t limit = negative ? 0 - static_cast<std::uint64_t>(form.minimum)
                                         : static_cast<std::uint64_t>(form.maximum);
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return negative ? static_cast<std::int64_t>(0 - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

}  // namespace

std::optional<std::int64_t> ParseWholeNumber(std::string_view text, const WholeNumberForm& form) {
    if (form.leadingSpaces) {
        const auto start = text.find_first_not_of(' ');
        text.remove_prefix(start == std::string_view::npos ? text.size() : start);
    }
    if (form.hexPatterns) {
        if (const auto hexDigits = AfterHexPrefix(text)) {
            return ParseHexPattern(*hexDigits);
        }
    }
    return ParseSignedDecimal(text, form);
}

}  // namespace zelba
