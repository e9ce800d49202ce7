#include "encoding/encoders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "encoding/code_digits.h"
#include "encoding/width_tables.h"

namespace zelba {

namespace {

using namespace tables;

// The symbol's digit values: the kind's positions of CodeDigits, then the check digit.
// The check digit routine refuses anything but fifteen digits, so past it every
// character is an ASCII digit.
struct SymbolDigitValues {
    std::array<std::uint8_t, kCodeDigitsLength + 1> values{};
    std::size_t count = 0;

    SymbolDigitValues(SymbolKind kind, std::string_view codeDigits) {
        const std::uint8_t check = CalcCheckDigit(codeDigits);
        for (std::size_t i = std::size_t(Kind(kind).firstSymbolPosition - 1); i < codeDigits.size();
             ++i) {
            values[count++] = static_cast<std::uint8_t>(codeDigits[i] - '0');
        }
        values[count++] = check;
    }
};

// ISO/IEC 15420: each character of number sets A, B and C is two bars and two spaces.
constexpr std::size_t kJanCharacterElements = 4;
constexpr bool AllJanCharacters(const std::array<std::string_view, 10>& set) {
    return std::all_of(set.begin(), set.end(), [](std::string_view widths) {
        return widths.size() == kJanCharacterElements;
    });
}
static_assert(AllJanCharacters(LCodeWidths) && AllJanCharacters(GCodeWidths));

// Writes element widths into a pattern made at its final length.
class PatternWriter {
  public:
    explicit PatternWriter(SymbolKind kind)
        : pattern_(std::size_t(Kind(kind).patternLength), '0'), at_(pattern_.data()) {}

    void put(std::string_view widths) {
        for (char w : widths)
            *at_++ = w;
    }
    void put(char width) { *at_++ = width; }
    // A JAN character: its four elements (two bars, two spaces) copied as one word.
    void putCharacter(std::string_view widths) {
        std::memcpy(at_, widths.data(), kJanCharacterElements);
        at_ += kJanCharacterElements;
    }
    std::string finish() && { return std::move(pattern_); }

  private:
    std::string pattern_;
    char* at_;
};

// JAN: guard, left half with the given parities, centre guard, right half in R code, guard.
std::string EncodeJan(SymbolKind kind, const std::uint8_t* digits, std::string_view leftParity) {
    const std::size_t half = leftParity.size();
    PatternWriter out(kind);
    out.put(kSideGuard);
    for (std::size_t i = 0; i < half; ++i) {
        out.putCharacter((leftParity[i] == 'G' ? GCodeWidths : LCodeWidths)[digits[i]]);
    }
    out.put(kCentreGuard);
    for (std::size_t i = half; i < 2 * half; ++i) {
        out.putCharacter(LCodeWidths[digits[i]]);
    }
    out.put(kSideGuard);
    return std::move(out).finish();
}

// Interleaved 2 of 5: each pair's first digit in the bars, the second in the spaces.
std::string EncodeItf(SymbolKind kind, const SymbolDigitValues& digits) {
    PatternWriter out(kind);
    out.put(kItfStart);
    for (std::size_t i = 0; i + 1 < digits.count; i += 2) {
        const std::string_view bars = ItfDigitWidths[digits.values[i]];
        const std::string_view spaces = ItfDigitWidths[digits.values[i + 1]];
        for (std::size_t k = 0; k < bars.size(); ++k) {
            out.put(bars[k]);
            out.put(spaces[k]);
        }
    }
    out.put(kItfStop);
    return std::move(out).finish();
}

}  // namespace

std::string EncodeJan13(std::string_view codeDigits) {
    const SymbolDigitValues digits(SymbolKind::J, codeDigits);
    // The leading digit is drawn as no character: it picks the parities of the left half.
    return EncodeJan(SymbolKind::J, digits.values.data() + 1, Jan13ParityTable[digits.values[0]]);
}

std::string EncodeJan8(std::string_view codeDigits) {
    const SymbolDigitValues digits(SymbolKind::S, codeDigits);
    return EncodeJan(SymbolKind::S, digits.values.data(), "LLLL");
}

std::string EncodeItf14(std::string_view codeDigits) {
    return EncodeItf(SymbolKind::I, SymbolDigitValues(SymbolKind::I, codeDigits));
}

std::string EncodeItf16(std::string_view codeDigits) {
    return EncodeItf(SymbolKind::E, SymbolDigitValues(SymbolKind::E, codeDigits));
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
