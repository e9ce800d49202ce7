#include "encoding/isbn_ranges.h"

#include <string_view>

namespace zelba {

namespace {

// The digits in arrays of the row's own rather than views of strings: a table of
// pointers is relocated at every start of the program, each of its 21 pages copied and
// written, though only a publication's ISBN reads it.
struct RegistrantRange {
    char prefix[4];
    char group[6];
    char low[8];  // low and high are of one length: the registrant's
    char high[8];
};

constexpr RegistrantRange kRanges[] = {
#include "encoding/isbn_ranges.inc"
};

}  // namespace

std::optional<std::string> HyphenateIsbn(std::string_view isbn13) {
    if (isbn13.size() != 13) {
        return std::nullopt;
    }
    const std::string_view prefix = isbn13.substr(0, 3);
    // Group and registrant together never take the publication's last digit, nor the
    // check digit.
    const std::string_view body = isbn13.substr(3, 9);
    for (const RegistrantRange& row : kRanges) {
        const std::string_view group = row.group, low = row.low, high = row.high;
        if (row.prefix != prefix || !body.starts_with(group)) {
            continue;
        }
        const std::string_view rest = body.substr(group.size());
        if (low.size() >= rest.size()) {
            continue;
        }
        const std::string_view registrant = rest.substr(0, low.size());
        if (low <= registrant && registrant <= high) {
            std::string text;
            text.append(prefix).append("-").append(group).append("-");
            text.append(registrant).append("-").append(rest.substr(registrant.size()));
            text.append("-").append(isbn13.substr(12));
            return text;
        }
    }
    return std::nullopt;
}

}  // namespace zelba
