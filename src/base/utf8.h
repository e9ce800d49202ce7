#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zelba {

// The characters of a UTF-8 text, each as its bytes: a lead byte and the continuation
// bytes (10xxxxxx) that follow it. A pasted text may hold characters of several bytes.
std::vector<std::string_view> Utf8Characters(std::string_view text);

// The length of the well-formed UTF-8 sequence at the start of text (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF), or 0 when there is none.
std::size_t WellFormedUtf8Length(std::string_view text);

}  // namespace zelba
