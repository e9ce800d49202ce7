// The system's reasons where a file cannot be read or written, as a user meets them: real
// failures (a missing folder, a path through a regular file, a link loop, a name too long,
// a folder in a file's place, a read-only and a full file system), each said in English
// under C.UTF-8 and in Japanese under ja_JP.UTF-8.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cli/batch_support.h"
#include "cli/run_cli.h"

namespace zelba::testing {
namespace {

struct Reason {
    int error;
    const char* english;  // glibc's text
    const char* japanese;
};

constexpr Reason kReasons[] = {
    {ENOENT, "No such file or directory", "ファイルまたはフォルダがありません"},
    {ENOTDIR, "Not a directory", "途中の名前がフォルダではありません"},
    {EISDIR, "Is a directory", "フォルダです"},
    {ELOOP, "Too many levels of symbolic links", "シンボリックリンクが多すぎます"},
    {ENAMETOOLONG, "File name too long", "名前が長すぎます"},
    {EACCES, "Permission denied", "アクセスが許可されていません"},
    {EROFS, "Read-only file system", "読み取り専用のファイルシステムです"},
    {ENOSPC, "No space left on device", "ディスクに空きがありません"},
};

const Reason& ReasonOf(int error) {
    for (const Reason& reason : kReasons) {
        if (reason.error == error)
            return reason;
    }
    ADD_FAILURE() << "no reason for " << error;
    return kReasons[0];
}

// A small tmpfs mounted on a folder of the test's, read-only or full; none where this
// machine will not mount one (not root, or no mounts allowed).
class SmallFileSystem {
  public:
    SmallFileSystem(const std::string& path, bool readOnly) : path_(path) {
        if (geteuid() != 0 || mkdir(path.c_str(), 0755) != 0)
            return;
        mounted_ = mount("zelba-test", path.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0,
                         "size=4k,mode=0755") == 0;
        if (mounted_ && !readOnly)
            WriteFile(path + "/filler", std::string(4096, 'x'));  // its one block taken
    }
    ~SmallFileSystem() {
        if (mounted_)
            umount2(path_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }

  private:
    std::string path_;
    bool mounted_ = false;
};

TEST(CliSystemReasons, AreSaidInTheRunsLanguage) {
    const TemporaryFolder folder;
    const std::string code = "490123456789";
    const std::string list = folder / "list.txt";
    WriteFile(list, code + "\n");
    WriteFile(folder / "a-file", "");
    WriteFile(folder / "empty.png", "");
    ASSERT_EQ(symlink("loop", (folder / "loop").c_str()), 0);
    ASSERT_EQ(mkdir((folder / "folder.svg").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((folder / "folder.csv").c_str(), 0755), 0);
    const std::string closed = folder / "closed";
    ASSERT_EQ(mkdir(closed.c_str(), 0500), 0);
    const SmallFileSystem readOnly(folder / "ro", true);
    const SmallFileSystem full(folder / "full", false);
    const std::string longName = folder / (std::string(300, 'a') + ".png");
    const std::string o = folder / "out";

    enum Verb { Read, Write };
    const struct {
        const char* label;
        std::vector<std::string> args;
        Verb verb;
        std::string path;  // the path the message names
        int error;
        std::string linePrefix = "zelba-cli: ";
        bool needsMount = false;
    } cases[] = {
        {"draw into a missing folder",
         {"draw", "jan13", code, "-o", folder / "no/a.png"},
         Write,
         folder / "no/a.png",
         ENOENT},
        {"draw under a file",
         {"draw", "jan13", code, "-o", folder / "a-file/a.png"},
         Write,
         folder / "a-file/a.png",
         ENOTDIR},
        {"draw through a link loop",
         {"draw", "jan13", code, "-o", folder / "loop/a.svg"},
         Write,
         folder / "loop/a.svg",
         ELOOP},
        {"draw to a name too long",
         {"draw", "jan13", code, "-o", longName},
         Write,
         longName,
         ENAMETOOLONG},
        {"draw onto a folder",
         {"draw", "jan13", code, "-o", folder / "folder.svg"},
         Write,
         folder / "folder.svg",
         EISDIR},
        {"draw into a closed folder",
         {"draw", "jan13", code, "-o", closed + "/a.svg"},
         Write,
         closed + "/a.svg",
         EACCES},
        {"draw on a read-only file system",
         {"draw", "jan13", code, "-o", folder / "ro/a.png"},
         Write,
         folder / "ro/a.png",
         EROFS,
         "zelba-cli: ",
         true},
        {"draw on a full file system",
         {"draw", "jan13", code, "-o", folder / "full/a.svg"},
         Write,
         folder / "full/a.svg",
         ENOSPC,
         "zelba-cli: ",
         true},
        {"grade a missing file", {"grade", folder / "no.png"}, Read, folder / "no.png", ENOENT},
        {"grade under a file",
         {"grade", folder / "a-file/x.png"},
         Read,
         folder / "a-file/x.png",
         ENOTDIR},
        {"grade a link loop", {"grade", folder / "loop"}, Read, folder / "loop", ELOOP},
        {"grade a name too long", {"grade", longName}, Read, longName, ENAMETOOLONG},
        {"batch a missing list",
         {"batch", "jan13", "-i", folder / "no.txt", "-o", o},
         Read,
         folder / "no.txt",
         ENOENT},
        {"batch a list under a file",
         {"batch", "jan13", "-i", folder / "a-file/l", "-o", o},
         Read,
         folder / "a-file/l",
         ENOTDIR},
        {"batch a list through a link loop",
         {"batch", "jan13", "-i", folder / "loop", "-o", o},
         Read,
         folder / "loop",
         ELOOP},
        {"batch into a folder under a file",
         {"batch", "jan13", "-i", list, "-o", folder / "a-file/o"},
         Write,
         folder / "a-file/o",
         ENOTDIR},
        {"batch into a link loop",
         {"batch", "jan13", "-i", list, "-o", folder / "loop"},
         Write,
         folder / "loop",
         ELOOP},
        {"batch into a closed folder",
         {"batch", "jan13", "-i", list, "-o", closed + "/o"},
         Write,
         closed + "/o",
         EACCES},
        {"batch on a read-only file system",
         {"batch", "jan13", "-i", list, "-o", folder / "ro/o"},
         Write,
         folder / "ro/o",
         EROFS,
         "zelba-cli: ",
         true},
        {"batch on a full file system",
         {"batch", "jan13", "-i", list, "-o", folder / "full/o"},
         Write,
         folder / "full/o/4901234567894.svg",
         ENOSPC,
         list + ":1: ",
         true},
        {"a report in a missing folder",
         {"batch", "jan13", "-i", list, "-o", o, "--report", folder / "no/r.csv"},
         Write,
         folder / "no/r.csv",
         ENOENT},
        {"a report under a file",
         {"batch", "jan13", "-i", list, "-o", o, "--report", folder / "a-file/r.csv"},
         Write,
         folder / "a-file/r.csv",
         ENOTDIR},
        {"a report onto a folder",
         {"batch", "jan13", "-i", list, "-o", o, "--report", folder / "folder.csv"},
         Write,
         folder / "folder.csv",
         EISDIR},
        {"a report on a read-only file system",
         {"batch", "jan13", "-i", list, "-o", o, "--report", folder / "ro/r.csv"},
         Write,
         folder / "ro/r.csv",
         EROFS,
         "zelba-cli: ",
         true},
    };
    const bool root = geteuid() == 0;
    for (const auto& c : cases) {
        // Root passes a folder's permissions: the closed folder refuses nobody there.
        if ((c.error == EACCES && root) ||
            (c.needsMount && !(c.error == EROFS ? readOnly.mounted() : full.mounted())))
            continue;
        const Reason& reason = ReasonOf(c.error);
        const std::string english = c.linePrefix + "cannot " +
                                    (c.verb == Write ? "write '" : "read '") + c.path +
                                    "': " + reason.english + "\n";
        const std::string japanese = c.linePrefix + "'" + c.path + "' を" +
                                     (c.verb == Write ? "書けません: " : "読めません: ") +
                                     reason.japanese + "\n";
        for (const bool inJapanese : {false, true}) {
            const Result r = RunCli(c.args, {inJapanese ? "LANG=ja_JP.UTF-8" : "LANG=C.UTF-8"});
            const std::string label = std::string(c.label) + (inJapanese ? " (ja)" : " (en)");
            // A list that cannot be opened is refused as bad input, before anything is
            // written; a file that cannot be written or graded is status 1.
            const bool listRefused = c.args[0] == "batch" && c.verb == Read;
            EXPECT_EQ(r.status, listRefused ? 2 : 1) << label;
            EXPECT_EQ(r.err, inJapanese ? japanese : english) << label;
        }
    }
}

// A file that is no PNG names libpng's reason in either language.
TEST(CliSystemReasons, GradeSaysWhyAFileIsNoPng) {
    const TemporaryFolder folder;
    const std::string empty = folder / "empty.png";
    WriteFile(empty, "");
    const Result english = RunCli({"grade", empty});
    EXPECT_EQ(english.status, 1);
    EXPECT_EQ(english.err, "zelba-cli: cannot read '" + empty + "': Read Error\n");
    const Result japanese = RunCli({"grade", empty}, {"LANG=ja_JP.UTF-8"});
    EXPECT_EQ(japanese.status, 1);
    EXPECT_EQ(japanese.err, "zelba-cli: '" + empty +
                                "' を読めません: PNG として読めません（libpng: Read Error）\n");
}

}  // namespace
}  // namespace zelba::testing
