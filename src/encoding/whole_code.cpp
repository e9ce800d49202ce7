#include "encoding/whole_code.h"

#include <algorithm>
#include <array>

#include "base/platform_error.h"
#include "base/utf8.h"
#include "encoding/code_digits.h"

namespace zelba {

namespace {

// The digit a character stands for: ASCII 0-9 or the full-width ０-９ (U+FF10-FF19,
// UTF-8 EF BC 90-99) that Japanese input and spreadsheets produce.
std::optional<char> DigitOf(std::string_view character) {
    if (character.size() == 1 && character[0] >= '0' && character[0] <= '9') {
        return character[0];
    }
    if (character.size() == 3 && character[0] == '\xEF' && character[1] == '\xBC' &&
        static_cast<unsigned char>(character[2]) >= 0x90 &&
        static_cast<unsigned char>(character[2]) <= 0x99) {
        return static_cast<char>('0' + (static_cast<unsigned char>(character[2]) - 0x90));
    }
    return std::nullopt;
}

// Characters that group digits: spaces (ASCII, no-break, ideographic) and hyphens
// (ASCII, U+2010 hyphen, U+2011 non-breaking hyphen, U+2012 figure dash, U+2013 en
// dash, U+2212 minus, U+FF0D full-width hyphen-minus).
constexpr std::array<std::string_view, 10> kSeparators{
    " ", "\u00A0", "\u3000", "-", "\u2010", "\u2011", "\u2012", "\u2013", "\u2212", "\uFF0D",
};
bool IsSeparator(std::string_view character) {
    return std::find(kSeparators.begin(), kSeparators.end(), character) != kSeparators.end();
}

// Blanks around a code: a cell copied from a spreadsheet ends in a line break.
bool IsBlank(std::string_view character) {
    return character == " " || character == "\t" || character == "\r" || character == "\n" ||
           character == "\u00A0" || character == "\u3000";
}

// The digits of text, or nothing when anything but digits and the separators between
// them stands inside its blanks.
std::optional<std::string> DigitsOf(std::string_view text) {
    std::vector<std::string_view> characters = Utf8Characters(text);
    auto first = characters.begin();
    auto last = characters.end();
    while (first != last && IsBlank(*first)) {
        ++first;
    }
    while (last != first && IsBlank(*(last - 1))) {
        --last;
    }
    std::string digits;
    bool separatorPending = false;
    for (auto it = first; it != last; ++it) {
        if (const auto digit = DigitOf(*it)) {
            digits += *digit;
            separatorPending = false;
        } else if (IsSeparator(*it) && !digits.empty()) {
            separatorPending = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty() || separatorPending) {
        return std::nullopt;
    }
    return digits;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

std::string Quoted(std::string_view text) {
    return "'" + EscapeControlCharacters(text) + "'";
}

}  // namespace

WholeCode ReadWholeCode(SymbolKind kind, std::string_view text) {
    const KindInfo& info = Kind(kind);
    WholeCode reading;
    const auto digits = DigitsOf(text);
    if (!digits) {
        reading.fault = CodeFault::NotACode;
        return reading;
    }
    reading.digits = *digits;
    const auto count = static_cast<int>(digits->size());
    if (count == info.typedDigits) {
        reading.codeDigits = std::string(info.zeroPrefix) + *digits;
        return reading;
    }
    if (count != info.symbolDigitCount) {
        reading.fault = CodeFault::DigitCount;
        return reading;
    }
    // The symbol's digits: the symbol positions of CodeDigits, then the check digit.
    const std::size_t prefixInSymbol = info.zeroPrefix.size() - (info.firstSymbolPosition - 1);
    if (digits->compare(0, prefixInSymbol, info.zeroPrefix, 0, prefixInSymbol) != 0) {
        reading.fault = CodeFault::LeadingDigit;
        return reading;
    }
    const std::string codeDigits =
        std::string(info.zeroPrefix) + digits->substr(prefixInSymbol, info.typedDigits);
    reading.expectedCheck = static_cast<char>('0' + CalcCheckDigit(codeDigits));
    if (digits->back() != reading.expectedCheck) {
        reading.fault = CodeFault::CheckDigit;
        return reading;
    }
    reading.codeDigits = codeDigits;
    return reading;
}

std::string WholeCodeMessage(SymbolKind kind, std::string_view text, const WholeCode& reading,
                             Language language) {
    const KindInfo& info = Kind(kind);
    const bool ja = language == Language::Japanese;
    const std::string name = ja ? std::string(info.caption) : std::string(info.commandName);
    const std::string typed = std::to_string(info.typedDigits);
    const std::string whole = std::to_string(info.symbolDigitCount);
    switch (reading.fault) {
        case CodeFault::None:
            return {};
        case CodeFault::NotACode:
            return ja ? Quoted(text) + " は" + name +
                            "のコードではありません（数字と、その間の空白とハイフンだけが使えます）"
                      : Quoted(text) + " is no " + name +
                            " code (only digits, with spaces or hyphens between them)";
        case CodeFault::DigitCount:
            return ja ? name + "のコードは" + typed + "桁、またはチェックデジットを含む" + whole +
                            "桁です（" + Quoted(text) + " は" +
                            std::to_string(reading.digits.size()) + "桁）"
                      : name + " takes " + typed + " digits, or " + whole +
                            " with the check digit; " + Quoted(text) + " has " +
                            std::to_string(reading.digits.size());
        case CodeFault::LeadingDigit:
            return ja ? name + "のコードは 0 で始まります（" + Quoted(text) + "）"
                      : "an " + name + " code begins with 0, got " + Quoted(text);
        case CodeFault::CheckDigit: {
            const std::string data = reading.digits.substr(0, reading.digits.size() - 1);
            return ja ? data + " のチェックデジットは " + reading.expectedCheck + " です（" +
                            reading.digits.back() + " ではありません）"
                      : "the check digit of " + data + " is " + reading.expectedCheck + ", not " +
                            reading.digits.back();
        }
    }
    return {};
}

std::optional<SymbolKind> KindFromName(std::string_view name) {
    for (const SymbolKind kind : kAllKinds) {
        if (EqualIgnoringAsciiCase(Kind(kind).commandName, name)) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace zelba
