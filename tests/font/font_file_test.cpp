// The symbol font's file: found through fontconfig once, then remembered in the user's
// cache and taken from there as long as the file, and everything fontconfig found it by,
// are unchanged; the font's metrics remembered beside it, and taken back only when they
// are what a font gives.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "font/font_file.h"
#include "font/symbol_font.h"
#include "support/font_caches.h"
#include "support/temporary_folder.h"

namespace zelba {
namespace {

using testing::WithAdvances;
using testing::WithProportions;

constexpr char kOcrB[] = "/usr/share/fonts/opentype/ocr-b/OCRB.otf";

}  // namespace

void PrintTo(const FontFile& file, std::ostream* out) {
    *out << file.path << " (face " << file.faceIndex << ')';
}

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// An environment variable set while the test runs, then given back its value.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// fontconfig configured for one test alone (FONTCONFIG_FILE): its font folders fonts/a
// and fonts/b each hold a copy of OCR-B.
class OwnFontconfig {
  public:
    explicit OwnFontconfig(const TemporaryFolder& folder)
        : configuration(folder / "fonts.conf"),
          fonts(folder / "fonts"),
          variable_("FONTCONFIG_FILE", configuration) {
        for (const char* copy : {"a", "b"}) {
            std::filesystem::create_directories(fonts + '/' + copy);
            std::filesystem::copy_file(kOcrB, fonts + '/' + copy + "/OCRB.otf");
        }
        WriteConfiguration();
    }
    // The same text written again: only its stamp changes.
    void WriteConfiguration() const {
        WriteText(configuration, "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" + fonts +
                                     "</dir>\n  <cachedir>" + fonts +
                                     "-cache</cachedir>\n</fontconfig>\n");
    }

    const std::string configuration, fonts;

