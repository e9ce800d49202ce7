#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelba {

// An ISBN-13 (13 ASCII digits) hyphenated into its five elements by the International
// ISBN Agency's ranges — prefix, registration group, registrant, publication, check
// digit: "978-4-06-123456-7". Nothing when its group is unknown or its registrant lies
// in no range (numbers not yet given out).
std::optional<std::string> HyphenateIsbn(std::string_view isbn13);

}  // namespace zelba
