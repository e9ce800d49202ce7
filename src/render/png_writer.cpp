#include "render/png_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#if ZELBA_HAVE_ZLIB
#include <zlib.h>
#endif

#include "render/raster.h"

namespace zelba {

namespace {

// CRC-32 of the PNG chunks (ISO/IEC 15948, annex D).
std::uint32_t PngCrc(const char* data, std::size_t size) {
#if ZELBA_HAVE_ZLIB
    return std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data), uInt(size)));
#else
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ std::uint8_t(data[i])) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
#endif
}

void AppendBigEndian(std::string& bytes, std::uint32_t value) {
    const char b[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    bytes.append(b, 4);
}

void AppendChunk(std::string& bytes, const char (&type)[5], const char* data, std::size_t size) {
    AppendBigEndian(bytes, std::uint32_t(size));
    const std::size_t start = bytes.size();
    bytes.append(type, 4);
    if (size > 0)
        bytes.append(data, size);
    AppendBigEndian(bytes, PngCrc(bytes.data() + start, size + 4));
}

constexpr std::size_t kLongestCopy = 258;

// A code, its bits reversed: Huffman codes go most significant bit first into a
// stream filled from the least.
struct DeflateCode {
    std::uint32_t bits;
    std::uint32_t length;
};

constexpr std::uint32_t Reversed(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i)
        reversed |= ((code >> i) & 1u) << (length - 1 - i);
    return reversed;
}

// The fixed code of each literal and length symbol.
constexpr DeflateCode FixedCode(int symbol) {
    if (symbol < 144)
        return {Reversed(0x30u + std::uint32_t(symbol), 8), 8};
    if (symbol < 256)
        return {Reversed(0x190u + std::uint32_t(symbol - 144), 9), 9};
    if (symbol < 280)
        return {Reversed(std::uint32_t(symbol - 256), 7), 7};
    return {Reversed(0xc0u + std::uint32_t(symbol - 280), 8), 8};
}

constexpr std::array<DeflateCode, 257> kLiterals = [] {
    std::array<DeflateCode, 257> codes{};
    for (int symbol = 0; symbol <= 256; ++symbol)
        codes[std::size_t(symbol)] = FixedCode(symbol);
    return codes;
}();

// The whole code of a copy of each length (3 to 258) from one byte back: its length
// symbol, the symbol's extra bits, and distance code 0 with no extra bits.
constexpr std::array<DeflateCode, kLongestCopy + 1> kCopies = [] {
    constexpr std::array<int, 29> kBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                           15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                           67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr std::array<int, 29> kExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                            2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::array<DeflateCode, kLongestCopy + 1> copies{};
    std::size_t k = 0;
    for (int n = 3; n <= int(kLongestCopy); ++n) {
        while (k + 1 < kBase.size() && kBase[k + 1] <= n)
            ++k;
        const DeflateCode symbol = FixedCode(257 + int(k));
        const auto extra = std::uint32_t(n - kBase[k]);
        copies[std::size_t(n)] = {symbol.bits | extra << symbol.length,
                                  symbol.length + std::uint32_t(kExtra[k]) + 5};
    }
    return copies;
}();

// The farthest a copy reaches back: the 32 KiB window the stream's header declares.
constexpr std::size_t kWindow = 32768;

// The code of a copy of length bytes (3 to 258) from distance bytes back (1 to the
// window): the length's code with distance code 0, that code replaced by the distance's
// (RFC 1951, 3.2.5) and its extra bits. At most 8 + 5 + 5 + 13 bits.
DeflateCode CopyCode(std::size_t length, std::size_t distance) {
    static constexpr std::array<std::uint32_t, 30> kBase = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    std::uint32_t code = 0;
    while (code + 1 < kBase.size() && kBase[code + 1] <= distance)
        ++code;
    const std::uint32_t extraBits = code < 4 ? 0 : code / 2 - 1;
    const DeflateCode copy = kCopies[length];
    const std::uint32_t at = copy.length - 5;
    return {
        copy.bits | Reversed(code, 5) << at | (std::uint32_t(distance) - kBase[code]) << (at + 5),
        copy.length + extraBits};
}

