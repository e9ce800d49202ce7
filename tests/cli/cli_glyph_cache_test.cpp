// The symbol font's glyph rasters remembered in the cache folder: a PNG drawn again takes
// them and reads no font file, and every picture is byte for byte the one drawn with no
// cache at all, whatever the glyph cache holds: a stale font, a torn or changed file, a
// glyph box no renderer makes, a file too large, a link, a folder others may change.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "run_cli.h"
#include "support/file_bytes.h"
#include "support/font_caches.h"
#include "support/temporary_folder.h"

namespace zelba::testing {
namespace {

constexpr char kGlyphs[] = "symbol-font-glyphs";
constexpr char kHeading[] = "zelba symbol font glyphs 1\n";

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string GlyphsIn(const TemporaryFolder& home) {
    return home / (std::string("zelba/") + kGlyphs);
}

// The JAN-13 and the book, at 100 % and at a rate whose glyphs fall between pixels.
const std::vector<std::vector<std::string>> kPictures = {
    {"draw", "jan13", "490123456789"},
    {"draw", "jan13", "490123456789", "--rate", "137"},
    {"draw", "book", "--isbn", "4061234560", "--c-code", "0093", "--price", "1500"},
};

// The picture's PNG drawn with its cache under cacheHome ("" for no cache folder at all).
std::string DrawPng(const std::vector<std::string>& picture, const std::string& cacheHome,
                    const std::string& out) {
    std::vector<std::string> args = picture;
    args.insert(args.end(), {"-o", out});
    const Result r =
        RunCli(args, cacheHome.empty() ? std::vector<std::string>{"XDG_CACHE_HOME=", "HOME="}
                                       : std::vector<std::string>{"XDG_CACHE_HOME=" + cacheHome});
    EXPECT_EQ(r.status, 0) << r.err;
    return ReadFile(out);
}

// The files zelba-cli opens drawing, one path a line, as strace shows them.
std::string OpenedFiles(const std::vector<std::string>& picture, const std::string& cacheHome,
                        const std::string& out) {
    const std::string trace = out + ".trace";
    std::string command = "env XDG_CACHE_HOME=" + ShellQuote(cacheHome) +
                          " strace -f -e trace=open,openat -o " + ShellQuote(trace) + ' ' +
                          ShellQuote(ZELBA_CLI_PATH);
    for (const std::string& word : picture)
        command += ' ' + ShellQuote(word);
    command += " -o " + ShellQuote(out) + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    const std::string opened = ReadFile(trace);
    std::remove(trace.c_str());
    return opened;
}

// The font file the symbol-font cache names (its second line).
std::string FontFileOf(const std::string& folder) {
    const std::string cache = ReadFile(folder + "/symbol-font");
    const std::size_t first = cache.find('\n') + 1;
    return cache.substr(first, cache.find('\n', first) - first);
}

// The glyph cache with its records' bytes changed by change and its checksum made to
// hold again: what a reader cannot tell from one this program wrote.
std::string Resummed(std::string glyphs, void (*change)(std::string& records)) {
    std::size_t body = 0;
    for (int line = 0; line < 5; ++line)
        body = glyphs.find('\n', body) + 1;
    std::string records = glyphs.substr(body);
    change(records);
    std::uint64_t sum = 0xcbf29ce484222325ull;  // FNV-1a's step on 8-byte words, as the cache's
    for (std::size_t at = 0; at < records.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, records.data() + at, std::min<std::size_t>(8, records.size() - at));
        sum = (sum ^ word) * 0x100000001b3ull;
    }
    char line[32];
    std::snprintf(line, sizeof line, "sum %016llx\n", static_cast<unsigned long long>(sum));
    std::size_t sumLine = 0;
    for (int line = 0; line < 4; ++line)
        sumLine = glyphs.find('\n', sumLine) + 1;
    return glyphs.substr(0, sumLine) + line + records;
}

// Every glyph of the records covering its box whole. A record: its head of 35 bytes (the
// character, its place, em and scales, its first pixel), its width and height in its last
// four, then its levels.
void CoveredWhole(std::string& records) {
    for (std::size_t at = 0; at + 35 <= records.size();) {
        std::uint16_t width = 0, height = 0;
        std::memcpy(&width, records.data() + at + 31, 2);
        std::memcpy(&height, records.data() + at + 33, 2);
        const std::size_t levels = std::size_t(width) * height;
        std::fill_n(records.begin() + std::ptrdiff_t(at + 35), levels, char(0xff));
        at += 35 + levels;
    }
}

class CliGlyphCache : public ::testing::Test {
  protected:
    void SetUp() override {
#ifndef ZELBA_CLI_LINKS_FREETYPE
        GTEST_SKIP() << "zelba-cli loads FreeType: its glyph rasters are not remembered";
#endif
        if (std::system("command -v strace >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "strace is not installed";
    }

    // The PNG drawn with no cache, and a cache folder filled by drawing it once.
    struct Filled {
        std::string reference;
        std::string glyphs;
    };
    Filled Fill(const std::vector<std::string>& picture, const TemporaryFolder& home) {
        Filled filled;
        filled.reference = DrawPng(picture, "", out_ / "reference.png");
        EXPECT_EQ(DrawPng(picture, home.path(), out_ / "first.png"), filled.reference);
        filled.glyphs = ReadFile(GlyphsIn(home));
        return filled;
    }

    TemporaryFolder out_;
};

TEST_F(CliGlyphCache, APngDrawnAgainTakesItsGlyphsFromTheCacheAndReadsNoFontFile) {
    for (const auto& picture : kPictures) {
        SCOPED_TRACE(picture[1] + " " + std::to_string(picture.size()));
        const TemporaryFolder home;
        const Filled filled = Fill(picture, home);
        EXPECT_TRUE(filled.glyphs.starts_with(kHeading));
        const std::string font = FontFileOf(home / "zelba");
        ASSERT_FALSE(font.empty());
        const std::string opened = OpenedFiles(picture, home.path(), out_ / "again.png");
        EXPECT_EQ(opened.find(font), std::string::npos) << "the font file was read:\n" << opened;
        EXPECT_NE(opened.find(kGlyphs), std::string::npos);
        EXPECT_EQ(ReadFile(out_ / "again.png"), filled.reference);
        EXPECT_EQ(ReadFile(GlyphsIn(home)), filled.glyphs) << "rewritten, unchanged";
    }
}

TEST_F(CliGlyphCache, NewGlyphsJoinTheRememberedOnes) {
    const TemporaryFolder home;
    Fill(kPictures[0], home);
    const Filled larger = Fill(kPictures[1], home);
    // Both sizes are now remembered: neither draws with FreeType.
    const std::string font = FontFileOf(home / "zelba");
    for (const auto& picture : {kPictures[0], kPictures[1]})
        EXPECT_EQ(OpenedFiles(picture, home.path(), out_ / "again.png").find(font),
                  std::string::npos);
    EXPECT_EQ(ReadFile(out_ / "again.png"), larger.reference);
}

// The cache stays within its bound however many sizes are drawn; glyphs too large for it
// are rendered at every call, and the file is then not written again.
TEST_F(CliGlyphCache, StaysWithinItsBoundAndIsNotRewrittenForGlyphsItCannotKeep) {
    const TemporaryFolder home;
    for (const char* rate : {"100", "200", "300", "400", "500"})
        Fill({"draw", "jan13", "490123456789", "--rate", rate}, home);
    struct stat before {};
    ASSERT_EQ(stat(GlyphsIn(home).c_str(), &before), 0);
    EXPECT_LE(std::size_t(before.st_size), std::size_t(32 * 1024));
    const std::string kept = ReadFile(GlyphsIn(home));
    const std::vector<std::string> largest = {"draw", "jan13", "490123456789", "--rate", "500"};
    EXPECT_EQ(DrawPng(largest, home.path(), out_ / "again.png"),
              DrawPng(largest, "", out_ / "none.png"));
    struct stat after {};
    ASSERT_EQ(stat(GlyphsIn(home).c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "written again";
    EXPECT_EQ(ReadFile(GlyphsIn(home)), kept);
}

// The control of the refusals below: a cache changed and summed again is taken, and
// changes the picture.
TEST_F(CliGlyphCache, AChangedCacheWithItsChecksumWouldChangeThePicture) {
    const TemporaryFolder home;
    const Filled filled = Fill(kPictures[0], home);
    WriteFile(GlyphsIn(home), Resummed(filled.glyphs, CoveredWhole));
    EXPECT_NE(DrawPng(kPictures[0], home.path(), out_ / "forged.png"), filled.reference);
}

TEST_F(CliGlyphCache, ACacheItCannotTrustIsRenderedAgainAndRewritten) {
    const struct {
        const char* what;
        std::string (*make)(const std::string& genuine);
    } cases[] = {
        {"a level changed, its checksum not",
         [](const std::string& g) {
             std::string changed = g;
             changed.back() = char(changed.back() ^ 0x55);
             return changed;
         }},
        {"cut short", [](const std::string& g) { return g.substr(0, g.size() - 1); }},
        {"a font file stamp that no longer holds",
         [](const std::string& g) { return LineReplaced(g, 2, "0 1 2"); }},
        {"another renderer", [](const std::string& g) { return LineReplaced(g, 3, "FreeType 1"); }},
        {"a glyph box far off its origin",
         [](const std::string& g) {
             return Resummed(g, [](std::string& records) {
                 const std::int32_t left = 1 << 20;  // the first record's left pixel
                 std::memcpy(records.data() + 23, &left, sizeof left);
             });
         }},
        {"a place within the pixel of 64",
         [](const std::string& g) {
             return Resummed(g, [](std::string& records) { records[1] = 64; });
         }},
        {"larger than a glyph cache",
         [](const std::string& g) { return g + std::string(32 * 1024, '\0'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TemporaryFolder home;
        const Filled filled = Fill(kPictures[0], home);
        WriteFile(GlyphsIn(home), c.make(filled.glyphs));
        const std::string opened = OpenedFiles(kPictures[0], home.path(), out_ / "drawn.png");
        EXPECT_NE(opened.find(FontFileOf(home / "zelba")), std::string::npos)
            << "the glyphs were not rendered";
        EXPECT_EQ(ReadFile(out_ / "drawn.png"), filled.reference);
        EXPECT_EQ(ReadFile(GlyphsIn(home)), filled.glyphs) << "not rewritten whole";
    }
}

TEST_F(CliGlyphCache, ACacheThroughALinkOrInAFolderOthersMayChangeIsNotRead) {
    const std::vector<std::string>& picture = kPictures[0];
    const TemporaryFolder source;
    const Filled filled = Fill(picture, source);
    const std::string forged = Resummed(filled.glyphs, CoveredWhole);
    {
        const TemporaryFolder home;
        Fill(picture, home);
        const std::string outside = home / "outside";
        WriteFile(outside, forged);
        const std::string glyphs = GlyphsIn(home);
        ASSERT_EQ(std::remove(glyphs.c_str()), 0);
        ASSERT_EQ(symlink(outside.c_str(), glyphs.c_str()), 0);
        EXPECT_EQ(DrawPng(picture, home.path(), out_ / "linked.png"), filled.reference);
        EXPECT_EQ(ReadFile(outside), forged) << "written through the link";
    }
    {
        const TemporaryFolder home;
        Fill(picture, home);
        WriteFile(GlyphsIn(home), forged);
        ASSERT_EQ(chmod((home / "zelba").c_str(), 0770), 0);
        EXPECT_EQ(DrawPng(picture, home.path(), out_ / "shared.png"), filled.reference);
    }
}

}  // namespace
}  // namespace zelba::testing
