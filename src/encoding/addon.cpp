#include "encoding/addon.h"

#include <array>
#include <stdexcept>

#include "encoding/width_tables.h"

namespace zelba {

namespace {

// GS1 General Specifications 5.2.2.6.1: EAN-2 parities by the value mod 4.
constexpr std::array<std::string_view, 4> kEan2Parities{"LL", "LG", "GL", "GG"};

// GS1 General Specifications 5.2.2.6.2: EAN-5 parities by the check value.
constexpr std::array<std::string_view, 10> kEan5Parities{
    "GGLLL", "GLGLL", "GLLGL", "GLLLG", "LGGLL", "LLGGL", "LLLGG", "LGLGL", "LGLLG", "LLGLG"};

int DigitAt(std::string_view digits, std::size_t i) {
    return digits[i] - '0';
}

}  // namespace

bool IsAddOn(std::string_view digits) {
    if (digits.size() != 2 && digits.size() != 5) {
        return false;
    }
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::string_view AddOnParities(std::string_view digits) {
    if (!IsAddOn(digits)) {
        throw std::invalid_argument("an add-on holds 2 or 5 digits");
    }
    if (digits.size() == 2) {
        return kEan2Parities[(DigitAt(digits, 0) * 10 + DigitAt(digits, 1)) % 4];
    }
    const int odd = DigitAt(digits, 0) + DigitAt(digits, 2) + DigitAt(digits, 4);
    const int even = DigitAt(digits, 1) + DigitAt(digits, 3);
    return kEan5Parities[(3 * odd + 9 * even) % 10];
}

std::string EncodeAddOn(std::string_view digits) {
    const std::string_view parities = AddOnParities(digits);
    std::string widths(kAddOnStart);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0) {
            widths += kAddOnSeparator;
        }
        widths += (parities[i] == 'G' ? tables::GCodeWidths
                                      : tables::LCodeWidths)[std::size_t(DigitAt(digits, i))];
    }
    return widths;
}

}  // namespace zelba