// A zlib stream (RFC 1950) of one deflate block in the fixed Huffman codes (RFC 1951,
// 3.2.6), made for rasters of runs: a run of one byte is the byte once and then a copy of
// the byte before, 258 at a time, and a stack of rows that repeat the row above is a copy
// of that row, 258 bytes a code. No search and no tables built per picture: a bar code's
// row costs a code or two a bar, its bars' height a code per 258 bytes, where a general
// compressor spends most of a picture's time.
class RunDeflater {
  public:
    // Starts a stream of at most rawBytes bytes. The output never outgrows its buffer: a
    // byte costs at most a literal of 9 bits, a copy less than its bytes would, and the
    // bit writer stores eight bytes at a time past its place.
    void Start(std::size_t rawBytes) {
        const std::size_t bound = rawBytes + rawBytes / 8 + 64;
        if (out_.size() < bound)
            out_.resize(bound);
        out_[0] = 0x78;  // deflate with a 32 KiB window; no dictionary
        out_[1] = 0x01;
        state_ = {.out = out_.data() + 2, .bits = 0b011, .count = 3};  // final block, fixed codes
        adlerA_ = 1;
        adlerB_ = 0;
    }

    // Adds a row of count zeros after the filter byte 2 ("Up"): a row that repeats the one
    // above. In a run of such rows each one leaves the coder as it found it, so their
    // codes are worked out once and then only stored.
    void RepeatedRow(std::size_t count) {
        adlerA_ = (adlerA_ + 2) % kAdler;
        adlerB_ = (adlerB_ + (count + 1) % kAdler * adlerA_) % kAdler;
        Coder coder = state_;
        const std::size_t left = (count - 1) % kLongestCopy;
        if (count == repeatedCount_ && coder.last == 0 && coder.run == left) {
            for (const DeflateCode& code : repeatedCodes_)
                coder.Put(code.bits, code.length);
        } else {
            coder.Add(2, 1);
            coder.Add(0, count);
            repeatedCount_ = count;
            // From (zero, left zeros pending): the pending zeros, 2, a zero and copies of
            // it, leaving left zeros pending again. Codes merged while within 32 bits.
            std::vector<DeflateCode> codes;
            if (left >= 3) {
                codes.push_back(kCopies[left]);
            } else {
                codes.insert(codes.end(), left, kLiterals[0]);
            }
            codes.push_back(kLiterals[2]);
            codes.push_back(kLiterals[0]);
            codes.insert(codes.end(), (count - 1) / kLongestCopy, kCopies[kLongestCopy]);
            repeatedCodes_.clear();
            for (const DeflateCode& code : codes) {
                if (!repeatedCodes_.empty() && repeatedCodes_.back().length + code.length <= 32) {
                    DeflateCode& merged = repeatedCodes_.back();
                    merged.bits |= code.bits << merged.length;
                    merged.length += code.length;
                } else {
                    repeatedCodes_.push_back(code);
                }
            }
        }
        state_ = coder;
    }

    // Adds rows times the row Row added last, whose filter byte and samples are rowBytes
    // bytes ending in lastByte: copies from rowBytes back (at most the window), which may
    // reach into the bytes they make (RFC 1951, 3.2.3), so that a stack of rows costs a
    // code per 258 bytes. The checksum of k more rows, each adding its sum S to A and
    // rowBytes × A plus its weighted sum W to B, is A + kS and
    // B + k(rowBytes × A + W) + rowBytes × S × k(k - 1)/2.
    void RepeatCodedRow(std::size_t rows, std::size_t rowBytes, std::uint8_t lastByte) {
        const std::uint64_t k = rows % kAdler, length = rowBytes % kAdler;
        const std::uint64_t pairs = std::uint64_t(rows) * (rows - 1) / 2 % kAdler;
        adlerB_ = (adlerB_ + k * ((length * adlerA_ + rowWeighted_) % kAdler) +
                   length * rowSum_ % kAdler * pairs) %
                  kAdler;
        adlerA_ = (adlerA_ + k * rowSum_) % kAdler;
        Coder coder = state_;
        coder.EndRun();
        std::size_t left = rows * rowBytes;
        if (copyDistance_ != rowBytes) {
            copyDistance_ = rowBytes;
            longestCopy_ = CopyCode(kLongestCopy, rowBytes);
        }
        // Every copy at least 3 bytes long: the last two share what the longest leaves.
        for (; left >= kLongestCopy + 3 || left == kLongestCopy; left -= kLongestCopy)
            coder.Put(longestCopy_.bits, longestCopy_.length);
        if (left > kLongestCopy) {
            const DeflateCode first = CopyCode(left - 3, rowBytes);
            coder.Put(first.bits, first.length);
            left = 3;
        }
        if (left > 0) {
            const DeflateCode last = CopyCode(left, rowBytes);
            coder.Put(last.bits, last.length);
        }
        coder.last = lastByte;
        state_ = coder;
    }

