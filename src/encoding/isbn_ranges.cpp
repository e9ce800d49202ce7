#include "encoding/isbn_ranges.h"

#include <string_view>

namespace zelba {

namespace {

struct RegistrantRange {
    std::string_view prefix;
    std::string_view group;
    std::string_view low;  // low and high are of one length: the registrant's
    std::string_view high;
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
    for (const RegistrantRange& range : kRanges) {
        if (range.prefix != prefix || !body.starts_with(range.group)) {
            continue;
        }
        const std::string_view rest = body.substr(range.group.size());
        if (range.low.size() >= rest.size()) {
            continue;
        }
        const std::string_view registrant = rest.substr(0, range.low.size());
        if (range.low <= registrant && registrant <= range.high) {
            std::string text;
            text.append(prefix).append("-").append(range.group).append("-");
            text.append(registrant).append("-").append(rest.substr(registrant.size()));
            text.append("-").append(isbn13.substr(12));
            return text;
        }
    }
    return std::nullopt;
}

}  // namespace zelba
