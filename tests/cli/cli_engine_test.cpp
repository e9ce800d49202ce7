// What a call of zelba-cli needs: no GUI toolkit and no display, and the symbol font only
// for a picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/run_cli.h"
#include "support/temporary_folder.h"

namespace zelba {
namespace {

using testing::RunCli;
using testing::ShellQuote;

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

TEST(CliEngine, LinksNoQtAndNoDisplayLibrary) {
    const std::string libraries = Output("ldd " + ShellQuote(ZELBA_CLI_PATH));
    ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    for (const char* toolkit : {"libQt", "libX11", "libxcb", "libGL", "libwayland"})
        EXPECT_EQ(libraries.find(toolkit), std::string::npos) << toolkit << "\n" << libraries;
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
