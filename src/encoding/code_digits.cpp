#include "encoding/code_digits.h"

#include <stdexcept>

#include "base/platform_error.h"
#include "base/utf8.h"

namespace zelba {

std::size_t CharacterCount(std::string_view utf8) {
    return Utf8Characters(utf8).size();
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
    for (const std::string_view character : Utf8Characters(text)) {
        // The message names the whole character, however many bytes it takes.
        if (character.size() != 1 || character[0] < '0' || character[0] > '9') {
            ThrowNotAnInteger(character);
        }
        values.push_back(static_cast<std::uint8_t>(character[0] - '0'));
    }
    return values;
}

namespace {

constexpr std::size_t kLength = kCodeDigitsLength;

// GS1 modulo 10: c1, c3, … c15 (even 0-based index) weigh 3, the others 1, and the
// check digit tops the weighted sum up to a multiple of 10. The sum is at most
// 3 × 8 × 9 + 7 × 9 = 279: an int, never a byte.
constexpr int Weight(std::size_t index) {
    return index % 2 == 0 ? 3 : 1;
}
std::uint8_t CheckDigitOfSum(int sum) {
    const int r = sum % 10;
    return static_cast<std::uint8_t>(r == 0 ? 0 : 10 - r);
}

}  // namespace

std::uint8_t CalcCheckDigit(std::string_view codeDigits) {
    // Fifteen ASCII digits, as every drawing passes, are summed as they stand; anything
    // else is decoded character by character, so that the message names the character.
    if (codeDigits.size() == kLength) {
        int sum = 0;
        bool allDigits = true;
        for (std::size_t i = 0; i < kLength; ++i) {
            const unsigned digit = static_cast<unsigned char>(codeDigits[i]) - unsigned('0');
            allDigits &= digit <= 9;
            sum += Weight(i) * static_cast<int>(digit);
        }
        if (allDigits) {
            return CheckDigitOfSum(sum);
        }
    }
    const auto c = DigitValues(codeDigits);
    if (c.size() != kLength) {
        throw std::invalid_argument("CodeDigits must hold 15 digits");
    }
    int sum = 0;
    for (std::size_t i = 0; i < kLength; ++i) {
        sum += Weight(i) * c[i];
    }
    return CheckDigitOfSum(sum);
}

std::string SymbolDigits(SymbolKind kind, std::string_view codeDigits) {
    const std::uint8_t check = CalcCheckDigit(codeDigits);
    std::string digits(codeDigits.substr(Kind(kind).firstSymbolPosition - 1));
    digits += static_cast<char>('0' + check);
    return digits;
}

}  // namespace zelba
