#include "render/glyph_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "font/symbol_font.h"
#include "render/raster.h"

namespace zelba {

namespace {

// The glyphs a thread has rendered. A symbol's texts repeat the same few glyphs at the
// same few places within a pixel, so a batch renders each once and then only lays it
// down. A glyph's coverage is a function of its key alone.
class GlyphCoverages {
  public:
    const GlyphCoverage& Get(const SymbolFont& font, char character, int em, double sx, double sy,
                             int fx, int fy) {
        const Key key{font.Serial(), character, em, sx, sy, fx, fy};
        if (const auto found = glyphs_.find(key); found != glyphs_.end())
            return found->second;
        GlyphCoverage& glyph =
            glyphs_.emplace(key, font.Coverage(character, em, sx, sy, fx, fy)).first->second;
        Quantize(glyph);
        pixels_ += glyph.levels.size();
        return glyph;
    }

    // Forgets the glyphs when they hold many pixels: a window that went through many
    // rates. Called between pictures, never while a picture holds glyphs.
    void Trim() {
        if (pixels_ >= kMostPixels) {
            glyphs_.clear();
            pixels_ = 0;
        }
    }

  private:
    // Each coverage to the nearest of 16 levels, the multiples of 17, at most 8 off
    // FreeType's: black text over white then leaves only levels that a 4-bit grey PNG
    // holds exactly, the file a third of the 8-bit one's size, and an edge moves by no
    // more than a 32nd of the way from white to black. Full and empty cover stay as they
    // are, so the glyphs' insides and everything around them are untouched.
    static void Quantize(GlyphCoverage& glyph) {
        for (std::uint8_t& level : glyph.levels)
            level = std::uint8_t((level * 2 + 17) / 34 * 17);
    }

    // About 4 MB a thread: a batch at one rate needs a few hundred glyphs of a few
    // hundred pixels.
    static constexpr std::size_t kMostPixels = std::size_t(1) << 22;

    struct Key {
        std::uint64_t font;
        char character;
        int em;
        double sx, sy;
        int fx, fy;  // the origin's place within its pixel, in 64ths
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        // A scale's bits, -0 taken as 0 so that equal keys hash alike: std::hash<double>
        // called a byte hash for each of them, in every glyph's lookup.
        static std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x + 0.0); }
        std::size_t operator()(const Key& k) const {
            const std::size_t scale = Bits(k.sx) * 0x9e3779b97f4a7c15ull ^ Bits(k.sy) * 31;
            const std::size_t place = std::size_t(std::uint8_t(k.character)) |
                                      std::size_t(k.fx) << 8 | std::size_t(k.fy) << 14 |
                                      std::size_t(k.em) << 20;
            return scale ^ place * 0x9e3779b97f4a7c15ull ^ std::hash<std::uint64_t>()(k.font);
        }
    };

    std::unordered_map<Key, GlyphCoverage, KeyHash> glyphs_;
    std::size_t pixels_ = 0;
};

// MultiplyLevel(level, a) + MultiplyLevel(x, 255 - a): pixel x under a cover of a, on
// 16-bit lanes, which every product and sum here fits.
inline std::uint8_t BlendGrey(std::uint8_t x, std::uint8_t a, std::uint16_t level) {
    const auto t = std::uint16_t(level * a + 0x80);
    const auto u = std::uint16_t(x * std::uint16_t(255 - a) + 0x80);
    return std::uint8_t((std::uint16_t((t >> 8) + t) >> 8) + (std::uint16_t((u >> 8) + u) >> 8));
}

// Eight pixels blended at once, on eight 16-bit lanes of one vector (a vector of the
// compiler's, made of plain operations where the machine has none).
constexpr int kBlend = 8;
using EightLevels = std::uint8_t __attribute__((vector_size(kBlend)));
using EightLanes = std::uint16_t __attribute__((vector_size(2 * kBlend)));

void BlendEightGrey(std::uint8_t* out, const std::uint8_t* cover, std::uint16_t level,
                    EightLevels& blended) {
    EightLevels x, a;
    std::memcpy(&x, out, kBlend);
    std::memcpy(&a, cover, kBlend);
    const EightLanes a16 = __builtin_convertvector(a, EightLanes);
    EightLanes t = level * a16 + 0x80;
    EightLanes u = __builtin_convertvector(x, EightLanes) * (255 - a16) + 0x80;
    t = (t + (t >> 8)) >> 8;
    u = (u + (u >> 8)) >> 8;
    blended = __builtin_convertvector(t + u, EightLevels);
}

