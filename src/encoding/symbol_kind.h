#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zelba {

// The four kinds; the ordinal is the index of the kind's page and the value of Mode. The
// letters are the ones that begin the kind's control names and stored value names (JBh,
// SEdit1): J JAN-13, S JAN-8 (the short JAN), I ITF-14, E ITF-16 (the extended ITF).
enum class SymbolKind : std::uint8_t { J = 0, S = 1, I = 2, E = 3 };

inline constexpr std::array<SymbolKind, 4> kAllKinds{SymbolKind::J, SymbolKind::S, SymbolKind::I,
                                                     SymbolKind::E};

// One code-entry field of a page: its control name and its length limit.
struct EntryField {
    std::string_view name;
    int maxLength;
};

// Everything that tells the kinds apart in entry and encoding.
struct KindInfo {
    SymbolKind kind;
    char letter;                   // prefixes the kind's control and store value names
    std::string_view caption;      // the page caption, UTF-8
    std::string_view commandName;  // the kind's name on the command line
    std::array<EntryField, 3> fieldStorage;
    int fieldCount;
    int typedDigits;              // the sum of the fields' length limits
    std::string_view zeroPrefix;  // stands before the typed digits in CodeDigits
    int firstSymbolPosition;      // 1-based position in CodeDigits of the first symbol digit
    int symbolDigitCount;         // check digit included
    int patternLength;            // elements of the kind's BarPattern
    int barCount;                 // bars among them
    int symbolWidth;              // sum of the elements, drawing units

    std::span<const EntryField> fields() const {
        return {fieldStorage.data(), std::size_t(fieldCount)};
    }
    bool isJan() const { return kind == SymbolKind::J || kind == SymbolKind::S; }
};

const KindInfo& Kind(SymbolKind kind);
std::optional<SymbolKind> KindFromCommandName(std::string_view name);

// CodeDigits: the typed digits right-aligned behind the kind's zero prefix.
inline constexpr int kCodeDigitsLength = 15;

}  // namespace zelba
