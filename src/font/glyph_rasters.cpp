#include "font/glyph_rasters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace zelba {

namespace {

constexpr std::string_view kGlyphsHeading = "zelba symbol font glyphs 1";

// A record, in the machine's own byte order (the cache is the machine's): the character,
// the origin's place in 64ths (x, y), the em height (int32), the scales (two doubles),
// the first pixel (two int32), the size (two uint16) and the levels, a byte a pixel.
constexpr std::size_t kRecordHead = 1 + 1 + 1  // character, fx, fy
                                    + 4        // em
                                    + 8 + 8    // sx, sy
                                    + 4 + 4    // left, top
                                    + 2 + 2;   // width, height

// FNV-1a's step, 64 bits, taken eight bytes at a time (the last word padded with zeros):
// enough to tell a file written whole by this program from any other, at a fraction of a
// byte-wise sum's time.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t sum = 0xcbf29ce484222325ull;
    for (std::size_t at = 0; at < bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, std::min<std::size_t>(8, bytes.size() - at));
        sum = (sum ^ word) * 0x100000001b3ull;
    }
    return sum;
}

template <typename T>
T Take(const char*& at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

template <typename T>
void Put(std::string& text, T value) {
    text.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Whether a glyph box is one the renderer could have made: within four ems (the largest
// cell a text face has, as the metrics allow) of its origin, at the scale, each way.
bool PlausibleBox(const GlyphKey& key, const GlyphCoverage& glyph) {
    if (key.fx < 0 || key.fx >= 64 || key.fy < 0 || key.fy >= 64 || key.em <= 0 || !(key.sx > 0) ||
        !(key.sy > 0) || !std::isfinite(key.sx) || !std::isfinite(key.sy))
        return false;
    const double reachX = 4.0 * key.em * key.sx + 2, reachY = 4.0 * key.em * key.sy + 2;
    return glyph.left >= -reachX && glyph.left + double(glyph.width) <= reachX &&
           glyph.top >= -reachY && glyph.top + double(glyph.height) <= reachY;
}

void AppendRecord(std::string& text, const GlyphKey& key, const GlyphCoverage& glyph) {
    text.push_back(key.character);
    text.push_back(char(key.fx));
    text.push_back(char(key.fy));
    Put(text, std::int32_t(key.em));
    Put(text, key.sx);
    Put(text, key.sy);
    Put(text, std::int32_t(glyph.left));
    Put(text, std::int32_t(glyph.top));
    Put(text, std::uint16_t(glyph.width));
    Put(text, std::uint16_t(glyph.height));
    text.append(reinterpret_cast<const char*>(glyph.levels.data()), glyph.levels.size());
}

// The record whose levels begin at that offset: its key and its glyph, the levels left
// out without withLevels.
GlyphCoverage CoverageAt(const std::string& text, std::size_t levels, GlyphKey* key = nullptr,
                         bool withLevels = true) {
    const char* at = text.data() + levels - kRecordHead;
    GlyphKey read;
    read.character = *at++;
    read.fx = static_cast<unsigned char>(*at++);
    read.fy = static_cast<unsigned char>(*at++);
    read.em = Take<std::int32_t>(at);
    read.sx = Take<double>(at);
    read.sy = Take<double>(at);
    GlyphCoverage glyph;
    glyph.left = Take<std::int32_t>(at);
    glyph.top = Take<std::int32_t>(at);
    glyph.width = Take<std::uint16_t>(at);
    glyph.height = Take<std::uint16_t>(at);
    const auto* first = reinterpret_cast<const std::uint8_t*>(at);
    if (withLevels)
        glyph.levels.assign(first, first + std::size_t(glyph.width) * std::size_t(glyph.height));
    if (key != nullptr)
        *key = read;
    return glyph;
}

constexpr std::size_t kChecksumLine = 4 + 16 + 1;  // "sum " + 16 hexadecimal digits + '\n'

}  // namespace

std::size_t GlyphKeyHash::operator()(const GlyphKey& k) const {
    const std::size_t scale = std::hash<double>()(k.sx) ^ std::hash<double>()(k.sy) * 31;
    const std::size_t place = std::size_t(std::uint8_t(k.character)) | std::size_t(k.fx) << 8 |
                              std::size_t(k.fy) << 14 | std::size_t(k.em) << 20;
    return scale ^ place * 0x9e3779b97f4a7c15ull;
}

std::string GlyphRastersHeading(std::string_view fontPath, std::string_view stamp,
                                std::string_view renderer) {
    std::string heading;
    heading.append(kGlyphsHeading).append(1, '\n');
    heading.append(fontPath).append(1, '\n');
    heading.append(stamp).append(1, '\n');
    heading.append(renderer).append(1, '\n');
    return heading;
}

std::optional<GlyphRasters> GlyphRasters::Read(std::string text, std::string_view heading) {
    if (text.size() > kGlyphRastersLimit || !text.starts_with(heading) ||
        text.size() < heading.size() + kChecksumLine)
        return std::nullopt;
    const char* sum = text.data() + heading.size();
    std::uint64_t expected = 0;
    if (std::string_view(sum, 4) != "sum " ||
        std::from_chars(sum + 4, sum + 20, expected, 16).ptr != sum + 20 || sum[20] != '\n')
        return std::nullopt;
    const std::size_t body = heading.size() + kChecksumLine;
    if (Checksum(std::string_view(text).substr(body)) != expected)
        return std::nullopt;
    GlyphRasters rasters;
    rasters.text_ = std::move(text);
    rasters.records_.reserve(rasters.text_.size() / 256);
    const std::string& bytes = rasters.text_;
    for (std::size_t at = body; at < bytes.size();) {
        if (bytes.size() - at < kRecordHead)
            return std::nullopt;
        const char* size = bytes.data() + at + kRecordHead - 4;
        const std::size_t pixels =
            std::size_t(Take<std::uint16_t>(size)) * std::size_t(Take<std::uint16_t>(size));
        if (bytes.size() - at - kRecordHead < pixels)
            return std::nullopt;
        GlyphKey key;
        const std::size_t levels = at + kRecordHead;
        const GlyphCoverage glyph = CoverageAt(bytes, levels, &key, /*withLevels=*/false);
        if (!PlausibleBox(key, glyph))
            return std::nullopt;
        rasters.records_.emplace(key, levels);
        at = levels + pixels;
    }
    return rasters;
}

std::optional<GlyphCoverage> GlyphRasters::Find(const GlyphKey& key) const {
    const auto found = records_.find(key);
    if (found == records_.end())
        return std::nullopt;
    return CoverageAt(text_, found->second);
}

std::string GlyphRasters::Text(std::string_view heading,
                               const std::vector<std::pair<GlyphKey, GlyphCoverage>>& fresh,
                               const GlyphRasters* kept) {
    std::string records;
    std::unordered_map<GlyphKey, bool, GlyphKeyHash> written;
    const std::size_t room =
        kGlyphRastersLimit - std::min(kGlyphRastersLimit, heading.size() + kChecksumLine);
    const auto add = [&](const GlyphKey& key, const GlyphCoverage& glyph) {
        if (!PlausibleBox(key, glyph) || glyph.width > 0xffff || glyph.height > 0xffff ||
            glyph.levels.size() != std::size_t(glyph.width) * std::size_t(glyph.height) ||
            records.size() + kRecordHead + glyph.levels.size() > room ||
            !written.emplace(key, true).second)
            return;
        AppendRecord(records, key, glyph);
    };
    for (const auto& [key, glyph] : fresh)
        add(key, glyph);
    if (kept != nullptr) {
        for (std::size_t at = heading.size() + kChecksumLine; at < kept->text_.size();) {
            GlyphKey key;
            const GlyphCoverage glyph = CoverageAt(kept->text_, at + kRecordHead, &key);
            add(key, glyph);
            at += kRecordHead + glyph.levels.size();
        }
    }
    char sum[kChecksumLine + 1];
    std::snprintf(sum, sizeof sum, "sum %016llx\n",
                  static_cast<unsigned long long>(Checksum(records)));
    return std::string(heading) + sum + records;
}

}  // namespace zelba
