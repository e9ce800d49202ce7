/*
 * Turns two raw strings of a worksheet, a cell's reference and its stored number, into a column
 * index and a plain decimal text. Both functions work on characters alone and share no state, so
 * neither needs the other or an order of calls. Text they cannot use raises nothing:
 * ReferenceColumn gives no value, and NumberCellText hands its input back unchanged.
 */
#include "lists/xlsx_cells.h"

namespace zelba {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The last column a worksheet has (Office Open XML, ECMA-376: XFD).
constexpr std::size_t kLastColumn = 16384;

}  // namespace

std::optional<std::size_t> ReferenceColumn(std::string_view reference) {
    std::size_t column = 0, letters = 0;
    for (const char c : reference) {
        const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        if (upper < 'A' || upper > 'Z')
            break;
        // The letters are digits from 1 to 26 with no zero: "XFD" is (24 * 26 + 6) * 26 + 4 =
        // 16384, the largest value that passes the check below.
        column = column * 26 + std::size_t(upper - 'A' + 1);
        if (++letters > 3 || column > kLastColumn)
            return std::nullopt;
    }
    if (letters == 0)
        return std::nullopt;
    return column;
}

std::string NumberCellText(std::string_view stored) {
    std::string_view rest = stored;
    std::string sign;
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
        if (rest[0] == '-')
            sign = "-";
        rest.remove_prefix(1);
    }
    // The significant digits, and where the point falls among them.
    std::string digits;
    long point = -1;
    std::size_t at = 0;
    for (; at < rest.size(); ++at) {
        if (IsDigit(rest[at])) {
            digits.push_back(rest[at]);
        } else if (rest[at] == '.' && point < 0) {
            point = long(digits.size());
        } else {
            break;
        }
    }
    if (digits.empty())
        return std::string(stored);
    if (point < 0)
        point = long(digits.size());
    if (at < rest.size()) {
        if (rest[at] != 'E' && rest[at] != 'e')
            return std::string(stored);
        std::string_view exponentText = rest.substr(at + 1);
        bool negative = false;
        if (!exponentText.empty() && (exponentText[0] == '-' || exponentText[0] == '+')) {
            negative = exponentText[0] == '-';
            exponentText.remove_prefix(1);
        }
        // A double's exponent has three digits at most (1.7976931348623157E+308).
        if (exponentText.empty() || exponentText.size() > 3)
            return std::string(stored);
        long exponent = 0;
        for (const char c : exponentText) {
            if (!IsDigit(c))
                return std::string(stored);
            exponent = exponent * 10 + (c - '0');
        }
        // The exponent only moves the point: 4.901234567894E+12 has 13 digits with the point after
        // the first, and 1 + 12 = 13 puts it after the last.
        point += negative ? -exponent : exponent;
    }
    // For 1.5E-3 the digits are "15" and the point is 1 - 3 = -2, so two zeros go in front: "0015"
    // with the point at 0.
    if (point < 0) {
        digits.insert(0, std::size_t(-point), '0');
        point = 0;
    }
    if (std::size_t(point) > digits.size())
        digits.append(std::size_t(point) - digits.size(), '0');
    std::string whole = digits.substr(0, std::size_t(point));
    std::string fraction = digits.substr(std::size_t(point));
    while (whole.size() > 1 && whole[0] == '0')
        whole.erase(0, 1);
    if (whole.empty())
        whole = "0";
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string text = whole + (fraction.empty() ? "" : "." + fraction);
    // Zero loses its sign, so "-0.0" gives "0".
    return text == "0" ? text : sign + text;
}

}  // namespace zelba
