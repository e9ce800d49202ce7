// The symbol font's file: found through fontconfig once, then remembered in the user's
// cache and taken from there as long as the file is the one remembered.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "render/font_file.h"
#include "render/symbol_font.h"
#include "support/temporary_folder.h"

namespace zelba {
namespace {

constexpr char kOcrB[] = "/usr/share/fonts/opentype/ocr-b/OCRB.otf";

std::string Contents(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FontFile, FontconfigFindsOcrBForTheSymbolText) {
    EXPECT_EQ(AskFontconfigForSymbolFont().path, kOcrB);
}

TEST(FontFile, TheFileFoundIsRememberedAndTakenFromTheCacheWhileItIsUnchanged) {
    TemporaryFolder folder;
    const std::string cache = folder / "cache/zelba/symbol-font";
    EXPECT_EQ(FindSymbolFontFile(cache).path, kOcrB);
    EXPECT_TRUE(Contents(cache).starts_with(std::string(kOcrB) + "\n0\n"));

    // A remembered copy of the font is taken as it is: fontconfig is not asked.
    const std::string copy = folder / "copy.otf";
    std::filesystem::copy_file(kOcrB, copy);
    std::filesystem::last_write_time(copy, std::filesystem::last_write_time(kOcrB));
    std::string remembered = Contents(cache);
    remembered.replace(0, std::string(kOcrB).size(), copy);
    std::ofstream(cache, std::ios::trunc) << remembered;
    EXPECT_EQ(FindSymbolFontFile(cache).path, copy);

    // Once that file changes or goes, fontconfig is asked again and its answer remembered.
    std::ofstream(copy, std::ios::app) << "more";
    EXPECT_EQ(FindSymbolFontFile(cache).path, kOcrB);
    EXPECT_TRUE(Contents(cache).starts_with(std::string(kOcrB) + "\n"));
    std::ofstream(cache, std::ios::trunc) << folder / "gone.otf"
                                          << "\n0\n1\n1\n";
    EXPECT_EQ(FindSymbolFontFile(cache).path, kOcrB);
}

TEST(FontFile, AnUnreadableOrUnwritableCacheStillFindsTheFont) {
    TemporaryFolder folder;
    std::ofstream(folder / "file") << "not a folder";
    EXPECT_EQ(FindSymbolFontFile(folder / "file/symbol-font").path, kOcrB);
    std::ofstream(folder / "garbage") << "\n\nnot numbers\n";
    EXPECT_EQ(FindSymbolFontFile(folder / "garbage").path, kOcrB);
    EXPECT_EQ(FindSymbolFontFile("").path, kOcrB);
}

TEST(SymbolFontMetrics, OcrBIsFixedPitchAndSizedByItsWindowsCell) {
    const SymbolFont font(FontFile{kOcrB, 0});
    ASSERT_TRUE(font.HasGlyphs());
    // Every digit and the space advance alike; "OCRB" names the face in the pictures.
    const std::vector<int> advances = font.Advances("0123456789 <>", 1000);
    for (int advance : advances)
        EXPECT_EQ(advance, advances.front());
    EXPECT_EQ(font.Face().family, "OCRB");
    EXPECT_GT(font.Face().cellPerEm, font.Face().ascentPerEm);
    // A glyph's coverage lies where its outline is: a "1" is taller than wide.
    const GlyphCoverage one = font.Coverage('1', 40, 1.0, 1.0, 0, 0);
    EXPECT_GT(one.height, one.width);
    EXPECT_LT(one.top, 0);  // above the baseline
    EXPECT_FALSE(font.TextOutline("1", advances.data(), 40, 0, 0).empty());
    // A font that cannot be read measures nothing and draws nothing, without failing.
    const SymbolFont missing(FontFile{"/nonexistent.otf", 0});
    EXPECT_FALSE(missing.HasGlyphs());
    EXPECT_EQ(missing.Advances("12", 40), (std::vector<int>{0, 0}));
    EXPECT_TRUE(missing.Coverage('1', 40, 1.0, 1.0, 0, 0).levels.empty());
}

// The proportions and advances read through FreeType are remembered with the font file's
// stamp and taken back exactly while the file is unchanged; a cache of another file, of
// another version of it, or garbage is read through FreeType again and written anew.
TEST(SymbolFontMetrics, TheMetricsAreRememberedExactlyForTheFileTheyCameFrom) {
    TemporaryFolder folder;
    const std::string copy = folder / "copy.otf";
    std::filesystem::copy_file(kOcrB, copy);
    const std::string cache = folder / "cache/zelba/symbol-font-metrics";
    const auto sameMetrics = [](const SymbolFont& a, const SymbolFont& b) {
        EXPECT_EQ(a.Face().ascentPerEm, b.Face().ascentPerEm);
        EXPECT_EQ(a.Face().cellPerEm, b.Face().cellPerEm);
        for (const int em : {7, 13, 40, 411})
            EXPECT_EQ(a.Advances("0123456789 <>ISBN-CTF", em),
                      b.Advances("0123456789 <>ISBN-CTF", em))
                << em;
    };
    const SymbolFont read(FontFile{copy, 0});
    const SymbolFont first(FontFile{copy, 0}, cache);
    ASSERT_TRUE(std::filesystem::is_regular_file(cache));
    EXPECT_NE(Contents(cache).find(copy + "\n" + FontFileStamp(FontFile{copy, 0}) + "\n"),
              std::string::npos);
    sameMetrics(first, read);
    const SymbolFont remembered(FontFile{copy, 0}, cache);
    sameMetrics(remembered, read);
    // Its glyphs come from the file when first asked for.
    EXPECT_TRUE(remembered.HasGlyphs());
    EXPECT_FALSE(remembered.Coverage('4', 40, 1.0, 1.0, 0, 0).levels.empty());

    const std::string before = Contents(cache);
    const struct {
        const char* what;
        std::string cache;
    } stale[] = {
        {"another file's", before.substr(0, before.find('\n') + 1) + "/other.otf" +
                               before.substr(before.find('\n') + 1 + copy.size())},
        {"cut short", before.substr(0, before.size() / 2)},
        {"garbage", "zelba symbol font metrics 1\nnot numbers\n"},
    };
    for (const auto& c : stale) {
        SCOPED_TRACE(c.what);
        std::ofstream(cache, std::ios::trunc) << c.cache;
        sameMetrics(SymbolFont(FontFile{copy, 0}, cache), read);
        EXPECT_EQ(Contents(cache), before);
    }
    // Another version of the file: its own metrics, and the stamp it has now.
    std::filesystem::last_write_time(
        copy, std::filesystem::last_write_time(copy) + std::chrono::seconds(5));
    const SymbolFont changed(FontFile{copy, 0}, cache);
    sameMetrics(changed, read);
    EXPECT_NE(Contents(cache), before);
    EXPECT_NE(Contents(cache).find(FontFileStamp(FontFile{copy, 0})), std::string::npos);
    // A cache that cannot be written is no fault.
    std::ofstream(folder / "file") << "not a folder";
    sameMetrics(SymbolFont(FontFile{copy, 0}, folder / "file/symbol-font-metrics"), read);
}

}  // namespace
}  // namespace zelba