// A row of count grey pixels blended under its cover. No pixel is tested for its cover: a
// cover of 0 leaves it as it is (x × 255 / 255 is x). A row of eight or more goes eight
// at a time, the last eight (which may overlap the ones before) blended first from the
// pixels as they were, so that no pixel is blended twice.
void BlendGreyRow(std::uint8_t* out, const std::uint8_t* cover, int count, std::uint16_t level) {
    if (count < kBlend) {
        for (int i = 0; i < count; ++i)
            out[i] = BlendGrey(out[i], cover[i], level);
        return;
    }
    const int lastBlock = count - kBlend;
    EightLevels last, blended;
    BlendEightGrey(out + lastBlock, cover + lastBlock, level, last);
    for (int i = 0; i < lastBlock; i += kBlend) {
        BlendEightGrey(out + i, cover + i, level, blended);
        std::memcpy(out + i, &blended, kBlend);
    }
    std::memcpy(out + lastBlock, &last, kBlend);
}

// The glyph's coverage blended in colour over the raster's pixels, clipped to the raster;
// (x, y) is its first pixel. raster holds the rows from firstRow on.
void Lay(Raster& raster, int firstRow, const GlyphCoverage& glyph, int x, int y, Colour colour) {
    y -= firstRow;
    const int left = std::max(0, x), right = std::min(raster.width, x + glyph.width);
    const int top = std::max(0, y), bottom = std::min(raster.height, y + glyph.height);
    const int levels[3] = {colour.red, colour.green, colour.blue};
    for (int row = top; row < bottom; ++row) {
        const std::uint8_t* cover = glyph.levels.data() + std::size_t(row - y) * glyph.width;
        std::uint8_t* out = raster.Row(row);
        if (raster.channels == 1) {
            if (right > left)
                BlendGreyRow(out + left, cover + (left - x), right - left,
                             std::uint16_t(levels[0]));
            continue;
        }
        for (int column = left; column < right; ++column) {
            const int a = cover[column - x];
            if (a == 0)
                continue;
            std::uint32_t word;
            std::memcpy(&word, out + 4 * column, 4);
            std::uint32_t blended = 0xff000000u;
            for (int c = 0; c < 3; ++c) {
                const int shift = 16 - 8 * c;
                const int below = int(word >> shift) & 0xff;
                blended |=
                    std::uint32_t(MultiplyLevel(levels[c], a) + MultiplyLevel(below, 255 - a))
                    << shift;
            }
            std::memcpy(out + 4 * column, &blended, 4);
        }
    }
}

}  // namespace

void PlaceTexts(const SymbolPicture& picture, std::vector<PlacedGlyph>& placed) {
    placed.clear();
    const SymbolFont& font = SymbolTextFont();
    const double sx = picture.ScaleX(), sy = picture.ScaleY();
    thread_local GlyphCoverages glyphs;
    glyphs.Trim();
    for (const auto& primitive : picture.primitives) {
        const auto* text = std::get_if<PlacedText>(&primitive);
        if (text == nullptr)
            continue;
        // Each origin to a 64th of a pixel: the glyph's place within its pixel is one of
        // 64 × 64, and the coverage rendered for it serves every glyph placed there.
        const auto y =
            std::int64_t(std::floor((text->y + picture.font.Ascent(text->emHeight)) * sy * 64));
        double x = text->x;
        for (std::size_t i = 0; i < text->text.size(); ++i) {
            const auto at = std::int64_t(std::floor(x * sx * 64));
            const GlyphCoverage& glyph =
                glyphs.Get(font, text->text[i], text->emHeight, sx, sy, int(at & 63), int(y & 63));
            placed.push_back(
                {&glyph, int(at >> 6) + glyph.left, int(y >> 6) + glyph.top, text->colour});
            x += text->advances[i];
        }
    }
}

void LayGlyphs(const std::vector<PlacedGlyph>& placed, Raster& raster, int firstRow) {
    for (const PlacedGlyph& glyph : placed)
        Lay(raster, firstRow, *glyph.coverage, glyph.x, glyph.y, glyph.colour);
}

void PaintTexts(const SymbolPicture& picture, Raster& raster) {
    thread_local std::vector<PlacedGlyph> placed;
    PlaceTexts(picture, placed);
    LayGlyphs(placed, raster, 0);
}

}  // namespace zelba
