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
}

// The files the dynamic loader opened for one call, as it reports them (LD_DEBUG=files).
std::string LoadedFiles(const std::vector<std::string>& args) {
    return RunCli(args, {"LD_DEBUG=files"}).err;
}

TEST(CliEngine, OnlyACheckedPictureLoadsTheDecoder) {
    TemporaryFolder folder;
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"check", "jan13", "490123456789"},
             {"pattern", "itf14", "1490123456789"},
             {"check", "book", "--isbn", "4-06-123456-0", "--c-code", "0093", "--price", "1500"}}) {
        const std::string loaded = LoadedFiles(args);
        ASSERT_NE(loaded.find("libc.so"), std::string::npos) << loaded;
        EXPECT_EQ(loaded.find("zelba-reader"), std::string::npos) << args[0] << "\n" << loaded;
        EXPECT_EQ(loaded.find("libZXing"), std::string::npos) << args[0] << "\n" << loaded;
    }
    const std::string drawn =
        LoadedFiles({"draw", "jan13", "490123456789", "-o", folder / "a.svg"});
    EXPECT_NE(drawn.find("zelba-reader.so"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("libZXing"), std::string::npos) << drawn;
}

// Without its reader module (the program copied elsewhere alone), a picture is still
// written, and the warning says that it was not checked rather than that it does not scan.
TEST(CliEngine, WithoutItsReaderADrawSaysTheCheckWasSkipped) {
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "bin");
    std::filesystem::copy_file(ZELBA_CLI_PATH, folder / "bin/zelba-cli");
    const std::string program = ShellQuote(folder / "bin/zelba-cli");
    const std::string out = Output("LANG=C.UTF-8 " + program + " draw jan13 490123456789 -o " +
                                   ShellQuote(folder / "a.png") + " 2>&1; echo \"status $?\"");
    EXPECT_NE(out.find("zelba-cli: the scan check was skipped: the reader could not be loaded ("),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("zelba-reader.so"), std::string::npos) << out;
    EXPECT_EQ(out.find("does not read"), std::string::npos) << out;
    EXPECT_NE(out.find("status 0"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "a.png"));

    const std::string list = folder / "list.txt";
    Output("printf '490123456789\\n' > " + ShellQuote(list));
    Output(program + " batch jan13 -i " + ShellQuote(list) + " -o " + ShellQuote(folder / "out") +
           " --report " + ShellQuote(folder / "r.csv") + " 2>/dev/null");
    EXPECT_NE(Output("cat " + ShellQuote(folder / "r.csv")).find(",unchecked,"), std::string::npos);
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
