#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zelba {

// A glyph's antialiased coverage at one size, scale and place within a pixel, trimmed to
// the pixels it touches: 0 (untouched) to 255 (covered whole) per pixel, rows of width.
struct GlyphCoverage {
    int left = 0, top = 0;  // the first pixel, from the pixel of the glyph's origin
    int width = 0, height = 0;
    std::vector<std::uint8_t> levels;
    friend bool operator==(const GlyphCoverage&, const GlyphCoverage&) = default;
};

// What a glyph's coverage is a function of, for one font file and one renderer: the
// character, its em height in drawing units, the scale into pixels and the origin's place
// within its pixel in 64ths.
struct GlyphKey {
    char character = 0;
    int em = 0;
    double sx = 0, sy = 0;
    int fx = 0, fy = 0;
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const;
};

// The glyph rasters a font file gave, as remembered in the cache folder
// (kSymbolFontGlyphsCache) so that a later call lays its texts without starting FreeType.
// The file names the font file, its stamp and the renderer that made them, and holds at
// most kGlyphRastersLimit bytes; it is taken whole or not at all: every record must be
// one the renderer could have made (a place within the pixel under 64, an em and scales
// above 0, a box within four ems of the origin at the scale) and its checksum must hold.
class GlyphRasters {
  public:
    // The rasters of text, when it is such a file for that font and renderer (its
    // heading, GlyphRastersHeading(…)); else none, and every glyph is rendered.
    static std::optional<GlyphRasters> Read(std::string text, std::string_view heading);

    std::optional<GlyphCoverage> Find(const GlyphKey& key) const;
    std::size_t size() const { return records_.size(); }
    // The file as read.
    const std::string& text() const { return text_; }

    // The file that remembers fresh (rendered this run, first) and then the glyphs of
    // kept, as many of them as kGlyphRastersLimit holds; a glyph in both is written once.
    static std::string Text(std::string_view heading,
                            const std::vector<std::pair<GlyphKey, GlyphCoverage>>& fresh,
                            const GlyphRasters* kept);

  private:
    std::string text_;
    std::unordered_map<GlyphKey, std::size_t, GlyphKeyHash> records_;  // key → levels' offset
};

// The first lines of the file for a font file (its path and FontFileStamp) and a renderer
// ("FreeType 2.12.1").
std::string GlyphRastersHeading(std::string_view fontPath, std::string_view stamp,
                                std::string_view renderer);

// A JAN-13 at 100 % lays some fifteen glyphs of 100 pixels, at 200 % of 400: 32 KB keep
// those of several sizes and are read and checked in a small part of the time FreeType
// takes to start and render them (a file of 128 KB took longer than FreeType).
inline constexpr std::size_t kGlyphRastersLimit = 32 * 1024;

}  // namespace zelba
