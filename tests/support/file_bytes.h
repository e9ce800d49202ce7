#pragma once

// A file's bytes as the tests look at them: read whole, and numbers read from them.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace zelba::testing {

// The file's bytes, "" when it cannot be read.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the text as a file's whole bytes.
inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// How many times a piece stands in a text, overlaps counted.
inline std::size_t CountOf(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

inline bool Exists(const std::string& path) {
    return std::ifstream(path).good();
}

// The 32-bit number at a place, most significant byte first (PNG's order).
inline std::uint32_t BigEndian32(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint32_t(std::uint8_t(s[at + 3]));
}

}  // namespace zelba::testing
