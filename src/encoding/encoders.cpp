#include "encoding/encoders.h"

#include "encoding/code_digits.h"
#include "encoding/width_tables.h"

namespace zelba {

namespace {

using namespace tables;

// Digits of the symbol as values: the kind's positions of CodeDigits, then the check digit.
std::vector<std::uint8_t> SymbolDigitValues(SymbolKind kind, std::string_view codeDigits) {
    return DigitValues(SymbolDigits(kind, codeDigits));
}

// JAN: guard, left half with the given parities, centre guard, right half in R code, guard.
std::string EncodeJan(const std::vector<std::uint8_t>& digits, std::string_view leftParity) {
    const std::size_t half = leftParity.size();
    std::string pattern(kSideGuard);
    for (std::size_t i = 0; i < half; ++i) {
        const auto& table = leftParity[i] == 'G' ? GCodeWidths : LCodeWidths;
        pattern += table[digits[i]];
    }
    pattern += kCentreGuard;
    for (std::size_t i = half; i < 2 * half; ++i) {
        pattern += LCodeWidths[digits[i]];
    }
    pattern += kSideGuard;
    return pattern;
}

// Interleaved 2 of 5: each pair's first digit in the bars, the second in the spaces.
std::string EncodeItf(const std::vector<std::uint8_t>& digits) {
    std::string pattern(kItfStart);
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const std::string_view bars = ItfDigitWidths[digits[i]];
        const std::string_view spaces = ItfDigitWidths[digits[i + 1]];
        for (std::size_t k = 0; k < bars.size(); ++k) {
            pattern += bars[k];
            pattern += spaces[k];
        }
    }
    pattern += kItfStop;
    return pattern;
}

}  // namespace

std::string EncodeJan13(std::string_view codeDigits) {
    const auto digits = SymbolDigitValues(SymbolKind::J, codeDigits);
    // The leading digit is drawn as no character: it picks the parities of the left half.
    const std::vector<std::uint8_t> characters(digits.begin() + 1, digits.end());
    return EncodeJan(characters, Jan13ParityTable[digits[0]]);
}

std::string EncodeJan8(std::string_view codeDigits) {
    return EncodeJan(SymbolDigitValues(SymbolKind::S, codeDigits), "LLLL");
}

std::string EncodeItf14(std::string_view codeDigits) {
    return EncodeItf(SymbolDigitValues(SymbolKind::I, codeDigits));
}

std::string EncodeItf16(std::string_view codeDigits) {
    return EncodeItf(SymbolDigitValues(SymbolKind::E, codeDigits));
}

std::string EncodeSymbol(SymbolKind kind, std::string_view codeDigits) {
    switch (kind) {
        case SymbolKind::J:
            return EncodeJan13(codeDigits);
        case SymbolKind::S:
            return EncodeJan8(codeDigits);
        case SymbolKind::I:
            return EncodeItf14(codeDigits);
        case SymbolKind::E:
            return EncodeItf16(codeDigits);
    }
    return {};
}

}  // namespace zelba
