// Many files written into one folder: each whole or absent, old files replaced whole,
// files made ahead never seen and never short of descriptors.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "support/folder_names.h"
#include "support/temporary_folder.h"

namespace zelba {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t OpenDescriptors() {
    return FileNames("/proc/self/fd").size();
}

TEST(AtomicFolderWriter, WritesEachFileWholeWithOrWithoutABlankMadeAhead) {
    const struct {
        const char* label;
        const char* madeIn;  // where the blanks are made, "" for none
    } cases[] = {
        {"no blank", ""},
        {"a blank made in the folder", "out"},
        {"a blank made before the folder was, in the one above", "out/deeper"},
    };
    for (const auto& c : cases) {
        const TemporaryFolder root;
        const std::string out = root / "out";
        ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
        std::string folder = out;
        BlankFiles blanks(std::string(c.madeIn).empty() ? 0 : 3);
        const std::atomic<bool> stop{false};
        if (blanks.capacity() > 0) {
            folder = root / c.madeIn;
            const std::size_t descriptors = OpenDescriptors();
            blanks.Make(folder, stop);
            EXPECT_EQ(OpenDescriptors(), descriptors + 3) << c.label;
            if (folder != out) {
                ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
            }
        }
        const AtomicFolderWriter writer(folder);
        const std::string bytes(3000, 'x');
        writer.Write("a.svg", bytes, blanks.Take());
        writer.Write("ピクチャ 2.svg", "<svg/>\n", blanks.Take());
        EXPECT_EQ(FileNames(folder), (std::vector<std::string>{"a.svg", "ピクチャ 2.svg"}))
            << c.label;
        EXPECT_EQ(ReadFile(folder + "/a.svg"), bytes) << c.label;
        EXPECT_EQ(ReadFile(folder + "/ピクチャ 2.svg"), "<svg/>\n") << c.label;
        struct stat status {};
        ASSERT_EQ(stat((folder + "/a.svg").c_str(), &status), 0);
        const mode_t mask = umask(0);
        umask(mask);
        EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << c.label;
    }
}

TEST(AtomicFolderWriter, ReplacesAnExistingFileWholeKeepingItsPermissions) {
    for (const bool withBlank : {false, true}) {
        const TemporaryFolder folder;
        { std::ofstream(folder / "old.svg") << "the earlier picture"; }
        ASSERT_EQ(chmod((folder / "old.svg").c_str(), 0640), 0);
        BlankFiles blanks(withBlank ? 1 : 0);
        const std::atomic<bool> stop{false};
        blanks.Make(folder.path(), stop);
        const std::size_t descriptors = OpenDescriptors();
        const AtomicFolderWriter writer(folder.path());
        writer.Write("old.svg", "the new picture", blanks.Take());
        EXPECT_EQ(ReadFile(folder / "old.svg"), "the new picture");
        EXPECT_EQ(FileNames(folder.path()), std::vector<std::string>{"old.svg"});
        struct stat status {};
        ASSERT_EQ(stat((folder / "old.svg").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0640u);
        // The blank was closed with the write, whatever way the file took; the writer
        // holds the folder open.
        EXPECT_EQ(OpenDescriptors(), descriptors + 1 - (withBlank ? 1 : 0));
    }
}

TEST(AtomicFolderWriter, NamesTheFileItCouldNotWrite) {
    const TemporaryFolder folder;
    const AtomicFolderWriter writer(folder.path());
    const std::string name = std::string(300, 'n') + ".svg";
    try {
        writer.Write(name, "bytes");
        ADD_FAILURE() << "a name longer than the file system allows was written";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot write '" + (folder / name) + "': File name too long");
    }
    EXPECT_TRUE(FileNames(folder.path()).empty());
    try {
        const AtomicFolderWriter missing(folder / "missing");
        ADD_FAILURE() << "a folder that does not exist was opened";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot write '" + (folder / "missing") + "': No such file or directory");
    }
}

TEST(BlankFiles, UnusedOnesLeaveNothingBehind) {
    const TemporaryFolder folder;
    const std::size_t descriptors = OpenDescriptors();
    {
        BlankFiles blanks(5);
        const std::atomic<bool> stop{false};
        blanks.Make(folder.path(), stop);
        EXPECT_EQ(OpenDescriptors(), descriptors + 5);
        EXPECT_TRUE(FileNames(folder.path()).empty());
        const AtomicFolderWriter writer(folder.path());
        writer.Write("one.svg", "1", blanks.Take());
        for (int i = 0; i < 4; ++i)
            EXPECT_GE(blanks.Take(), 0);
        EXPECT_EQ(blanks.Take(), -1);  // all five taken: a write then makes its own file
        writer.Write("two.svg", "2", blanks.Take());
    }
    // The four taken and never written: the test's to close, as the writer would.
    EXPECT_EQ(OpenDescriptors(), descriptors + 4);
    for (int fd = 0; fd < 1024; ++fd) {
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        char target[4096];
        const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, std::size_t(n)).find("(deleted)") != std::string::npos &&
            std::string(target, std::size_t(n)).starts_with(folder.path()))
            close(fd);
    }
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(FileNames(folder.path()), (std::vector<std::string>{"one.svg", "two.svg"}));
}

// Exits with 0 when as many blanks as the limit leaves room for were made.
[[noreturn]] void MakeBlanksUnderALowLimit(const std::string& folder) {
    const rlimit low{300, 300};
    if (setrlimit(RLIMIT_NOFILE, &low) != 0)
        std::_Exit(2);
    BlankFiles blanks(4096);
    const std::atomic<bool> stop{false};
    blanks.Make(folder, stop);
    int made = 0;
    while (blanks.Take() >= 0)
        ++made;
    std::_Exit(blanks.capacity() == 22 && made == 22 ? 0 : 1);
}

TEST(BlankFiles, StopsWhenAskedAndStaysWithinTheDescriptorLimit) {
    const TemporaryFolder folder;
    {
        BlankFiles blanks(8);
        const std::atomic<bool> stop{true};
        blanks.Make(folder.path(), stop);
        EXPECT_EQ(blanks.Take(), -1);
    }
    // Under a hard limit of 300 descriptors at most (300 - 256) / 2 are made, so that
    // the rest of the program still opens what it needs.
    EXPECT_EXIT(MakeBlanksUnderALowLimit(folder.path()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zelba
