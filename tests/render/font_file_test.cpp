// The symbol font's file: found through fontconfig once, then remembered in the user's
// cache and taken from there as long as the file is the one remembered.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zelba