  private:
    ScopedVariable variable_;
};

// The cache naming another file, with that file's stamp: the rest, fontconfig's state,
// kept as it was.
std::string NamingAnother(const std::string& cache, const FontFile& other) {
    std::istringstream lines(cache);
    std::string heading, path, stamp;
    std::getline(lines, heading);
    std::getline(lines, path);
    std::getline(lines, stamp);
    const std::size_t state = heading.size() + path.size() + stamp.size() + 3;
    return heading + '\n' + other.path + '\n' + FontFileStamp(other) + '\n' + cache.substr(state);
}

// A modification time that differs from the one before, however coarse the file system's.
void Touch(const std::string& path) {
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
}

TEST(FontFile, FontconfigFindsOcrBForTheSymbolText) {
    EXPECT_EQ(AskFontconfigForSymbolFont().path, kOcrB);
}

TEST(FontFile, TheFileFoundIsRememberedAndTakenFromTheCacheWhileWhatFoundItHolds) {
    TemporaryFolder folder;
    const OwnFontconfig fontconfig(folder);
    const std::optional<PrivateFolder> cache = PrivateFolder::Open(folder / "cache/zelba");
    ASSERT_TRUE(cache.has_value());
    const std::string cacheFile = folder / "cache/zelba/symbol-font";
    const FontFile answer = AskFontconfigForSymbolFont();
    ASSERT_TRUE(answer.path.starts_with(fontconfig.fonts + '/')) << answer.path;
    const FontFile other{answer.path.ends_with("/a/OCRB.otf") ? fontconfig.fonts + "/b/OCRB.otf"
                                                              : fontconfig.fonts + "/a/OCRB.otf",
                         0};
    EXPECT_EQ(FindSymbolFontFile(&*cache), answer);
    EXPECT_TRUE(Contents(cacheFile).starts_with("zelba symbol font 2\n" + answer.path + '\n' +
                                                FontFileStamp(answer) + '\n'));
    EXPECT_NE(Contents(cacheFile).find("config "), std::string::npos);
    EXPECT_NE(Contents(cacheFile).find(" " + fontconfig.fonts + "/b\n"), std::string::npos);

    // What fontconfig found the file by changes: fontconfig is asked again, and its
    // answer remembered with the state it has now.
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    } changes[] = {
        {"the remembered file", [&] { std::ofstream(other.path, std::ios::app) << "more"; }, {}},
        {"a font added to a font folder",
         [&] { WriteText(fontconfig.fonts + "/b/added.txt", "not a font"); },
         {}},
        {"fontconfig's configuration",
         [&] {
             fontconfig.WriteConfiguration();
             Touch(fontconfig.configuration);
         },
         {}},
        {"the language fontconfig adds to a question", [] { setenv("FC_LANG", "ja", 1); },
         [] { unsetenv("FC_LANG"); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // The remembered file is taken as it is, while everything holds: fontconfig,
        // asked, would have given the other copy.
        ASSERT_EQ(FindSymbolFontFile(&*cache), answer);
        WriteText(cacheFile, NamingAnother(Contents(cacheFile), other));
        EXPECT_EQ(FindSymbolFontFile(&*cache), other);
        c.change();
        EXPECT_EQ(FindSymbolFontFile(&*cache), answer);
        EXPECT_TRUE(Contents(cacheFile).starts_with("zelba symbol font 2\n" + answer.path + '\n'));
        if (c.undo) {
            c.undo();
        }
    }

    // What fontconfig does not go by changes nothing: an empty LC_ALL is none, and LANG
    // is not read under FC_LANG.
    std::string language;  // as fontconfig takes it: the first of these that is not empty
    for (const char* name : {"FC_LANG", "LC_ALL", "LC_CTYPE", "LANG"}) {
        if (const char* value = getenv(name);
            value != nullptr && value[0] != '\0' && language.empty()) {
            language = value;
        }
    }
    ASSERT_EQ(FindSymbolFontFile(&*cache), answer);
    WriteText(cacheFile, NamingAnother(Contents(cacheFile), other));
    {
        const ScopedVariable noLocale("LC_ALL", "");
        const ScopedVariable same("FC_LANG", language);
        const ScopedVariable unread("LANG", language.empty() ? "" : "ja_JP.UTF-8");
        EXPECT_EQ(FindSymbolFontFile(&*cache), other);
    }

    // A file in no folder of fontconfig's is not taken, though everything else holds.
    const std::string outside = folder / "OCRB.otf";
    std::filesystem::copy_file(kOcrB, outside);
    ASSERT_EQ(FindSymbolFontFile(&*cache), answer);
    WriteText(cacheFile, NamingAnother(Contents(cacheFile), FontFile{outside, 0}));
    EXPECT_EQ(FindSymbolFontFile(&*cache), answer);
    // Nor one whose name climbs out of a font folder.
    WriteText(cacheFile, NamingAnother(Contents(cacheFile),
                                       FontFile{fontconfig.fonts + "/a/../../OCRB.otf", 0}));
    EXPECT_EQ(FindSymbolFontFile(&*cache), answer);
}

TEST(FontFile, AnUnreadableOrUnwritableCacheStillFindsTheFont) {
    TemporaryFolder folder;
    EXPECT_EQ(FindSymbolFontFile(nullptr).path, kOcrB);
    const std::optional<PrivateFolder> cache = PrivateFolder::Open(folder / "zelba");
    ASSERT_TRUE(cache.has_value());
    const std::string cacheFile = folder / "zelba/symbol-font";
    const struct {
        const char* what;
        std::string cache;
    } unusable[] = {
        {"garbage", "\n\nnot numbers\n"},
        {"the earlier version's", std::string(kOcrB) + "\n0\n1\n1\n"},
        {"a heading alone", "zelba symbol font 2\n"},
        {"a gone file", "zelba symbol font 2\n" + folder / "gone.otf" + "\n0 1 1\n"},
        {"a negative face", "zelba symbol font 2\n" + std::string(kOcrB) + "\n-1 1 1\n"},
    };
    for (const auto& c : unusable) {
        SCOPED_TRACE(c.what);
        WriteText(cacheFile, c.cache);
        EXPECT_EQ(FindSymbolFontFile(&*cache).path, kOcrB);
        EXPECT_TRUE(Contents(cacheFile).starts_with("zelba symbol font 2\n" + std::string(kOcrB)));
    }
    // Cut short anywhere, it is asked anew (the last line's newline included).
    const std::string whole = Contents(cacheFile);
    for (const std::size_t size : {whole.size() - 1, whole.size() / 2, std::size_t(40)}) {
        WriteText(cacheFile, whole.substr(0, size));
        EXPECT_EQ(FindSymbolFontFile(&*cache).path, kOcrB) << size;
        EXPECT_EQ(Contents(cacheFile), whole) << size;
    }
    // A name that cannot be written (a folder stands there) is no fault.
    std::filesystem::remove(cacheFile);
    std::filesystem::create_directory(cacheFile);
    EXPECT_EQ(FindSymbolFontFile(&*cache).path, kOcrB);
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
// another version of it, or with what no font gives is read through FreeType again and
// written anew.
TEST(SymbolFontMetrics, TheMetricsAreRememberedExactlyForTheFileTheyCameFrom) {
    TemporaryFolder folder;
    const std::string copy = folder / "copy.otf";
    std::filesystem::copy_file(kOcrB, copy);
    const std::optional<PrivateFolder> cache = PrivateFolder::Open(folder / "cache/zelba");
    ASSERT_TRUE(cache.has_value());
    const std::string cacheFile = folder / "cache/zelba/symbol-font-metrics";
    const auto sameMetrics = [](const SymbolFont& a, const SymbolFont& b) {
        EXPECT_EQ(a.Face().ascentPerEm, b.Face().ascentPerEm);
        EXPECT_EQ(a.Face().cellPerEm, b.Face().cellPerEm);
        for (const int em : {7, 13, 40, 411})
            EXPECT_EQ(a.Advances("0123456789 <>ISBN-CTF", em),
                      b.Advances("0123456789 <>ISBN-CTF", em))
                << em;
    };
    const SymbolFont read(FontFile{copy, 0});
    const SymbolFont first(FontFile{copy, 0}, &*cache);
    ASSERT_TRUE(std::filesystem::is_regular_file(cacheFile));
    EXPECT_NE(Contents(cacheFile).find(copy + "\n" + FontFileStamp(FontFile{copy, 0}) + "\n"),
              std::string::npos);
    sameMetrics(first, read);
    const SymbolFont remembered(FontFile{copy, 0}, &*cache);
    sameMetrics(remembered, read);
    // Its glyphs come from the file when first asked for.
    EXPECT_TRUE(remembered.HasGlyphs());
    EXPECT_FALSE(remembered.Coverage('4', 40, 1.0, 1.0, 0, 0).levels.empty());

    const std::string before = Contents(cacheFile);
    const std::string heading = before.substr(0, before.find('\n') + 1);
    const struct {
        const char* what;
        std::string cache;
    } stale[] = {
        {"another file's", heading + "/other.otf" + before.substr(heading.size() + copy.size())},
        {"cut short", before.substr(0, before.size() / 2)},
        {"without its last newline", before.substr(0, before.size() - 1)},
        {"with more after it", before + "0\n"},
        {"larger than any font's", before + std::string(8192, ' ')},
        {"garbage", heading + "not numbers\n"},
        {"the earlier version's", "zelba symbol font metrics 1\n" + before.substr(heading.size())},
        {"an infinite ascent", WithProportions(before, "1.f4p+9 inf 1.4624dd2f1a9fcp+0")},
        {"no number for an ascent", WithProportions(before, "1.f4p+9 nan 1.4624dd2f1a9fcp+0")},
        {"an ascent beyond the cell", WithProportions(before, "1.f4p+9 1.8p+0 1.4p+0")},
        {"no cell", WithProportions(before, "1.f4p+9 1.e04189374bc6ap-1 0p+0")},
        {"a cell of 5 em", WithProportions(before, "1.f4p+9 1.e04189374bc6ap-1 1.4p+2")},
        {"no units per em", WithProportions(before, "0p+0 1.e04189374bc6ap-1 1.4p+0")},
        {"part of a unit per em", WithProportions(before, "1.f42p+9 1.e04189374bc6ap-1 1.4p+0")},
        {"units per em beyond TrueType's", WithProportions(before, "1p+15 1p-1 1.4p+0")},
        {"advances of 1", WithAdvances(before, "1")},
        {"advances of -9223372036854775807", WithAdvances(before, "-9223372036854775807")},
        {"advances of -1", WithAdvances(before, "-1")},
        {"advances beyond 16 bits", WithAdvances(before, "65536")},
        {"advances of part of a unit", WithAdvances(before, "600.5")},
    };
    for (const auto& c : stale) {
        SCOPED_TRACE(c.what);
        WriteText(cacheFile, c.cache);
        sameMetrics(SymbolFont(FontFile{copy, 0}, &*cache), read);
        EXPECT_EQ(Contents(cacheFile), before);
    }
    // The largest numbers a font gives are taken.
    WriteText(cacheFile, WithAdvances(WithProportions(before, "1p+14 1p+2 1p+2"), "65535"));
    const SymbolFont largest(FontFile{copy, 0}, &*cache);
    EXPECT_EQ(largest.Face().cellPerEm, 4.0);
    EXPECT_EQ(largest.Advances("0", 16384), (std::vector<int>{65535}));
    // With the fewest units per em, an advance at an em height no int can measure is the
    // largest int.
    WriteText(cacheFile, WithAdvances(WithProportions(before, "1p+4 1p+0 1p+2"), "65535"));
    const SymbolFont widest(FontFile{copy, 0}, &*cache);
    EXPECT_EQ(widest.Advances("0", 16), (std::vector<int>{65535}));
    EXPECT_EQ(widest.Advances("0", INT_MAX / 2), (std::vector<int>{INT_MAX}));

    // Another version of the file: its own metrics, and the stamp it has now.
    Touch(copy);
    const SymbolFont changed(FontFile{copy, 0}, &*cache);
    sameMetrics(changed, read);
    EXPECT_NE(Contents(cacheFile), before);
    EXPECT_NE(Contents(cacheFile).find(FontFileStamp(FontFile{copy, 0})), std::string::npos);
    // A cache that cannot be written (a folder stands at its name) is no fault.
    std::filesystem::remove(cacheFile);
    std::filesystem::create_directory(cacheFile);
    sameMetrics(SymbolFont(FontFile{copy, 0}, &*cache), read);
}

}  // namespace
}  // namespace zelba
