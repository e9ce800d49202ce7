#include "lists/list_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/platform_error.h"
#include "base/utf8.h"
#include "lists/list_file.h"
#include "lists/list_text.h"

namespace zelba {
namespace {

// The bytes converted to UTF-8 in one call at most; the buffer holds three bytes of UTF-8
// for each CP932 byte, the most one double-byte character may take.
constexpr std::size_t kChunk = 64 * 1024;

iconv_t OpenCp932() {
    const iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == iconv_t(-1))
        throw PlatformError("iconv: CP932 is not available");
    return converter;
}

// How far the file reads as one encoding: whole, or up to the offset of its first bad
// byte.
struct Reach {
    std::uint64_t badOffset = 0;
    bool whole = true;
};

Reach ReachAsUtf8(ListFile& file) {
    std::array<char, kChunk + 4> buffer{};
    std::size_t kept = 0;  // an incomplete sequence carried from the last chunk
    std::uint64_t offset = 0;
    while (true) {
        const std::size_t got = file.Read(buffer.data() + kept, kChunk);
        const std::size_t size = kept + got;
        std::size_t at = 0;
        while (at < size) {
            const auto c = static_cast<unsigned char>(buffer[at]);
            if (c < 0x80) {
                ++at;
                continue;
            }
            const std::size_t length =
                WellFormedUtf8Length(std::string_view(buffer.data() + at, size - at));
            if (length > 0) {
                at += length;
                continue;
            }
            // A sequence cut by the chunk's end is finished by the next chunk.
            if (got > 0 && size - at < 4)
                break;
            return {offset + at, false};
        }
        if (got == 0 && at == size)
            return {};
        std::copy(buffer.begin() + std::ptrdiff_t(at), buffer.begin() + std::ptrdiff_t(size),
                  buffer.begin());
        offset += at;
        kept = size - at;
        if (got == 0)
            return {offset, false};
    }
}

Reach ReachAsCp932(ListFile& file) {
    const iconv_t converter = OpenCp932();
    const std::unique_ptr<void, int (*)(iconv_t)> closer(converter, iconv_close);
    std::vector<char> in(kChunk + 2), out(kChunk * 3 + 8);
    std::size_t kept = 0;
    std::uint64_t offset = 0;
    while (true) {
        const std::size_t got = file.Read(in.data() + kept, kChunk);
        char* from = in.data();
        std::size_t left = kept + got;
        while (left > 0) {
            char* to = out.data();
            std::size_t room = out.size();
            if (iconv(converter, &from, &left, &to, &room) != std::size_t(-1))
                continue;
            if (errno == E2BIG)
                continue;
            if (errno == EINVAL && got > 0)
                break;  // a lead byte at the chunk's end
            return {offset + std::uint64_t(from - in.data()), false};
        }
        offset += std::uint64_t(from - in.data());
        std::copy(from, from + left, in.data());
        kept = left;
        if (got == 0)
            return kept == 0 ? Reach{} : Reach{offset, false};
    }
}

}  // namespace

std::optional<ListEncoding> ParseListEncoding(std::string_view word) {
    for (const std::string_view name : {"utf-8", "utf8"}) {
        if (EqualIgnoringAsciiCase(word, name))
            return ListEncoding::Utf8;
    }
    for (const std::string_view name : {"cp932", "shift_jis", "shift-jis", "sjis"}) {
        if (EqualIgnoringAsciiCase(word, name))
            return ListEncoding::Cp932;
    }
    return std::nullopt;
}

std::string_view ListEncodingName(ListEncoding encoding) {
    return encoding == ListEncoding::Utf8 ? "utf-8" : "cp932";
}

EncodingGuess GuessListEncoding(const std::string& path, Language language) {
    ListFile file(path, language);
    const Reach utf8 = ReachAsUtf8(file);
    if (utf8.whole)
        return {ListEncoding::Utf8, 0};
    file.Rewind();
    const Reach cp932 = ReachAsCp932(file);
    if (cp932.whole)
        return {ListEncoding::Cp932, 0};
    file.Rewind();
    return {std::nullopt, file.LineAt(std::max(utf8.badOffset, cp932.badOffset))};
}

Cp932Decoder::Cp932Decoder() : converter_(OpenCp932()) {}

Cp932Decoder::~Cp932Decoder() {
    iconv_close(static_cast<iconv_t>(converter_));
}

std::optional<std::string> Cp932Decoder::Decode(std::string_view text) {
    const auto converter = static_cast<iconv_t>(converter_);
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::string result(text.size() * 3, '\0');
    char* from = const_cast<char*>(text.data());
    std::size_t left = text.size();
    char* to = result.data();
    std::size_t room = result.size();
    if (iconv(converter, &from, &left, &to, &room) == std::size_t(-1))
        return std::nullopt;
    result.resize(result.size() - room);
    return result;
}

}  // namespace zelba