    // Adds a row: its filter byte, then count bytes. The state lives in registers for the
    // row: a text row is coded byte by byte. The checksum's sums are kept as they come and
    // reduced once: in 64 bits they cannot overflow within a row of the largest raster.
    void Row(std::uint8_t filter, const std::uint8_t* bytes, std::size_t count) {
        Coder coder = state_;
        const std::uint64_t startA = adlerA_, startB = adlerB_;
        std::uint64_t a = adlerA_ + filter, b = adlerB_ + a;
        coder.Add(filter, 1);
        const std::uint8_t* const end = bytes + count;
        for (const std::uint8_t* at = bytes; at < end;) {
            const std::uint32_t value = *at;
            if (value != coder.last) {
                a += value;
                b += a;
                coder.EndRun();
                // Most often the next byte differs again: no run to look for, and the two
                // literals (9 bits at most each) are stored as one code.
                if (at + 1 < end && at[1] != value) {
                    const std::uint32_t next = at[1];
                    a += next;
                    b += a;
                    const DeflateCode first = kLiterals[value], second = kLiterals[next];
                    coder.Put(first.bits | second.bits << first.length,
                              first.length + second.length);
                    coder.last = next;
                    at += 2;
                    continue;
                }
                coder.Literal(value);
                coder.last = value;
                ++at;
                continue;
            }
            const std::uint8_t* const runEnd = RunEnd(at, end);
            const auto n = std::uint64_t(runEnd - at);
            b += n * a + value * (n * (n + 1) / 2);
            a += n * value;
            coder.run += n;
            at = runEnd;
            for (; coder.run >= kLongestCopy; coder.run -= kLongestCopy)
                coder.Copy(kLongestCopy);
        }
        adlerA_ = a % kAdler;
        adlerB_ = b % kAdler;
        // The row's own sums (its filter byte's and samples'), for RepeatCodedRow: what it
        // added to A, and to B beyond count + 1 times A before it.
        rowSum_ = (a - startA) % kAdler;
        rowWeighted_ = (b - startB - (count + 1) * startA) % kAdler;
        state_ = coder;
    }

    // Ends the stream; returns its bytes, valid until the next Start.
    std::pair<const std::uint8_t*, std::size_t> Finish() {
        Coder coder = state_;
        coder.EndRun();
        coder.Put(kLiterals[256].bits, kLiterals[256].length);  // end of block
        coder.out += (coder.count + 7) / 8;  // the last bits, stored with the others
        for (const std::uint64_t part : {adlerB_ >> 8, adlerB_, adlerA_ >> 8, adlerA_})
            *coder.out++ = std::uint8_t(part);
        return {out_.data(), std::size_t(coder.out - out_.data())};
    }

  private:
    static constexpr std::uint64_t kAdler = 65521;

    // The coder's state, copied into a local for a row so that it stays in registers.
    struct Coder {
        std::uint8_t* out = nullptr;
        std::uint64_t bits = 0;  // the pending bits, count of them (fewer than eight)
        std::uint32_t count = 0;
        std::uint32_t last = 256;  // the byte before; none at the start
        std::size_t run = 0;       // repeats of the byte before, not yet coded

        // Adds the low length bits of value (at most 56 - 7): all eight bytes are stored,
        // and the place moves by the whole bytes among them. No branch.
        void Put(std::uint32_t value, std::uint32_t length) {
            bits |= std::uint64_t(value) << count;
            count += length;
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(out, &bits, 8);
            } else {
                for (int i = 0; i < 8; ++i)
                    out[i] = std::uint8_t(bits >> (8 * i));
            }
            out += count / 8;
            bits >>= count & ~7u;
            count &= 7;
        }

        void Literal(std::uint32_t value) { Put(kLiterals[value].bits, kLiterals[value].length); }

        void Copy(std::size_t length) { Put(kCopies[length].bits, kCopies[length].length); }

        // Ends the pending run: a copy when it is long enough for one, else literals.
        void EndRun() {
            if (run >= 3) {
                Copy(run);
            } else {
                for (std::size_t i = 0; i < run; ++i)
                    Literal(last);
            }
            run = 0;
        }

