#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zelba {

// The form a whole number may take in a text. Every reader of numbers in the program
// names its own form (the store's read rule, the spinner's step, zelba-cli's --set).
struct WholeNumberForm {
    bool leadingSpaces = false;  // any number of ' ' before the number
    bool plusSign = false;       // "+" is taken as well as "-"
    // Without a sign, "$", "x" or "0x" (x in either case) and hexadecimal digits in either
    // case whose value fits in 32 bits, taken as a 32-bit pattern ("$FFFFFFFF" is -1).
    bool hexPatterns = false;
    std::size_t maxDigits = 0;  // 0: as many as the range allows
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
};

// The number the whole text holds in that form, or nothing; nothing may follow the
// digits, and the empty text holds no number.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text, const WholeNumberForm& form);

}  // namespace zelba
