// zelba-cli sheet when the labels' text face, IPA Gothic, cannot be loaded: text lines are
// refused before anything is written, in fontconfig configurations of the tests' own; a
// list of codes alone still prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cli/run_cli.h"
#include "support/file_bytes.h"
#include "support/folder_names.h"
#include "support/temporary_folder.h"

namespace zelba::testing {
namespace {

// Where Debian's fonts-ipafont-gothic puts the face.
constexpr char kDebianIpaGothic[] = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// fontconfig configured for one test (FONTCONFIG_FILE), with its caches and the symbol
// font's in a folder of the test's own: the system's fonts without any face of the family
// IPAGothic, or the fonts of its own folder `fonts` alone.
class OwnFontconfig {
  public:
    enum class Fonts { SystemsWithoutIpaGothic, OwnFolder };

    explicit OwnFontconfig(Fonts fonts) {
        const std::string body =
            fonts == Fonts::OwnFolder
                ? "  <dir>" + folder_ / "fonts" + "</dir>\n"
                : "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                  "  <selectfont><rejectfont><pattern><patelt name=\"family\">"
                  "<string>IPAGothic</string></patelt></pattern></rejectfont></selectfont>\n";
        std::filesystem::create_directory(folder_ / "fonts");
        WriteText(folder_ / "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig>\n" + body +
                                              "  <cachedir>" + folder_ / "cache" +
                                              "</cachedir>\n</fontconfig>\n");
    }
    std::vector<std::string> Environment() const {
        return {"FONTCONFIG_FILE=" + folder_ / "fonts.conf", "XDG_CACHE_HOME=" + folder_ / "xdg"};
    }
    std::string operator/(const std::string& name) const { return folder_ / name; }

  private:
    TemporaryFolder folder_;
};

std::vector<std::string> SheetArgs(const TemporaryFolder& folder,
                                   const std::vector<std::string>& more) {
    std::vector<std::string> args = {
        "sheet", "--template",          "hisago:elm022", "-i", folder / "list.csv",
        "-o",    folder / "labels.pdf", "--rate",        "50", "--set",
        "Bh=40"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(CliSheetFace, TextLinesWithoutIpaGothicAreRefusedBeforeAnythingIsWritten) {
    const OwnFontconfig fontconfig(OwnFontconfig::Fonts::SystemsWithoutIpaGothic);
    const std::string english =
        "zelba-cli: the text lines need the face IPA Gothic (IPAGothic), which fontconfig does "
        "not find (Debian's fonts-ipafont-gothic has it)\n";
    const struct {
        std::vector<std::string> more;
        const char* lang;
        std::string message;
    } cases[] = {
        {{}, "C.UTF-8", english},
        {{"--line", "8,right,above", "--price-line", "1", "--price", "yen", "--columns",
          "code=JAN,text=価格"},
         "C.UTF-8",
         english},
        {{},
         "ja_JP.UTF-8",
         "zelba-cli: 文字の行には書体 IPA ゴシックが要りますが、fontconfig に IPAGothic "
         "が見つかりません（Debian の fonts-ipafont-gothic にあります）\n"},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        WriteText(folder / "list.csv", "JAN,価格\n4901234567894,128\n");
        WriteText(folder / "labels.pdf", "old");
        std::vector<std::string> more = c.more;
        more.insert(more.end(), {"--report", folder / "labels.csv"});
        std::vector<std::string> environment = fontconfig.Environment();
        environment.push_back(std::string("LANG=") + c.lang);
        const Result r = RunCli(SheetArgs(folder, more), environment);
        EXPECT_EQ(r.status, 2) << c.lang;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(ReadFile(folder / "labels.pdf"), "old");
        EXPECT_EQ(FileNames(folder.path()), (std::vector<std::string>{"labels.pdf", "list.csv"}));
    }
}

TEST(CliSheetFace, AListOfCodesAlonePrintsWithoutTheFace) {
    const OwnFontconfig fontconfig(OwnFontconfig::Fonts::SystemsWithoutIpaGothic);
    TemporaryFolder folder;
    WriteText(folder / "list.csv", "JAN,商品名\n4901234567894,緑茶\n");
    const Result r = RunCli(SheetArgs(folder, {"--columns", "code=JAN"}), fontconfig.Environment());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Label 1 of ELM022, at (8.4, 8.8) mm, 48.3 × 25.4 mm: in pixels at 600 dpi.
    Output("pdftoppm -r 600 -gray -png -singlefile -x 198 -y 208 -W 1141 -H 600 " +
           ShellQuote(folder / "labels.pdf") + ' ' + ShellQuote(folder / "label"));
    EXPECT_EQ(ZXingRead(folder / "label.png"), "4901234567894");
}

// fontconfig names a file that was IPA Gothic when it looked and holds no font now: its
// cache, valid while the folder's names stay, still gives the file.
TEST(CliSheetFace, AFaceFileFreeTypeCannotReadIsRefusedNamingIt) {
    if (!Exists(kDebianIpaGothic))
        GTEST_SKIP() << kDebianIpaGothic << " is not installed";
    const OwnFontconfig fontconfig(OwnFontconfig::Fonts::OwnFolder);
    const std::string face = fontconfig / "fonts/ipag.ttf";
    std::filesystem::copy_file(kDebianIpaGothic, face);
    TemporaryFolder folder;
    WriteText(folder / "list.csv", "4901234567894,緑茶\n");
    const Result first = RunCli(SheetArgs(folder, {}), fontconfig.Environment());
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string printed = ReadFile(folder / "labels.pdf");

    // Written over in place, so that the folder fontconfig cached is as it was.
    WriteText(face, "not a font");
    for (const auto& [lang, message] :
         {std::pair{"C.UTF-8", "the text lines need the face IPA Gothic, but '" + face +
                                   "' holds no font FreeType can read"},
          std::pair{"ja_JP.UTF-8", "文字の行には書体 IPA ゴシックが要りますが、'" + face +
                                       "' は FreeType で読めるフォントではありません"}}) {
        std::vector<std::string> environment = fontconfig.Environment();
        environment.push_back(std::string("LANG=") + lang);
        const Result r = RunCli(SheetArgs(folder, {}), environment);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "zelba-cli: " + message + "\n");
        EXPECT_EQ(ReadFile(folder / "labels.pdf"), printed);
        EXPECT_EQ(FileNames(folder.path()), (std::vector<std::string>{"labels.pdf", "list.csv"}));
    }
}

}  // namespace
}  // namespace zelba::testing