        // The codes of n (at least one) bytes of value.
        void Add(std::uint32_t value, std::size_t n) {
            if (value == last) {
                run += n;
            } else {
                EndRun();
                Literal(value);
                last = value;
                run = n - 1;
            }
            for (; run >= kLongestCopy; run -= kLongestCopy)
                Copy(kLongestCopy);
        }
    };

    // Where the run of *at ends: eight bytes at a time, the first that differs found by
    // its bit.
    static const std::uint8_t* RunEnd(const std::uint8_t* at, const std::uint8_t* end) {
        const std::uint8_t value = *at;
        const std::uint64_t eight = 0x0101010101010101ull * value;
        const std::uint8_t* next = at + 1;
        if constexpr (std::endian::native == std::endian::little) {
            for (std::uint64_t word; end - next >= 8; next += 8) {
                std::memcpy(&word, next, 8);
                if (const std::uint64_t differ = word ^ eight; differ != 0)
                    return next + std::countr_zero(differ) / 8;
            }
        }
        while (next < end && *next == value)
            ++next;
        return next;
    }

    std::vector<std::uint8_t> out_;
    Coder state_;
    std::size_t repeatedCount_ = 0;  // the row length repeatedCodes_ were worked out for
    std::vector<DeflateCode> repeatedCodes_;
    std::size_t copyDistance_ = 0;  // the distance longestCopy_ reaches back
    DeflateCode longestCopy_{};
    std::uint64_t adlerA_ = 1, adlerB_ = 0;
    std::uint64_t rowSum_ = 0, rowWeighted_ = 0;  // the last Row's sums, reduced
};

// The grey samples of a row packed into depth bits each (ISO/IEC 15948, 7.2), the first
// leftmost in its byte; the last byte's bits past the row are zeros. Every sample is one
// of the depth's exact levels, whose top bits are the level's number.
template <int kDepth>
void PackRow(const std::uint8_t* samples, int width, std::uint8_t* out) {
    constexpr int kPerByte = 8 / kDepth;
    int x = 0;
    for (; x + kPerByte <= width; x += kPerByte) {
        unsigned byte = 0;
        for (int k = 0; k < kPerByte; ++k)
            byte = byte << kDepth | unsigned(samples[x + k]) >> (8 - kDepth);
        *out++ = std::uint8_t(byte);
    }
    if (x < width) {
        unsigned byte = 0;
        for (int k = 0; k < kPerByte; ++k)
            byte = byte << kDepth | (x + k < width ? unsigned(samples[x + k]) >> (8 - kDepth) : 0);
        *out = std::uint8_t(byte);
    }
}

void PackRow(int depth, const std::uint8_t* samples, int width, std::uint8_t* out) {
    switch (depth) {
        case 1:
            return PackRow<1>(samples, width, out);
        case 2:
            return PackRow<2>(samples, width, out);
        default:
            return PackRow<4>(samples, width, out);
    }
}

}  // namespace

int LowestGreyDepth(const std::uint8_t* samples, std::size_t count) {
    // A level of depth bits, stretched to 8, repeats its bits: 0b10 is 0b10101010 (170).
    // So a sample is exact in 1, 2 or 4 bits when its bits repeat with that period: the
    // sample shifted by the period is its own low bits. Plain byte operations, which the
    // compiler does sixteen or more at a time.
    std::uint8_t off1 = 0, off2 = 0, off4 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t v = samples[i];
        off1 |= std::uint8_t((v >> 1) ^ (v & 0x7f));
        off2 |= std::uint8_t((v >> 2) ^ (v & 0x3f));
        off4 |= std::uint8_t((v >> 4) ^ (v & 0x0f));
    }
    return off1 == 0 ? 1 : off2 == 0 ? 2 : off4 == 0 ? 4 : 8;
}

