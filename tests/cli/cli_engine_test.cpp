// What a call of zelba-cli needs: no GUI toolkit and no display, and the symbol font only
// for a picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "support/temporary_folder.h"

namespace zelba {
namespace {

using testing::Output;
using testing::RunCli;
using testing::ShellQuote;

TEST(CliEngine, LinksNoQtNoDisplayLibraryAndNoDecoder) {
    const std::string libraries = Output("ldd " + ShellQuote(ZELBA_CLI_PATH));
    ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    for (const char* linked : {"libQt", "libX11", "libxcb", "libGL", "libwayland", "libZXing"})
        EXPECT_EQ(libraries.find(linked), std::string::npos) << linked << "\n" << libraries;
#if ZELBA_CLI_STATIC_CXX_RUNTIME
    EXPECT_EQ(libraries.find("libstdc++"), std::string::npos) << libraries;
#endif
#if ZELBA_CLI_LINKS_FREETYPE
    EXPECT_EQ(libraries.find("libfreetype"), std::string::npos) << libraries;
#endif
#if ZELBA_CLI_STATIC_LIBRARIES
    for (const char* linked : {"libpng", "libz."})
        EXPECT_EQ(libraries.find(linked), std::string::npos) << linked << "\n" << libraries;
#endif
}

// The files the dynamic loader opened for one call, as it reports them (LD_DEBUG=files),
// its font caches in cacheHome.
std::string LoadedFiles(const std::vector<std::string>& args, const std::string& cacheHome) {
    return RunCli(args, {"LD_DEBUG=files", "XDG_CACHE_HOME=" + cacheHome}).err;
}

// A sharp picture (modules of whole pixels, as at the factory 100 %) reads back by the
// reference decode; ZXing is loaded from the module only for a picture that it does not
// read, and for the add-ons, which only ZXing reads.
TEST(CliEngine, OnlyAPictureTheReferenceDecodeDoesNotReadLoadsTheDecoder) {
    TemporaryFolder folder;
    // The font caches filled by an earlier call, of the test's own: a call that asks
    // fontconfig maps FreeType's shared library with it.
    const TemporaryFolder cache;
    ASSERT_EQ(RunCli({"draw", "jan13", "490123456789", "-o", folder / "first.svg"},
                     {"XDG_CACHE_HOME=" + cache.path()})
                  .status,
              0);
    const struct {
        std::vector<std::string> args;
        bool loadsDecoder;
    } cases[] = {
        {{"check", "jan13", "490123456789"}, false},
        {{"pattern", "itf14", "1490123456789"}, false},
        {{"check", "book", "--isbn", "4-06-123456-0", "--c-code", "0093", "--price", "1500"},
         false},
        {{"draw", "jan13", "490123456789", "-o", folder / "a.svg"}, false},
        {{"draw", "itf14", "1490123456789", "-o", folder / "a.png", "--rate", "200"}, false},
        {{"draw", "jan8", "4901234", "-o", folder / "a.pdf", "--dpi", "300"}, false},
        {{"draw", "jan13", "490123456789", "-o", folder / "b.svg", "--rate", "137"}, true},
        {{"draw", "jan13", "490123456789", "--addon", "12", "-o", folder / "c.svg"}, true},
    };
    for (const auto& c : cases) {
        const std::string loaded = LoadedFiles(c.args, cache.path());
        ASSERT_NE(loaded.find("libc.so"), std::string::npos) << loaded;
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args.back());
        EXPECT_EQ(loaded.find("zelba-reader.so") != std::string::npos, c.loadsDecoder) << loaded;
        EXPECT_EQ(loaded.find("libZXing") != std::string::npos, c.loadsDecoder) << loaded;
#if ZELBA_CLI_LINKS_FREETYPE
        EXPECT_EQ(loaded.find("libfreetype"), std::string::npos) << loaded;  // linked in
#endif
    }
}

// Without its reader module (the program copied elsewhere alone), a picture is still
// written; one that needs the decoder gets the warning that it was not checked rather
// than that it does not scan, and one the reference decode reads is checked all the same.
TEST(CliEngine, WithoutItsReaderADrawSaysTheCheckWasSkipped) {
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "bin");
    std::filesystem::copy_file(ZELBA_CLI_PATH, folder / "bin/zelba-cli");
    const std::string program = ShellQuote(folder / "bin/zelba-cli");
    const std::string out =
        Output("LANG=C.UTF-8 " + program + " draw jan13 490123456789 --rate 137 -o " +
               ShellQuote(folder / "a.png") + " 2>&1; echo \"status $?\"");
    EXPECT_NE(out.find("zelba-cli: the scan check was skipped: the reader could not be loaded ("),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("zelba-reader.so"), std::string::npos) << out;
    EXPECT_EQ(out.find("does not read"), std::string::npos) << out;
    EXPECT_NE(out.find("status 0"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "a.png"));
    EXPECT_EQ(Output("LANG=C.UTF-8 " + program + " draw jan13 490123456789 -o " +
                     ShellQuote(folder / "b.png") + " 2>&1; echo \"status $?\""),
              "status 0\n");

    const std::string list = folder / "list.txt";
    Output("printf '490123456789\\n' > " + ShellQuote(list));
    const std::string csv = ShellQuote(folder / "r.csv");
    Output(program + " batch jan13 -i " + ShellQuote(list) + " -o " + ShellQuote(folder / "out") +
           " --rate 137 --report " + csv + " 2>/dev/null");
    EXPECT_NE(Output("cat " + csv).find(",unchecked,"), std::string::npos);
    Output(program + " batch jan13 -i " + ShellQuote(list) + " -o " + ShellQuote(folder / "out") +
           " --report " + csv + " 2>/dev/null");
    EXPECT_EQ(Output("cat " + csv).find(",unchecked,"), std::string::npos);
}

TEST(CliEngine, DrawsWithoutADisplayOrAPlatformPlugin) {
    TemporaryFolder folder;
    const auto result = RunCli({"draw", "jan13", "490123456789", "-o", folder / "a.png"},
                               {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=none"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "a.png"));
}

TEST(CliEngine, OnlyAPictureLooksForTheSymbolFontAndItsFileIsRemembered) {
    TemporaryFolder cache;
    const std::string environment = "XDG_CACHE_HOME=" + cache.path();
    const std::string remembered = cache / "zelba/symbol-font";
    EXPECT_EQ(RunCli({"check", "jan13", "490123456789"}, {environment}).status, 0);
    EXPECT_EQ(RunCli({"pattern", "jan8", "1234567"}, {environment}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(remembered));
    EXPECT_EQ(
        RunCli({"draw", "jan13", "490123456789", "-o", cache / "a.svg"}, {environment}).status, 0);
    ASSERT_TRUE(std::filesystem::is_regular_file(remembered));
    // The next call takes the file from the cache: the same picture, byte for byte.
    EXPECT_EQ(
        RunCli({"draw", "jan13", "490123456789", "-o", cache / "b.svg"}, {environment}).status, 0);
    EXPECT_EQ(Output("cmp " + ShellQuote(cache / "a.svg") + " " + ShellQuote(cache / "b.svg") +
                     " && echo same"),
              "same\n");
}

}  // namespace
}  // namespace zelba
