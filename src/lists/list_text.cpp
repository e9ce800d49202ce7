/*
 * Recognises and cleans the text of single cells: trims spaces, turns full-width digits into
 * ASCII, and judges whether a cell could be a code or a number in exponent form. Both judgements
 * first pass the cell through TrimSpaces and AsciiDigits, so typed Japanese forms are judged like
 * ASCII ones. The text is taken to be UTF-8.
 */
#include "lists/list_text.h"

#include <algorithm>
#include <array>

namespace zelba {
namespace {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
// U+FF10 FULLWIDTH DIGIT ZERO to U+FF19 in UTF-8: EF BC 90 to EF BC 99.
constexpr std::string_view kFullWidthDigitLead = "\xEF\xBC";
// U+FF0D FULLWIDTH HYPHEN-MINUS.
constexpr std::string_view kFullWidthHyphen = "\xEF\xBC\x8D";

// The words batch takes before a comma: the kinds' command names and the two pages.
constexpr std::array<std::string_view, 6> kLineWords{"jan13", "jan8",     "itf14",
                                                     "itf16", "magazine", "book"};

// Changes A to Z only and ignores the locale, so the bytes of multibyte characters stay as they
// are.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

}  // namespace

// Takes one space off per pass, so ASCII and ideographic spaces may be mixed in any order. The
// result points into the argument and must not outlive it.
std::string_view TrimSpaces(std::string_view text) {
    while (true) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        else if (text.starts_with(kIdeographicSpace))
            text.remove_prefix(kIdeographicSpace.size());
        else if (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        else if (text.ends_with(kIdeographicSpace))
            text.remove_suffix(kIdeographicSpace.size());
        else
            return text;
    }
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string AsciiDigits(std::string_view text) {
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        if (rest.size() >= 3 && rest.starts_with(kFullWidthDigitLead) &&
            static_cast<unsigned char>(rest[2]) >= 0x90 &&
            static_cast<unsigned char>(rest[2]) <= 0x99) {
            // EF BC 95 gives 0x95 - 0x90 = 5, hence '5'. The casts matter where char is signed and
            // 0x95 would be negative.
            result.push_back(char('0' + (static_cast<unsigned char>(rest[2]) - 0x90)));
            at += 3;
        } else if (rest.starts_with(kFullWidthHyphen)) {
            // The full-width hyphen is converted too, so that a code grouped with it passes
            // LooksLikeCode.
            result.push_back('-');
            at += 3;
        } else {
            result.push_back(text[at++]);
        }
    }
    return result;
}

bool IsExponentForm(std::string_view field) {
    const std::string text = AsciiDigits(TrimSpaces(field));
    std::size_t at = 0;
    // Steps over a run of digits and tells whether there was at least one.
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at > start;
    };
    if (!digits())
        return false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!digits())
            return false;
    }
    if (at == text.size() || (text[at] != 'E' && text[at] != 'e'))
        return false;
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    // In "4.90123E+12" the runs are 4, 90123 and 12, and nothing may follow the last. "4E5" passes
    // as well; "4.E5" does not, for want of digits after the point.
    return digits() && at == text.size();
}

bool LooksLikeCode(std::string_view field) {
    if (IsExponentForm(field))
        return true;  // a code Excel has spoilt is still no header
    const std::string text = AsciiDigits(TrimSpaces(field));
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) {
        // With a comma, only the word before it decides: "jan8,4912345" passes, "4901,234" does
        // not.
        const std::string_view word = TrimSpaces(std::string_view(text).substr(0, comma));
        return std::ranges::any_of(
            kLineWords, [&](std::string_view name) { return EqualIgnoringAsciiCase(word, name); });
    }
    // The order counts: '+' is taken once and only after a digit, X only after a digit and as the
    // last character. "080442957X" passes, "X12" does not.
    bool digit = false, addOn = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '+' && digit && !addOn)
            addOn = true;
        else if ((c == 'X' || c == 'x') && digit && at + 1 == text.size())
            continue;
        else if (c != ' ' && c != '-')
            return false;
    }
    // An empty cell, or one of hyphens alone, is no code.
    return digit;
}

}  // namespace zelba