namespace {

// PngFileOfRows, told by repeatsAbove (one mark a row, or null to compare the rows here)
// which rows repeat the row above.
std::string PngFileOfMarkedRows(const PngRaster& raster, PngRowAt rowAt, const void* context,
                                const std::uint8_t* repeatsAbove) {
    // Every row that differs from the row above is written as it is (PNG filter "None").
    // A stack of rows that repeat it is a copy of the coded row, reaching one row back;
    // where a row is longer than the copies reach, each is written as its difference to
    // the row above (filter "Up"), all zeros.
    const int width = raster.width, height = raster.height, channels = raster.channels;
    const int dotsX = raster.dotsPerMetreX, dotsY = raster.dotsPerMetreY;
    const int depth = channels == 1 ? raster.bitDepth : 8;
    thread_local RunDeflater deflater;
    const std::size_t length = depth == 8 ? std::size_t(width) * std::size_t(channels)
                                          : (std::size_t(width) * std::size_t(depth) + 7) / 8;
    const std::size_t coded = length + 1;  // the filter byte and the samples
    deflater.Start(coded * std::size_t(height));
    // The rows are compared as given, and only a row that differs is packed: the coded
    // row last added is kept, in one of two buffers, until the next one differs.
    const std::size_t given = std::size_t(width) * std::size_t(channels);
    thread_local std::vector<std::uint8_t> packed[2];
    const std::uint8_t* previousGiven = nullptr;
    const std::uint8_t* previous = nullptr;  // the row last coded, as coded
    std::size_t repeats = 0;                 // rows that repeat the one coded last, not yet added
    std::size_t differing = 0;
    const auto addRepeats = [&] {
        if (coded * repeats >= 3) {
            deflater.RepeatCodedRow(repeats, coded, previous[length - 1]);
        } else if (repeats > 0) {
            deflater.Row(0, previous, length);  // too short for a copy
        }
        repeats = 0;
    };
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rowAt(context, y);
        const bool repeat =
            repeatsAbove != nullptr
                ? y > 0 && repeatsAbove[y] != 0
                : previousGiven != nullptr && std::memcmp(row, previousGiven, given) == 0;
        if (repeat) {
            if (coded > kWindow) {
                deflater.RepeatedRow(length);
            } else {
                ++repeats;
            }
            previousGiven = row;
            continue;
        }
        previousGiven = row;
        if (depth < 8) {
            std::vector<std::uint8_t>& bits = packed[differing++ & 1];
            bits.resize(length);
            PackRow(depth, row, width, bits.data());
            row = bits.data();
        }
        addRepeats();
        deflater.Row(0, row, length);
        previous = row;
    }
    addRepeats();
    const auto [compressed, compressedSize] = deflater.Finish();

    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    std::string bytes;
    bytes.reserve(std::size_t(compressedSize) + 8 + 25 + 21 + 12 + 12);
    bytes.append(kSignature, 8);
    char header[13];
    for (int i = 0; i < 4; ++i) {
        header[i] = char(std::uint32_t(width) >> (24 - 8 * i));
        header[4 + i] = char(std::uint32_t(height) >> (24 - 8 * i));
    }
    header[8] = char(depth);                  // bits a sample
    header[9] = channels == 1 ? char(0) : 2;  // grey or RGB
    header[10] = header[11] = header[12] = 0;
    AppendChunk(bytes, "IHDR", header, 13);
    if (dotsX > 0 && dotsY > 0) {
        char density[9];
        for (int i = 0; i < 4; ++i) {
            density[i] = char(std::uint32_t(dotsX) >> (24 - 8 * i));
            density[4 + i] = char(std::uint32_t(dotsY) >> (24 - 8 * i));
        }
        density[8] = 1;  // per metre
        AppendChunk(bytes, "pHYs", density, 9);
    }
    AppendChunk(bytes, "IDAT", reinterpret_cast<const char*>(compressed),
                std::size_t(compressedSize));
    AppendChunk(bytes, "IEND", nullptr, 0);
    return bytes;
}

}  // namespace

std::string PngFileOfRows(const PngRaster& raster, PngRowAt rowAt, const void* context) {
    return PngFileOfMarkedRows(raster, rowAt, context, nullptr);
}

// --- the PNG file of a raster and of a picture -------------------------------------------

