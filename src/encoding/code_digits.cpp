#include "encoding/code_digits.h"

#include <stdexcept>

#include "encoding/platform_error.h"

namespace zelba {

namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The whole UTF-8 character that starts at a byte, for the error message.
std::string_view CharacterAt(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && IsContinuationByte(text[end])) {
        ++end;
    }
    return text.substr(at, end - at);
}

}  // namespace

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) {
        count += IsContinuationByte(c) ? 0 : 1;
    }
    return count;
}

std::string BuildCodeDigits(SymbolKind kind, std::span<const std::string> fieldTexts) {
    std::string joined;
    for (const auto& text : fieldTexts) {
        joined += text;
    }
    const KindInfo& info = Kind(kind);
    if (CharacterCount(joined) != static_cast<std::size_t>(info.typedDigits)) {
        return {};
    }
    return std::string(info.zeroPrefix) + joined;
}

std::vector<std::uint8_t> DigitValues(std::string_view text) {
    std::vector<std::uint8_t> values;
    values.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            ThrowNotAnInteger(CharacterAt(text, i));
        }
        values.push_back(static_cast<std::uint8_t>(c - '0'));
    }
    return values;
}

std::uint8_t CalcCheckDigit(std::string_view codeDigits) {
    const auto c = DigitValues(codeDigits);
    if (c.size() != kCodeDigitsLength) {
        throw std::invalid_argument("CodeDigits must hold 15 digits");
    }
    // At most 3 × 8 × 9 + 7 × 9 = 279: an int, never a byte.
    int sum = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        sum += (i % 2 == 0 ? 3 : 1) * c[i];  // c1, c3, … c15 (even 0-based index) weigh 3
    }
    const int r = sum % 10;
    return static_cast<std::uint8_t>(r == 0 ? 0 : 10 - r);
}

std::string SymbolDigits(SymbolKind kind, std::string_view codeDigits) {
    const std::uint8_t check = CalcCheckDigit(codeDigits);
    std::string digits(codeDigits.substr(Kind(kind).firstSymbolPosition - 1));
    digits += static_cast<char>('0' + check);
    return digits;
}

}  // namespace zelba
