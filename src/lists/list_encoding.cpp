/*
 * Tells a list's encoding from its bytes, trying UTF-8 first and CP932 only when that fails, and
 * turns CP932 text into UTF-8. Both scans read the file in chunks, carry a character cut by a
 * chunk's end into the next one, and give back how far they got. They share one ListFile, so it is
 * rewound between them.
 */
#include "lists/list_encoding.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/utf8.h"
#include "lists/cp932_converter.h"
#include "lists/list_file.h"
#include "lists/list_text.h"

namespace zelba {
namespace {

// The bytes looked at in one read.
constexpr std::size_t kChunk = 64 * 1024;

// How far the file reads as one encoding: whole, or up to the offset of its first bad
// byte.
struct Reach {
    std::uint64_t badOffset = 0;
    bool whole = true;
};

Reach ReachAsUtf8(ListFile& file) {
    std::array<char, kChunk + 4> buffer{};
    std::size_t kept = 0;  // an incomplete sequence carried from the last chunk
    // The file offset of buffer[0], so that offset + at is that of the byte looked at.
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
            // No UTF-8 sequence is longer than four bytes, so a failure with four or more left is
            // a bad byte and not a cut one. At the end of the file a shorter rest is bad too.
            return {offset + at, false};
        }
        if (got == 0 && at == size)
            return {};
        // With E3 81 at a chunk's end, both bytes move to the front and the next read lands behind
        // them, which completes E3 81 82.
        std::copy(buffer.begin() + std::ptrdiff_t(at), buffer.begin() + std::ptrdiff_t(size),
                  buffer.begin());
        offset += at;
        kept = size - at;
        if (got == 0)
            return {offset, false};
    }
}

Reach ReachAsCp932(ListFile& file) {
    Cp932Converter converter;
    std::vector<char> in(kChunk + 2);
    std::string out;
    std::size_t kept = 0;  // a lead byte carried from the last chunk
    std::uint64_t offset = 0;
    while (true) {
        const std::size_t got = file.Read(in.data() + kept, kChunk);
        const std::size_t size = kept + got;
        // Only where the converter stops matters here; dropping the text of each chunk keeps
        // memory bounded.
        out.clear();
        const Cp932Converter::Step step = converter.Convert(std::string_view(in.data(), size), out);
        // A cut character is carried while the file goes on, but is bad once nothing more comes.
        if (step.stop == Cp932Converter::Stop::Bad ||
            (step.stop == Cp932Converter::Stop::Cut && got == 0))
            return {offset + step.taken, false};
        offset += step.taken;
        std::copy(in.begin() + std::ptrdiff_t(step.taken), in.begin() + std::ptrdiff_t(size),
                  in.begin());
        kept = size - step.taken;
        if (got == 0)
            return {};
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
    // Plain ASCII would pass as either encoding and is answered here as UTF-8.
    if (utf8.whole)
        return {ListEncoding::Utf8, 0};
    file.Rewind();
    const Reach cp932 = ReachAsCp932(file);
    if (cp932.whole)
        return {ListEncoding::Cp932, 0};
    file.Rewind();
    // If UTF-8 broke at byte 10 and CP932 at byte 500, the line of byte 500 is given.
    return {std::nullopt, file.LineAt(std::max(utf8.badOffset, cp932.badOffset))};
}

Cp932Decoder::Cp932Decoder() : converter_(std::make_unique<Cp932Converter>()) {}

// Defined here, where Cp932Converter is a complete type, as the unique_ptr needs to delete it.
Cp932Decoder::~Cp932Decoder() = default;

std::optional<std::string> Cp932Decoder::Decode(std::string_view text) {
    std::string result;
    // Text that ends inside a character stops at Cut, not End, and is refused as well.
    if (converter_->Convert(text, result).stop != Cp932Converter::Stop::End)
        return std::nullopt;
    return result;
}

}  // namespace zelba
