// The labels' text face when it cannot be loaded: each way it fails is told apart and said
// in one message naming IPA Gothic and where it was looked for.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "labels/label_font.h"
#include "labels/text_face_check.h"
#include "support/file_bytes.h"
#include "support/temporary_folder.h"

namespace zelba {
namespace {

using testing::WriteText;

TEST(TextFace, EachWayTheFaceFailsToLoadIsSaidNamingWhereItWasLookedFor) {
    TemporaryFolder folder;
    // An empty file opens and reads without an error, so it has to come out as NotAFont with error
    // 0, apart from Unreadable, which carries an errno.
    WriteText(folder / "empty.ttf", "");
    WriteText(folder / "text.ttf", "not a font");
    // On Linux a directory can be opened for reading and fails only at the read, with EISDIR, so
    // this covers a failure that opening alone does not show.
    std::filesystem::create_directory(folder / "folder.ttf");
    const std::string need = "the text lines need the face IPA Gothic";
    const struct {
        std::string path;
        FaceFault fault;
        int error;
        std::string message;
    } cases[] = {
        {"", FaceFault::NotFound, 0,
         need + " (IPAGothic), which fontconfig does not find (Debian's fonts-ipafont-gothic "
                "has it)"},
        {folder / "missing.ttf", FaceFault::Unreadable, ENOENT,
         need + ", which cannot be read from '" + folder / "missing.ttf" +
             "': No such file or directory"},
        {folder / "folder.ttf", FaceFault::Unreadable, EISDIR,
         need + ", which cannot be read from '" + folder / "folder.ttf" + "': Is a directory"},
        {folder / "empty.ttf", FaceFault::NotAFont, 0,
         need + ", but '" + folder / "empty.ttf" + "' holds no font FreeType can read"},
        {folder / "text.ttf", FaceFault::NotAFont, 0,
         need + ", but '" + folder / "text.ttf" + "' holds no font FreeType can read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Building the font does not throw on a bad path; the failure is read afterwards from the
        // object.
        const LabelFont font(c.path);
        EXPECT_EQ(font.Fault(), c.fault);
        EXPECT_EQ(font.ReadError(), c.error);
        EXPECT_FALSE(font.HasGlyphs());
        EXPECT_EQ(FaceRefusal(font, Language::English), c.message);
    }
    // In Japanese, with the system's reason in the caller's words.
    const LabelFont missing(folder / "missing.ttf");
    // The stub knows only ENOENT, so the ない at the end shows that the errno reached the caller's
    // function and that its words replace the system's. With another error the message would end
    // in a question mark.
    EXPECT_EQ(FaceRefusal(missing, Language::Japanese,
                          [](int error) { return std::string(error == ENOENT ? "ない" : "?"); }),
              "文字の行には書体 IPA ゴシックが要りますが、'" + folder / "missing.ttf" +
                  "' を読めません: ない");
}

TEST(TextFace, TheSystemsIpaGothicLoadsAndIsNotRefused) {
    const std::string path = LabelFontPath();
    // An empty path means fontconfig found no such face, so a machine without the font skips this
    // test instead of failing it.
    if (path.empty())
        GTEST_SKIP() << "fontconfig has no IPA Gothic";
    const LabelFont font(path);
    EXPECT_EQ(font.Fault(), FaceFault::None);
    EXPECT_TRUE(font.HasGlyphs());
    EXPECT_EQ(FaceRefusal(font, Language::English), std::nullopt);
}

}  // namespace
}  // namespace zelba
