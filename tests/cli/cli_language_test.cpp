// Every message of a run in its language: the engine's refusals and the files' failures,
// which the command line says for the engine, as well as its own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/batch_support.h"
#include "cli/run_cli.h"

namespace zelba::testing {
namespace {

TEST(CliLanguage, TheEnginesMessagesFollowTheRunsLanguage) {
    const TemporaryFolder folder;
    const std::string links = folder / "links";
    ASSERT_EQ(mkdir(links.c_str(), 0777), 0);
    ASSERT_EQ(symlink("../nowhere", (links + "/e.svg").c_str()), 0);
    WriteFile(folder / "a-file", "");
    const struct {
        const char* label;
        std::vector<std::string> args;
        std::string input;  // standard input, for a batch
        int status;
        std::string english;
        std::string japanese;
    } cases[] = {
        {"a raster too large",
         {"draw", "jan13", "490123456789", "--rate", "500", "--dpi", "2400", "-o",
          folder / "r.png"},
         "",
         2,
         "zelba-cli: a picture of 28250 x 22250 pixels is too large to make\n",
         "zelba-cli: 28250 × 22250 の大きさのピクチャは作成できません\n"},
        {"a picture's side too large",
         {"draw", "book", "--isbn", "4-06-123456-0", "--c-code", "0093", "--price", "1500",
          "--rate", "500", "--dpi", "2400", "-o", folder / "b.svg"},
         "",
         2,
         "zelba-cli: a picture of 28250 x 51000 pixels is too large to make\n",
         "zelba-cli: 28250 × 51000 の大きさのピクチャは作成できません\n"},
        {"a batch line too large",
         {"batch", "--rate", "500", "--dpi", "2400", "--format", "png", "-o", folder / "big"},
         "jan13,490123456789\n",
         1,
         "-:1: a picture of 28250 x 22250 pixels is too large to make\n",
         "-:1: 28250 × 22250 の大きさのピクチャは作成できません\n"},
        {"a missing folder",
         {"draw", "jan13", "490123456789", "-o", folder / "missing/r.svg"},
         "",
         1,
         "zelba-cli: cannot write '" + folder / "missing/r.svg" + "': No such file or directory\n",
         "zelba-cli: '" + folder / "missing/r.svg" +
             "' を書けません: ファイルまたはフォルダがありません\n"},
        {"an output folder under a file",
         {"batch", "jan13", "-o", folder / "a-file/out"},
         "490123456789\n",
         1,
         "zelba-cli: cannot write '" + folder / "a-file/out" + "': Not a directory\n",
         "zelba-cli: '" + folder / "a-file/out" +
             "' を書けません: 途中の名前がフォルダではありません\n"},
        {"a link in the output folder",
         {"batch", "-o", links},
         "jan13,490123456789,e\n",
         1,
         "-:1: cannot write '" + links +
             "/e.svg': it is a symbolic link, which is not followed; "
             "not written\n",
         "-:1: '" + links +
             "/e.svg' を書けません: シンボリックリンクです（たどりません）。書きません\n"},
        {"a temporary file's name",
         {"draw", "jan13", "490123456789", "-o", folder / ".zelba-tmp-1-0.svg"},
         "",
         2,
         "zelba-cli: cannot write '" + folder / ".zelba-tmp-1-0.svg" +
             "': names beginning with .zelba-tmp- are kept for temporary files\n",
         "zelba-cli: '" + folder / ".zelba-tmp-1-0.svg" +
             "' は書けません: .zelba-tmp- で始まる名前は一時ファイルのためのものです\n"},
        {"a list that is no regular file",
         {"batch", "jan13", "-i", "/dev/null", "-o", folder / "none"},
         "",
         2,
         "zelba-cli: cannot read '/dev/null': it is no regular file (a FIFO, a device or a "
         "socket); give it as standard input to read it as it comes\n",
         "zelba-cli: '/dev/null' を読めません: 通常のファイルではありません（FIFO、デバイス、"
         "ソケット）。届くままに読むには標準入力に渡します\n"},
        {"a report among the pictures",
         {"batch", "jan13", "-o", folder / "o4", "--report", folder / "o4/x.svg"},
         "",
         2,
         "zelba-cli: --report '" + folder / "o4/x.svg" +
             "' could be one of the pictures: a report in the output folder cannot end in .svg\n",
         "zelba-cli: --report の '" + folder / "o4/x.svg" +
             "' は画像の 1 つと重なりえます: 出力フォルダの中のレポートは .svg で終わる名前に"
             "できません\n"},
    };
    for (const auto& c : cases) {
        for (const bool japanese : {false, true}) {
            const std::vector<std::string> environment = {japanese ? "LANG=ja_JP.UTF-8"
                                                                   : "LANG=C.UTF-8"};
            const Result r = RunCli(c.args, environment, &c.input);
            const std::string label = std::string(c.label) + (japanese ? " (ja)" : " (en)");
            EXPECT_EQ(r.status, c.status) << label;
            EXPECT_EQ(r.err, japanese ? c.japanese : c.english) << label;
        }
    }
}

}  // namespace
}  // namespace zelba::testing
