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

// The text with every control and invisible character written as an escape, so that
// quoted user text keeps a message on one line, sends nothing raw to a terminal and
// cannot turn the line around or hide what it holds:
// - \n, \r, \t and \0, and the other ASCII controls and DEL as \xNN (\x1b);
// - a byte that is no UTF-8 as \xNN (\xff);
// - a character that is a C1 control (U+0080 to U+009F), a format character (Unicode's
//   general category Cf: the bidirectional controls U+202A to U+202E and U+2066 to U+2069,
//   the marks U+200E, U+200F and U+061C, the zero-width U+200B to U+200D, U+2060 and
//   U+FEFF, the soft hyphen, the tags…) or a line or paragraph separator (U+2028, U+2029)
//   as \u{HEX}, its code point in lower-case hexadecimal (\u{202e}).
// Other UTF-8 text is kept. The escapes are ASCII: escaping twice changes nothing more.
std::string EscapeControlCharacters(std::string_view text);

// Fills the first "%s" of a message template with an argument, its control characters
// escaped.
std::string FormatMessage(std::string_view pattern, std::string_view argument);

// "'%s' は整数ではありません": the conversion of a text to a whole number failed.
[[noreturn]] void ThrowNotAnInteger(std::string_view text);

}  // namespace zelba
