#pragma once

// PNG files as a hostile sender makes them, byte by byte: headers that declare any size,
// chunks that declare more data than follows.

#include <cstdint>
#include <string>

namespace zelba::testing {

inline std::string BigEndian(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// PNG's CRC-32 (ISO 3309) over a chunk's name and data.
inline std::uint32_t PngCrc(const std::string& bytes) {
    std::uint32_t crc = 0xffffffff;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc >> 1 ^ (0xedb88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
    return BigEndian(std::uint32_t(data.size())) + type + data + BigEndian(PngCrc(type + data));
}

// The signature and an IHDR declaring the size, 8-bit samples of the colour type.
inline std::string PngHeader(std::uint32_t width, std::uint32_t height, char colourType = 0) {
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           PngChunk("IHDR",
                    BigEndian(width) + BigEndian(height) + std::string{8, colourType, 0, 0, 0});
}

// An IDAT holding an empty zlib stream, then IEND.
inline std::string PngEmptyData() {
    return PngChunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
           PngChunk("IEND", "");
}

// The start of a chunk declaring length bytes of data, of which 20 follow.
inline std::string PngChunkStart(const std::string& type, std::uint32_t length) {
    return BigEndian(length) + type + std::string(20, 'x');
}

}  // namespace zelba::testing
