#pragma once

#include <string_view>
#include <vector>

namespace zelba {

// The characters of a UTF-8 text, each as its bytes: a lead byte and the continuation
// bytes (10xxxxxx) that follow it. A pasted text may hold characters of several bytes.
std::vector<std::string_view> Utf8Characters(std::string_view text);

}  // namespace zelba
