/*
 * Runs zelba-cli's draw command as a separate process and checks what it leaves behind: exit
 * status, text on stderr, picture size, and the system calls it makes. A test builds an argument
 * list, runs it, then reads the written file back through SizeOf or PdfPageSize and removes it.
 * Three statuses are told apart: 0 for a written picture, even one with a warning, 2 for a refused
 * request and 1 for a failed write. The fixture holds no state between tests; it only makes file
 * names. The size and thread-count tests carry exact numbers, so a change in rounding or in how
 * the command writes shows up here.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "support/file_bytes.h"

namespace {

using zelba::testing::BigEndian32;
using zelba::testing::Exists;
using zelba::testing::ReadFile;
using zelba::testing::Result;
using zelba::testing::RunCli;

// Joins four bytes with the lowest first, so E1 00 00 00 gives 225. Each char passes through
// uint8_t because a signed char of 0x80 or more would otherwise extend its sign over the higher
// bytes. The shifts are done unsigned and only the result becomes signed. The caller must make
// sure that at + 3 lies inside the string, as nothing is checked here.
std::int32_t LittleEndian32(const std::string& s, std::size_t at) {
    return std::int32_t(std::uint32_t(std::uint8_t(s[at])) |
                        std::uint32_t(std::uint8_t(s[at + 1])) << 8 |
                        std::uint32_t(std::uint8_t(s[at + 2])) << 16 |
                        std::uint32_t(std::uint8_t(s[at + 3])) << 24);
}

// Compared as a whole by EXPECT_EQ, so a wrong width and a wrong height show up in one failure
// message.
struct Size {
    long width, height;
    friend bool operator==(const Size&, const Size&) = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the same namespace as Size. Without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Size& s) {
    return out << s.width << " x " << s.height;
}

// The picture size each format states: the PNG header, the SVG's width and height,
// the EMF header's inclusive pixel bounds.
Size SizeOf(const std::string& path) {
    const std::string bytes = ReadFile(path);
    // The extension picks the parser, and the match is case-sensitive: a new spelling used by a
    // test must be added here or the file is read as SVG.
    if (path.ends_with(".png") || path.ends_with(".PNG")) {
        // A PNG starts with an 8-byte signature, then the 4-byte length and 4-byte type of the
        // IHDR chunk, which puts the width at byte 16 and the height at byte 20.
        return {long(BigEndian32(bytes, 16)), long(BigEndian32(bytes, 20))};
    }
    if (path.ends_with(".emf")) {
        // The header's bounds are left, top, right and bottom from byte 8 on, so these are right
        // and bottom. Adding 1 gives the size as long as left and top are 0: a right edge of 225
        // means 226 pixels.
        return {LittleEndian32(bytes, 16) + 1L, LittleEndian32(bytes, 20) + 1L};
    }
    const auto attribute = [&](const std::string& name) {
        // The first match in the file counts, so the root element's attribute must come before
        // others of the same name. The leading space keeps stroke-width from matching width. The 3
        // skips the space, the equals sign and the opening quote: for width, 8 characters in all.
        const auto at = bytes.find(" " + name + "=\"") + name.size() + 3;
        // stol stops at the first character that is not part of a whole number, so a unit or a
        // fraction after the digits is dropped.
        return std::stol(bytes.substr(at, bytes.find('"', at) - at));
    };
    return {attribute("width"), attribute("height")};
}

class CliDraw : public ::testing::Test {
  protected:
    // The process id keeps test processes that run at the same time from sharing files. Within one
    // process the same name gives the same path, so a test can call this again to find or remove
    // its file.
    std::string Path(const std::string& name) const {
        return ::testing::TempDir() + "cli_draw_" + std::to_string(getpid()) + "_" + name;
    }
};

// draw writes as cp writes, whole but not forced to the disk; --sync forces the file and
// its folder there before it ends, for every page.
TEST_F(CliDraw, ForcesTheFileToTheDiskOnlyWithSync) {
    // The first word of each row is also the label in the failure messages.
    const std::vector<std::string> pages[] = {
        {"jan13", "490123456789"},
        {"book", "--isbn", "4061234560", "--c-code", "0093", "--price", "1500"},
    };
    for (const auto& page : pages) {
        for (const bool sync : {false, true}) {
            std::vector<std::string> args{"draw"};
            args.insert(args.end(), page.begin(), page.end());
            args.insert(args.end(), {"-o", Path("synced.svg")});
            if (sync)
                args.push_back("--sync");
            // An empty optional means the calls could not be counted, and the whole test is
            // skipped; a negative count means the draw itself failed. Both must be ruled out
            // before the number is compared.
            const std::optional<long> syncs =
                zelba::testing::SystemCallsOf("fsync,fdatasync,sync_file_range", args);
            if (!syncs)
                GTEST_SKIP() << "strace is not installed";
            ASSERT_GE(*syncs, 0) << page[0] << ": the draw failed";
            // One comparison checks both directions: with --sync at least two calls are needed,
            // one for the file and one for its folder, and without it there must be fewer than
            // two.
            EXPECT_EQ(*syncs >= 2, sync) << page[0] << (sync ? " --sync: " : ": ") << *syncs;
        }
    }
}

// A write that only hands the bytes to the kernel is done before the scan check, on the
// command's own thread, and the draw starts no thread at all (the ending signals keep
// their default actions); only one that waits for the disk's syncs gets a thread of its
// own to overlap the check with, and the thread that takes the signals before it.
TEST_F(CliDraw, StartsAWriteThreadOnlyForAWriteThatWaitsForTheDisk) {
    // Indexed by the sync flag: false is element 0, true is element 1. The counts are compared
    // only after the loop, when both runs have succeeded.
    std::optional<long> threads[2];
    for (const bool sync : {false, true}) {
        std::vector<std::string> args{"draw", "jan13", "490123456789", "-o", Path("thread.svg")};
        if (sync)
            args.push_back("--sync");
        threads[sync] = zelba::testing::SystemCallsOf("clone,clone3", args);
        if (!threads[sync])
            GTEST_SKIP() << "strace is not installed";
        ASSERT_GE(*threads[sync], 0) << "the draw failed";
    }
    EXPECT_EQ(*threads[false], 0) << "threads without --sync";
    EXPECT_EQ(*threads[true], 2) << "threads with --sync";
    std::remove(Path("thread.svg").c_str());
}

// Sizes are the 100 % size times the rate, with the fraction cut off: 226 x 178 at 33 % is 74.58 x
// 58.74, hence 74 x 58, and at 10 % it is 22 x 17.
TEST_F(CliDraw, WritesEachFormatAtTheSizeOfTheMagnification) {
    struct Case {
        std::vector<std::string> args;
        Size size;
    };
    // With --set, fields change the size before the rate applies: itf14 loses 20 pixels each way
    // with Fr=0, from 313 x 107 to 293 x 87. In the last row --rate and CopyRate set the same
    // value, so the later 100 wins over 50.
    const Case cases[] = {
        {{"jan13", "491234567890"}, {226, 178}},
        {{"jan13", "491234567890", "--rate", "33"}, {74, 58}},
        {{"jan13", "491234567890", "--rate", "500"}, {1130, 890}},
        {{"jan13", "491234567890", "--rate", "10"}, {22, 17}},
        {{"jan13", "491234567890", "--set", "RBtn=0", "--set", "Char=1"}, {226, 156}},
        {{"jan8", "4912345"}, {162, 154}},
        {{"itf14", "1491234567890"}, {313, 107}},
        {{"itf14", "1491234567890", "--set", "Fr=0", "--set", "FrW=15"}, {293, 87}},
        {{"itf16", "12123456789012", "--set", "CopyRate=200"}, {690, 214}},
        // options apply in the order given
        {{"itf16", "12123456789012", "--rate", "50", "--set", "CopyRate=100"}, {345, 107}},
    };
    for (const auto& c : cases) {
        // The upper-case .PNG shows that draw picks the format without regard to case. Every
        // format must give the same size.
        for (const char* extension : {".png", ".svg", ".emf", ".PNG"}) {
            const std::string file = Path(std::string("picture") + extension);
            std::vector<std::string> args = {"draw"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            args.insert(args.end(), {"-o", file});
            const Result r = RunCli(args);
            EXPECT_EQ(r.status, 0) << args[1] << extension << ": " << r.err;
            EXPECT_EQ(r.out, "");
            // The argument count helps tell apart rows of the same kind in a failure message.
            EXPECT_EQ(SizeOf(file), c.size) << args[1] << " " << args.size() << extension;
            std::remove(file.c_str());
        }
    }
}

TEST_F(CliDraw, RefusesBadRequestsWithStatusTwoAndWritesNoFile) {
    // Each text is searched for as a part of stderr. Ranges depend on the kind: LMg starts at 11
    // for jan13, 7 for jan8 and 0 for itf14. A rate of 2147483648, one past the largest 32-bit
    // int, must get the range message and not wrap. The check digit row works out as 4+1+3+5+7+9 =
    // 29 plus 3 x (9+2+4+6+8+0) = 87, together 116, which needs 4 to reach 120.
    const struct {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{"jan13", "491234567890", "--set", "Fr=1"}, "jan13 has no option 'Fr'"},
        {{"jan8", "4912345", "--set", "Mg=3"}, "jan8 has no option 'Mg'"},
        {{"itf14", "1491234567890", "--set", "Head=1"}, "itf14 has no option 'Head'"},
        {{"itf16", "12123456789012", "--set", "RBtn=0"}, "itf16 has no option 'RBtn'"},
        {{"jan13", "491234567890", "--set", "bh=3"}, "no option 'bh'"},
        {{"jan13", "491234567890", "--set", "Bh=12.5"}, "whole number"},
        {{"jan13", "491234567890", "--set", "Bh="}, "whole number"},
        {{"jan13", "491234567890", "--set", "Bh= 3"}, "whole number"},
        // the ranges the window's spinners give
        {{"jan13", "491234567890", "--set", "Bh=256"}, "value of Bh must be 10-100, got 256"},
        {{"jan13", "491234567890", "--set", "Bh=101"}, "value of Bh must be 10-100"},
        {{"jan13", "491234567890", "--set", "Bh=0"}, "value of Bh must be 10-100"},
        {{"jan13", "491234567890", "--set", "LMg=0"}, "value of LMg must be 11-30"},
        {{"jan8", "4912345", "--set", "LMg=6"}, "value of LMg must be 7-30"},
        {{"itf14", "1491234567890", "--set", "Mg=0"}, "value of Mg must be 10-100"},
        {{"itf14", "1491234567890", "--set", "LMg=21"}, "value of LMg must be 0-20"},
        {{"itf14", "1491234567890", "--set", "FrW=1"}, "value of FrW must be 2-15"},
        {{"jan13", "491234567890", "--set", "Gp=256"}, "value of Gp must be 0-255"},
        {{"jan13", "491234567890", "--set", "RBtn=2"}, "value of RBtn must be 0-1"},
        {{"jan13", "491234567890", "--rate", "x"}, "whole number"},
        {{"jan13", "491234567890", "--rate", "2147483648"}, "must be 10-500"},
        {{"jan13", "491234567890", "--rate", "9"}, "value of CopyRate must be 10-500, got 9"},
        {{"jan13", "491234567890", "--rate", "1"}, "must be 10-500"},
        {{"jan13", "491234567890", "--rate", "501"}, "must be 10-500"},
        {{"jan13", "491234567890", "--rate", "0"}, "must be 10-500"},
        {{"jan13", "491234567890", "--rate", "-100"}, "must be 10-500"},
        {{"jan13", "491234567890", "--set", "Bh"}, "FIELD=VALUE"},
        {{"jan13", "491234567890", "--rate"}, "--rate needs a value"},
        {{"jan13", "491234567890", "--colour", "red"}, "unknown option '--colour'"},
        {{"jan13", "49123456789"}, "takes 12 digits, or 13 with the check digit"},
        {{"jan13", "4912345678901"}, "the check digit of 491234567890 is 4, not 1"},
        {{"ean13", "491234567890"}, "unknown kind"},
        {{"jan13"}, "takes KIND and DIGITS"},
    };
    const std::string file = Path("refused.png");
    for (const auto& c : cases) {
        // The output option goes first here, unlike in the other tests. Placed last, it would
        // follow the bare --rate row and be taken as its value, and the missing value would go
        // untested.
        std::vector<std::string> args = {"draw", "-o", file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 2) << c.mentions;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.mentions << ": " << r.err;
        EXPECT_FALSE(Exists(file)) << c.mentions;
        // Normally there is nothing to remove; if a row did write a picture, this keeps it from
        // failing the rows after it.
        std::remove(file.c_str());
    }
}

TEST_F(CliDraw, RefusesAnUnknownFormatOrAMissingFile) {
    // Only the end of the file name decides: picture.png.txt is not a PNG, and the dot in the
    // folder name dir.svg does not count. That folder is not created, yet the expected message is
    // about the format, so the format is settled before anything is written.
    for (const std::string name :
         {"picture.gif", "picture", "picture.png.txt", "dir.svg/picture"}) {
        const std::string file = Path(name);
        const Result r = RunCli({"draw", "jan8", "4912345", "-o", file});
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_NE(r.err.find("cannot tell the picture format"), std::string::npos) << r.err;
        EXPECT_FALSE(Exists(file)) << name;
    }
    EXPECT_EQ(RunCli({"draw", "jan8", "4912345"}).status, 2);
}

TEST_F(CliDraw, ARefusalOrAFailedWriteLeavesAnExistingFileAsItWas) {
    const std::string file = Path("kept.svg");
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before draw runs.
    std::ofstream(file) << "earlier picture";
    EXPECT_EQ(RunCli({"draw", "jan13", "491234567890", "--set", "Bh=300", "-o", file}).status, 2);
    EXPECT_EQ(ReadFile(file), "earlier picture");
    // This request is valid and only its folder is absent, so the status is 1 rather than 2.
    const Result r = RunCli({"draw", "jan13", "491234567890", "-o", Path("no-such-dir/a.svg")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    std::remove(file.c_str());
}

// The page size pdfinfo reads, in points: "W x H".
std::string PdfPageSize(const std::string& path) {
    std::string out;
    // Error text is merged into the output, so if pdfinfo cannot run or cannot read the file, its
    // message is what gets returned below and appears in the failed comparison.
    FILE* pipe = popen(("pdfinfo " + zelba::testing::ShellQuote(path) + " 2>&1").c_str(), "r");
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    pclose(pipe);
    const auto at = out.find("Page size:");
    if (at == std::string::npos)
        return out;
    // The 10 is the length of the label "Page size:". The value runs from the first character
    // after the padding up to " pts".
    const auto from = out.find_first_not_of(' ', at + 10);
    return out.substr(from, out.find(" pts", from) - from);
}

// A point is 1/72 inch and a pixel of the 96 dpi reference device 1/96: 3/4 pt a pixel.
TEST_F(CliDraw, PdfPageIsThePicturesPhysicalSize) {
    // The page follows the pixel size after its fraction is cut off: 226 x 3/4 = 169.5 points, and
    // at 33 % it is 74 x 3/4 = 55.5, not 74.58 x 3/4.
    const struct {
        std::vector<std::string> args;
        std::string pageSize;
    } cases[] = {
        {{"jan13", "491234567890"}, "169.5 x 133.5"},
        {{"jan13", "491234567890", "--rate", "33"}, "55.5 x 43.5"},
        {{"jan8", "4912345", "--rate", "250"}, "303.75 x 288.75"},
        {{"itf14", "1491234567890"}, "234.75 x 80.25"},
        {{"itf16", "12123456789012", "--set", "Fr=0"}, "243.75 x 65.25"},
    };
    for (const auto& c : cases) {
        // Upper case on purpose, to cover the extension's case for PDF as well.
        const std::string file = Path("page.PDF");
        std::vector<std::string> args = {"draw"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"-o", file});
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(PdfPageSize(file), c.pageSize) << c.pageSize;
        std::remove(file.c_str());
    }
}

// The raster the clipboard would receive is read back; when it does not read, the file
// is still written and the status stays 0, with one warning line naming a remedy. The
// rules of the kind's use that the picture breaks follow on a line of their own.
TEST_F(CliDraw, WarnsOnStderrWhenTheRasterDoesNotReadBack) {
    // The 31.9 % matches a width cut to whole pixels: 45 of 226 pixels makes the 0.529 mm module
    // 0.1054 mm, against a nominal 0.33 mm; an uncut 20 % would give 32.1 %. The rows with empty
    // text are pictures that read and keep the rules. For itf14 at 192 %, a two-pixel module comes
    // to at most 1.016 mm, the top of the allowed range.
    const struct {
        std::vector<std::string> args;
        std::string err;
        std::vector<std::string> environment;
    } cases[] = {
        {{"jan13", "491234567890", "--rate", "20"},
         "zelba-cli: scan warning: the 96 dpi raster does not read, but the SVG, EMF and PDF are "
         "exact and read back; at 50 % the module is exactly 1 pixel and the picture reads back\n"
         "zelba-cli: use rules: JAN at the point of sale: magnification 31.9 % outside GS1's "
         "80-200 %\n",
         {}},
        {{"itf14", "1491234567890", "--rate", "30"},
         "zelba-cli: scan warning: the 96 dpi raster does not read, but the SVG, EMF and PDF are "
         "exact and read back; at 100 % the module is exactly 2 pixels and the picture reads "
         "back\n"
         "zelba-cli: use rules: ITF: module 0.157 mm outside GS1's 0.495-1.016 mm; ITF: bar "
         "height 4.75 mm below GS1's 31.75 mm\n",
         {}},
        {{"jan13", "491234567890", "--rate", "20"},
         "zelba-cli: 読み取り警告: 96 dpi の画像は読み取れません（SVG・EMF・PDF "
         "は正確で、読み取れます）。倍率 50 % にするとモジュールがちょうど 1 "
         "ピクセルになり、読み取れます\n"
         "zelba-cli: 用途の規則: POS 用 JAN の倍率 31.9 % は GS1 の 80～200 % の外\n",
         {"LANG=ja_JP.UTF-8"}},
        {{"jan13", "491234567890"}, "", {}},
        {{"itf14", "1491234567890", "--rate", "192", "--set", "Bh=32"}, "", {}},
        {{"itf16", "12123456789012", "--rate", "190", "--set", "Bh=32"},
         "zelba-cli: use rules: ITF-16 is no longer accepted in Japan since 2010 (GS1 Japan)\n",
         {}},
    };
    // Both are vector formats, so this also shows that the warning about the 96 dpi raster appears
    // when the file itself holds no such raster.
    for (const char* extension : {".pdf", ".svg"}) {
        for (const auto& c : cases) {
            const std::string file = Path(std::string("warned") + extension);
            std::vector<std::string> args = {"draw"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            args.insert(args.end(), {"-o", file});
            const Result r = RunCli(args, c.environment);
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, "");
            // Compared in full, so the wording, the order of the two lines and the absence of any
            // other output are all fixed.
            EXPECT_EQ(r.err, c.err);
            EXPECT_TRUE(Exists(file)) << file;
            std::remove(file.c_str());
        }
    }
}

// At 62 %, a module of 0.328 mm (GS1's 99.3 %), the 96 dpi raster cannot hold the module
// of 1.24 pixels, but every vector format reads: the warning sends the user to a printer's
// resolution near that size, never to 50 %, whose whole pixel is GS1's 80.2 %.
TEST_F(CliDraw, AtAGs1SizeTheWarningNamesAResolutionAndTheExactFormats) {
    // At 300 dpi a dot is 25.4 / 300 = 0.0847 mm. The 0.328 mm module is 3.87 dots, so the nearest
    // whole count is 4, or 0.339 mm, which is 102.6 % of 0.33 mm.
    const struct {
        std::vector<std::string> environment;
        std::string err;
    } cases[] = {
        {{"LANG=C"},
         "zelba-cli: scan warning: the 96 dpi raster does not read, but the SVG, EMF and PDF are "
         "exact and read back; for print, a resolution (--dpi) of 300 dpi makes the module 4 "
         "whole dots (0.339 mm, 102.6 % of GS1's nominal)\n"},
        {{"LANG=ja_JP.UTF-8"},
         "zelba-cli: 読み取り警告: 96 dpi の画像は読み取れません（SVG・EMF・PDF "
         "は正確で、読み取れます）。印刷の解像度を 300 dpi にするとモジュールがちょうど 4 "
         "ドット（0.339 mm、GS1 標準の 102.6 %）になります\n"},
    };
    for (const auto& c : cases) {
        const std::string file = Path("gs1size.png");
        const Result r =
            RunCli({"draw", "jan13", "490123456789", "--rate", "62", "-o", file}, c.environment);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.err.find("50 %"), std::string::npos) << r.err;
        EXPECT_TRUE(Exists(file)) << file;
        std::remove(file.c_str());
        // The resolution named does read: drawn at it, the raster warns no more.
        const Result printed =
            RunCli({"draw", "jan13", "490123456789", "--rate", "62", "--dpi", "300", "-o", file},
                   c.environment);
        EXPECT_EQ(printed.status, 0) << printed.err;
        EXPECT_EQ(printed.err, "");
        std::remove(file.c_str());
    }
}

// Looks only for fragments on stdout, so the help can be reworded as long as these options, fields
// and extensions stay named.
TEST(CliHelp, DescribesDrawAndItsFields) {
    const Result r = RunCli({"--help"});
    for (const char* word : {"draw KIND DIGITS -o FILE", "--rate", "--set FIELD=VALUE", "FrW",
                             ".emf", ".svg", ".png", ".pdf"}) {
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
}

}  // namespace