namespace {

// The fewest bits that hold every level of a grey raster, and which of its rows repeat
// the row above (most of a bar code's), which hold no new level and which the coder is
// told of rather than comparing them again.
int GreyDepth(const Raster& raster, std::vector<std::uint8_t>& repeatsAbove) {
    const std::size_t width = std::size_t(raster.width);
    repeatsAbove.assign(std::size_t(raster.height), 0);
    int depth = 1;
    for (int y = 0; y < raster.height; ++y) {
        if (y > 0 && std::memcmp(raster.Row(y), raster.Row(y - 1), width) == 0) {
            repeatsAbove[std::size_t(y)] = 1;
        } else if (depth < 8) {
            depth = std::max(depth, LowestGreyDepth(raster.Row(y), width));
        }
    }
    return depth;
}

// The grey raster an RGB32 raster is when every pixel is grey, into grey; false (grey
// left half made) when one is not. A symbol in black and white, its edges shaded, is
// grey throughout however its pixels are held.
bool GreyOfRgb(const Raster& raster, Raster& grey) {
    grey.width = raster.width;
    grey.height = raster.height;
    grey.channels = 1;
    grey.stride = std::size_t(raster.width);
    grey.dotsPerMetreX = raster.dotsPerMetreX;
    grey.dotsPerMetreY = raster.dotsPerMetreY;
    grey.pixels.resize(grey.stride * std::size_t(raster.height));
    for (int y = 0; y < raster.height; ++y) {
        const std::uint8_t* from = raster.Row(y);
        std::uint8_t* to = grey.Row(y);
        for (int x = 0; x < raster.width; ++x) {
            std::uint32_t w;
            std::memcpy(&w, from + 4 * x, 4);
            if (((w >> 16) & 0xff) != ((w >> 8) & 0xff) || ((w >> 8) & 0xff) != (w & 0xff))
                return false;
            to[x] = std::uint8_t(w);
        }
    }
    return true;
}

}  // namespace

std::string RasterPng(const Raster& raster) {
    if (raster.empty()) {
        return {};
    }
    if (raster.channels == 1) {
        thread_local std::vector<std::uint8_t> repeatsAbove;
        const PngRaster shape{.width = raster.width,
                              .height = raster.height,
                              .channels = 1,
                              .bitDepth = GreyDepth(raster, repeatsAbove),
                              .dotsPerMetreX = raster.dotsPerMetreX,
                              .dotsPerMetreY = raster.dotsPerMetreY};
        const auto rowAt = [](const void* context, int y) {
            return static_cast<const Raster*>(context)->Row(y);
        };
        return PngFileOfMarkedRows(shape, rowAt, &raster, repeatsAbove.data());
    }
    // Written as grey samples when it can be, a third of the size or less.
    thread_local Raster grey;
    if (GreyOfRgb(raster, grey))
        return RasterPng(grey);
    const PngRaster shape{.width = raster.width,
                          .height = raster.height,
                          .channels = 3,
                          .dotsPerMetreX = raster.dotsPerMetreX,
                          .dotsPerMetreY = raster.dotsPerMetreY};
    thread_local std::vector<std::uint8_t> rows[2];
    return PngFile(shape, [&](int y) {
        std::vector<std::uint8_t>& samples = rows[y & 1];
        samples.resize(std::size_t(raster.width) * 3);
        std::uint8_t* out = samples.data();
        const std::uint8_t* from = raster.Row(y);
        for (int x = 0; x < raster.width; ++x) {
            std::uint32_t w;
            std::memcpy(&w, from + 4 * x, 4);
            *out++ = std::uint8_t(w >> 16);
            *out++ = std::uint8_t(w >> 8);
            *out++ = std::uint8_t(w);
        }
        return static_cast<const std::uint8_t*>(samples.data());
    });
}

std::string PngDocument(const SymbolPicture& picture, const ReferenceDevice& device) {
    // A grey picture (every symbol in black and white) is coded from its rows as they are
    // painted, each once; the file is the one RasterPng makes of PaintRaster's raster.
    thread_local GreyRows grey;
    if (PaintGreyRows(picture, device, grey)) {
        if (grey.height == 0)
            return {};
        int depth = 1;
        for (int y = 0; y < grey.height && depth < 8; ++y) {
            if (grey.repeatsAbove[std::size_t(y)] == 0)
                depth = std::max(
                    depth, LowestGreyDepth(grey.rows[std::size_t(y)], std::size_t(grey.width)));
        }
        const PngRaster shape{.width = grey.width,
                              .height = grey.height,
                              .channels = 1,
                              .bitDepth = depth,
                              .dotsPerMetreX = grey.dotsPerMetreX,
                              .dotsPerMetreY = grey.dotsPerMetreY};
        const auto rowAt = [](const void* context, int y) {
            return static_cast<const GreyRows*>(context)->rows[std::size_t(y)];
        };
        return PngFileOfMarkedRows(shape, rowAt, &grey, grey.repeatsAbove.data());
    }
    thread_local Raster raster;
    PaintRaster(picture, device, raster);
    return RasterPng(raster);
}

}  // namespace zelba
