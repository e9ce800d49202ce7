// A folder only this user can change: taken only when it is the user's own and neither
// group nor others may write to it, read and written through its descriptor, no link
// in it followed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/atomic_file.h"
#include "files/private_folder.h"
#include "support/file_bytes.h"
#include "support/folder_names.h"
#include "support/other_user.h"
#include "support/temporary_folder.h"

namespace zelba {
namespace {

using testing::ReadFile;
using testing::WriteText;

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST(PrivateFolder, IsMadeForThisUserAloneAsFarAsItIsMissing) {
    const TemporaryFolder root;
    const std::string path = root / "cache/zelba";
    const std::optional<PrivateFolder> folder = PrivateFolder::Open(path);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(ModeOf(root / "cache"), 0700u);
    EXPECT_EQ(ModeOf(path), 0700u);
    // A trailing slash names the same folder.
    EXPECT_TRUE(PrivateFolder::Open(path + "/").has_value());
}

TEST(PrivateFolder, AFolderOthersMayChangeIsNotTaken) {
    const struct {
        const char* what;
        mode_t mode;
    } modes[] = {
        {"writable by its group", 0770},
        {"writable by others", 0707},
        {"shared as /tmp is", 01777},
    };
    for (const auto& c : modes) {
        SCOPED_TRACE(c.what);
        const TemporaryFolder root;
        const std::string path = root / "zelba";
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        EXPECT_FALSE(PrivateFolder::Open(path).has_value());
        EXPECT_EQ(ModeOf(path), c.mode);  // left as it was
    }
    // A symbolic link to a private folder, and a file, are no folder of this user's.
    const TemporaryFolder root;
    ASSERT_TRUE(PrivateFolder::Open(root / "real").has_value());
    ASSERT_EQ(symlink((root / "real").c_str(), (root / "link").c_str()), 0);
    EXPECT_FALSE(PrivateFolder::Open(root / "link").has_value());
    WriteText(root / "file", "not a folder");
    EXPECT_FALSE(PrivateFolder::Open(root / "file").has_value());
    EXPECT_FALSE(PrivateFolder::Open(root / "file/zelba").has_value());
    EXPECT_FALSE(PrivateFolder::Open("").has_value());
}

TEST(PrivateFolder, AnotherUsersFolderIsNotTakenThoughItsParentMayBeAnyones) {
    const auto other = testing::FindOtherUser();
    if (!other) {
        GTEST_SKIP() << "needs root, to act as another user";
    }
    const TemporaryFolder root;
    ASSERT_EQ(chmod(root.path().c_str(), 0711), 0);  // for the other user to pass through
    const std::string shared = root / "shared";
    ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    // The other user's own folder, however private to that user, is not ours.
    ASSERT_TRUE(
        testing::ActAs(*other, [&] { return mkdir((shared + "/theirs").c_str(), 0700) == 0; }));
    EXPECT_FALSE(PrivateFolder::Open(shared + "/theirs").has_value());
    // Ours, in a folder shared with everyone (or made by another user), is.
    EXPECT_TRUE(PrivateFolder::Open(shared + "/ours").has_value());
    ASSERT_TRUE(
        testing::ActAs(*other, [&] { return mkdir((shared + "/by-them").c_str(), 0755) == 0; }));
    EXPECT_TRUE(PrivateFolder::Open(shared + "/by-them/ours").has_value());
}

TEST(PrivateFolder, ReadsOnlyARegularFileOfThisUsersWithinTheLimit) {
    const TemporaryFolder root;
    const std::optional<PrivateFolder> folder = PrivateFolder::Open(root / "zelba");
    ASSERT_TRUE(folder.has_value());
    const std::string inside = root / "zelba/";
    WriteText(inside + "cache", "remembered\n");
    WriteText(root / "outside", "not ours to read\n");
    ASSERT_EQ(symlink((root / "outside").c_str(), (inside + "link").c_str()), 0);
    ASSERT_EQ(mkfifo((inside + "fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((inside + "folder").c_str(), 0700), 0);

    EXPECT_EQ(folder->Read("cache", 11), "remembered\n");
    EXPECT_EQ(folder->Read("cache", 1000), "remembered\n");
    const struct {
        const char* name;
        std::size_t limit;
        const char* why;
    } refused[] = {
        {"cache", 10, "a byte over the limit"},
        {"missing", 1000, "missing"},
        {"link", 1000, "a symbolic link, to a file that would be read"},
        {"fifo", 1000, "a FIFO, which no one writes to (never waited on)"},
        {"folder", 1000, "a folder"},
        {"../outside", 1000, "no plain name"},
        {"", 1000, "no name"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(folder->Read(c.name, c.limit).has_value());
    }
    // A file too large is found out without reading it whole: a sparse gigabyte.
    const int big = open((inside + "big").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(big, 0);
    ASSERT_EQ(ftruncate(big, off_t(1) << 30), 0);
    close(big);
    EXPECT_FALSE(folder->Read("big", 1 << 20).has_value());
}

TEST(PrivateFolder, AFileOfAnotherUsersInItIsNotRead) {
    const auto other = testing::FindOtherUser();
    if (!other) {
        GTEST_SKIP() << "needs root, to give a file to another user";
    }
    const TemporaryFolder root;
    const std::optional<PrivateFolder> folder = PrivateFolder::Open(root / "zelba");
    ASSERT_TRUE(folder.has_value());
    WriteText(root / "zelba/cache", "theirs\n");
    ASSERT_EQ(chown((root / "zelba/cache").c_str(), other->uid, other->gid), 0);
    EXPECT_FALSE(folder->Read("cache", 100).has_value());
}

TEST(PrivateFolder, WritesWholeFilesNeverThroughALink) {
    const TemporaryFolder root;
    const std::optional<PrivateFolder> folder = PrivateFolder::Open(root / "zelba");
    ASSERT_TRUE(folder.has_value());
    folder->Write("cache", "first\n");
    EXPECT_EQ(ReadFile(root / "zelba/cache"), "first\n");
    folder->Write("cache", "second\n");
    EXPECT_EQ(ReadFile(root / "zelba/cache"), "second\n");
    EXPECT_EQ(folder->Read("cache", 100), "second\n");

    // A link at the name is refused, and what it points to is not touched.
    WriteText(root / "victim", "untouched\n");
    ASSERT_EQ(symlink((root / "victim").c_str(), (root / "zelba/link").c_str()), 0);
    ASSERT_EQ(symlink((root / "created").c_str(), (root / "zelba/dangling").c_str()), 0);
    EXPECT_THROW(folder->Write("link", "written\n"), NotARegularFileError);
    EXPECT_THROW(folder->Write("dangling", "written\n"), NotARegularFileError);
    EXPECT_THROW(folder->Write("../escaped", "written\n"), FileWriteError);
    EXPECT_EQ(ReadFile(root / "victim"), "untouched\n");
    EXPECT_FALSE(std::filesystem::exists(root / "created"));
    EXPECT_FALSE(std::filesystem::exists(root / "escaped"));
    // No temporary name is left beside the files.
    EXPECT_EQ(FileNames(root / "zelba"), (std::vector<std::string>{"cache", "dangling", "link"}));

    // The folder written is the one opened, even when another takes its name meanwhile.
    ASSERT_EQ(rename((root / "zelba").c_str(), (root / "moved").c_str()), 0);
    ASSERT_TRUE(PrivateFolder::Open(root / "zelba").has_value());
    folder->Write("cache", "third\n");
    EXPECT_EQ(ReadFile(root / "moved/cache"), "third\n");
    EXPECT_FALSE(std::filesystem::exists(root / "zelba/cache"));
}

}  // namespace
}  // namespace zelba
