#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/language.h"

namespace zelba {

// The encodings a product list may be written in: UTF-8 (with or without a byte-order
// mark), or Shift_JIS as Windows writes it (CP932), which Japanese Excel saves its CSV in.
enum class ListEncoding { Utf8, Cp932 };

// The encoding a user names: "utf-8" (or "utf8"), "cp932", "shift_jis" (or "sjis"), in any
// case; nothing for another word.
std::optional<ListEncoding> ParseListEncoding(std::string_view word);

// "utf-8", "cp932".
std::string_view ListEncodingName(ListEncoding encoding);

// What the bytes of a file say about its encoding: UTF-8 when every byte is well-formed
// UTF-8, otherwise CP932 when every byte decodes as CP932; otherwise nothing, with the line
// of the first bad byte by the encoding that read further.
struct EncodingGuess {
    std::optional<ListEncoding> encoding;
    std::size_t badLine = 0;
};

// Reads the file through a fixed buffer, so that a file of any size is looked at in
// bounded memory. Raises a PlatformError when it cannot be read.
EncodingGuess GuessListEncoding(const std::string& path, Language language);

class Cp932Converter;

// Turns CP932 text into UTF-8 with the system's converter (cp932_converter.h); one
// converter serves many texts.
class Cp932Decoder {
  public:
    Cp932Decoder();
    ~Cp932Decoder();
    Cp932Decoder(const Cp932Decoder&) = delete;
    Cp932Decoder& operator=(const Cp932Decoder&) = delete;

    // The text in UTF-8, or nothing when it holds a byte sequence CP932 does not define.
    std::optional<std::string> Decode(std::string_view text);

  private:
    std::unique_ptr<Cp932Converter> converter_;
};

}  // namespace zelba
