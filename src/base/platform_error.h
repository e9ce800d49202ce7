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

// A picture too large to make (a side beyond what a picture may have, or a raster of more
// pixels than one may have), with its size: what() is the window's message, and a caller
// that speaks another language says it in its own.
class PictureSizeError : public PlatformError {
  public:
    PictureSizeError(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_;
    int height_;
};

// The text with every control character written as an escape (\n, \r, \t, \0, \x1b, C1
// controls and bytes that are no UTF-8 as \xNN), so that quoted user text keeps a
// message on one line and sends nothing raw to a terminal. Other UTF-8 text is kept.
std::string EscapeControlCharacters(std::string_view text);

// Fills the first "%s" of a message template with an argument, its control characters
// escaped.
std::string FormatMessage(std::string_view pattern, std::string_view argument);

// "'%s' は整数ではありません": the conversion of a text to a whole number failed.
[[noreturn]] void ThrowNotAnInteger(std::string_view text);

}  // namespace zelba
