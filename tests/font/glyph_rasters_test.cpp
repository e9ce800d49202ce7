// The glyph rasters' cache file: what it remembers is found again as it was, what does not
// fit is left out newest first, and any file but a whole one written for the same font
// and renderer is refused.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "font/glyph_rasters.h"

namespace zelba {
namespace {

const std::string kHeading = GlyphRastersHeading("/fonts/OCRB.otf", "0 18348 1", "FreeType 2");

GlyphCoverage Glyph(int width, int height, std::uint8_t level) {
    return {-1, -height, width, height,
            std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height), level)};
}

using Glyphs = std::vector<std::pair<GlyphKey, GlyphCoverage>>;

const Glyphs kGlyphs = {
    {{'4', 290, 0.25, 0.25, 0, 0}, Glyph(9, 14, 0x80)},
    {{'4', 290, 0.25, 0.25, 32, 0}, Glyph(10, 14, 0x40)},
    {{'9', 290, 0.5, 0.25, 63, 63}, Glyph(16, 14, 0xff)},
    {{' ', 290, 0.25, 0.25, 0, 0}, GlyphCoverage{}},  // a glyph that covers nothing
};

TEST(GlyphRasters, WhatIsRememberedIsFoundAgainAsItWas) {
    const auto read = GlyphRasters::Read(GlyphRasters::Text(kHeading, kGlyphs, nullptr), kHeading);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), kGlyphs.size());
    for (const auto& [key, glyph] : kGlyphs)
        EXPECT_EQ(read->Find(key), glyph) << key.character << ' ' << key.fx;
    EXPECT_FALSE(read->Find({'4', 290, 0.25, 0.25, 1, 0}));
    EXPECT_FALSE(read->Find({'4', 291, 0.25, 0.25, 0, 0}));
}

TEST(GlyphRasters, NewGlyphsComeFirstAndTheOldestAreLeftOutWhenFull) {
    const auto kept = GlyphRasters::Read(GlyphRasters::Text(kHeading, kGlyphs, nullptr), kHeading);
    ASSERT_TRUE(kept);
    // A glyph of nearly the whole room, 400 bytes short of it: of the old glyphs, the
    // first (161 bytes with its head) still fits after it, the second and third do not.
    const GlyphKey large{'0', 70000, 0.25, 0.25, 0, 0};
    const Glyphs fresh = {{large, Glyph(int(kGlyphRastersLimit - 400) / 2, 2, 1)}};
    const auto both = GlyphRasters::Read(GlyphRasters::Text(kHeading, fresh, &*kept), kHeading);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->Find(large), fresh[0].second);
    EXPECT_TRUE(both->Find(kGlyphs[0].first));
    EXPECT_FALSE(both->Find(kGlyphs[1].first));
    EXPECT_FALSE(both->Find(kGlyphs[2].first));
    const std::string text = GlyphRasters::Text(kHeading, fresh, &*both);
    EXPECT_LE(text.size(), kGlyphRastersLimit);
    EXPECT_EQ(GlyphRasters::Read(text, kHeading)->size(), both->size()) << "written once each";
}

TEST(GlyphRasters, OnlyAWholeFileForTheSameFontAndRendererIsTaken) {
    const std::string whole = GlyphRasters::Text(kHeading, kGlyphs, nullptr);
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(GlyphRasters::Read(whole.substr(0, length), kHeading)) << length;
    for (std::size_t at = kHeading.size(); at < whole.size(); ++at) {
        std::string changed = whole;
        changed[at] = char(changed[at] ^ 0x10);
        EXPECT_FALSE(GlyphRasters::Read(changed, kHeading)) << "byte " << at;
    }
    for (const std::string& other :
         {GlyphRastersHeading("/fonts/OCRB.otf", "0 18348 2", "FreeType 2"),
          GlyphRastersHeading("/fonts/OCRB.otf", "0 18348 1", "FreeType 3"),
          GlyphRastersHeading("/fonts/other.otf", "0 18348 1", "FreeType 2")})
        EXPECT_FALSE(GlyphRasters::Read(whole, other));
}

TEST(GlyphRasters, GlyphsNoRendererMakesAreNotWritten) {
    const Glyphs wrong = {
        {{'4', 290, 0.25, 0.25, 64, 0}, Glyph(9, 14, 1)},      // a place of 64 64ths
        {{'4', 0, 0.25, 0.25, 0, 0}, Glyph(9, 14, 1)},         // no em
        {{'4', 290, -0.25, 0.25, 0, 0}, Glyph(9, 14, 1)},      // a scale below 0
        {{'4', 290, 0.25, 0.25, 0, 0}, Glyph(400, 14, 1)},     // wider than four ems
        {{'4', 290, 0.25, 0.25, 0, 0}, {0, 0, 2, 2, {1, 2}}},  // fewer levels than pixels
    };
    for (const auto& glyph : wrong) {
        const auto read =
            GlyphRasters::Read(GlyphRasters::Text(kHeading, {glyph}, nullptr), kHeading);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->size(), 0u);
    }
}

}  // namespace
}  // namespace zelba
