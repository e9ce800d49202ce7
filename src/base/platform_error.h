#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zelba {

// The one error type of the program: a failed platform operation (a text that
// is no whole number, a store value of the wrong type, a store write or a
// clipboard that fails). Its message is the user-facing text, UTF-8, that the
// application's error box shows.
class PlatformError : public std::runtime_error {
  public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

// Fills the first "%s" of a message template with an argument.
std::string FormatMessage(std::string_view pattern, std::string_view argument);

// "'%s' は整数ではありません": the conversion of a text to a whole number failed.
[[noreturn]] void ThrowNotAnInteger(std::string_view text);

}  // namespace zelba
