// Pictures written on a real full file system: a small tmpfs mounted for the test, with
// exactly 0 or exactly 4 KiB free. A failed write leaves the old file as it was, leaves
// no temporary file and is reported in one line with status 1.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cli/batch_support.h"
#include "cli/run_cli.h"

namespace zelba::testing {
namespace {

class FullDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        if (geteuid() != 0)
            GTEST_SKIP() << "skipped: mounting a small tmpfs needs root (CI runs the tests as "
                            "root); not run as an ordinary user";
        if (mount("zelba-test", folder_.path().c_str(), "tmpfs", 0, "size=256k,mode=0755") != 0)
            GTEST_SKIP() << "skipped: this machine refuses to mount a tmpfs here ("
                         << std::strerror(errno) << ")";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_)
            umount2(folder_.path().c_str(), MNT_DETACH);
    }

    std::string Path(const std::string& name) const { return folder_ / name; }

    // Fills the file system so that exactly `free` bytes stay free.
    void LeaveFree(long free) {
        const std::string filler = Path("filler");
        const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::vector<char> block(4096, 'x');
        long size = 0;
        while (write(fd, block.data(), block.size()) == ssize_t(block.size()))
            size += long(block.size());
        ASSERT_EQ(ftruncate(fd, size - free), 0);
        close(fd);
        struct statvfs status {};
        ASSERT_EQ(statvfs(folder_.path().c_str(), &status), 0);
        ASSERT_EQ(long(status.f_bavail * status.f_bsize), free);
    }

    // The names in a folder apart from the filler: no temporary file may be among them.
    std::vector<std::string> Files(const std::string& folder) const {
        std::vector<std::string> names = FileNames(folder);
        std::erase(names, "filler");
        return names;
    }

    TemporaryFolder folder_;
    bool mounted_ = false;
};

TEST_F(FullDisk, DrawKeepsTheOldFileAndLeavesNoTemporary) {
    const struct {
        long free;
        std::string file;
        std::vector<std::string> options;
        bool fits;
    } cases[] = {
        {0, "new.svg", {}, false},
        {0, "old.svg", {}, false},
        {4096, "new.png", {"--rate", "500"}, false},  // 19 KB
        {4096, "old.png", {"--rate", "500"}, false},
        {4096, "new.svg", {}, true},  // 3 KB fits in the last 4 KiB
        {4096, "old.svg", {}, true},
    };
    for (const auto& c : cases) {
        for (const auto& name : FileNames(folder_.path()))
            std::remove(Path(name).c_str());
        const bool replacing = c.file.starts_with("old");
        if (replacing)
            WriteFile(Path(c.file), "the earlier picture");
        LeaveFree(c.free);
        std::vector<std::string> args = {"draw", "jan13", "491234567890", "-o", Path(c.file)};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Result r = RunCli(args);
        const std::string label = std::to_string(c.free) + " free, " + c.file;
        if (c.fits) {
            EXPECT_EQ(r.status, 0) << label << ": " << r.err;
            EXPECT_EQ(ReadFile(Path(c.file)), DrawnBytes("jan13", "491234567890", "svg")) << label;
            EXPECT_EQ(Files(folder_.path()), std::vector<std::string>{c.file}) << label;
            continue;
        }
        EXPECT_EQ(r.status, 1) << label;
        EXPECT_EQ(r.err,
                  "zelba-cli: cannot write '" + Path(c.file) + "': No space left on device\n")
            << label;
        EXPECT_EQ(Files(folder_.path()),
                  replacing ? std::vector<std::string>{c.file} : std::vector<std::string>{})
            << label;
        if (replacing) {
            EXPECT_EQ(ReadFile(Path(c.file)), "the earlier picture") << label;
        }
    }
}

TEST_F(FullDisk, BatchWritesWhatFitsAndKeepsEveryOldFile) {
    // One thread, so that which line takes the last free block is the same every time.
    const std::string list = "jan13,491234567890,one\njan13,490123456789,two\njan8,4912345,three\n";
    WriteFile(Path("list.csv"), list);
    const struct {
        long free;
        std::vector<std::string> written;
    } cases[] = {{0, {}}, {4096, {"one.svg"}}};
    for (const auto& c : cases) {
        const std::string out = Path("out");
        std::system(("rm -rf " + ShellQuote(out)).c_str());
        std::system(("mkdir " + ShellQuote(out)).c_str());
        WriteFile(out + "/two.svg", "the earlier picture");
        LeaveFree(c.free);
        const Result r = RunCli({"batch", "-i", Path("list.csv"), "-o", out, "--jobs", "1"});
        const std::string label = std::to_string(c.free) + " free";
        EXPECT_EQ(r.status, 1) << label;
        std::vector<std::string> errors;
        for (const char* name : {"one", "two", "three"}) {
            if (c.written.empty() || c.written[0] != std::string(name) + ".svg") {
                const int line = name[0] == 'o' ? 1 : name[1] == 'w' ? 2 : 3;
                errors.push_back(Path("list.csv") + ":" + std::to_string(line) +
                                 ": cannot write '" + out + "/" + name +
                                 ".svg': No space left on device");
            }
        }
        EXPECT_EQ(Lines(r.err), errors) << label;
        EXPECT_EQ(r.out, "zelba-cli: batch: " + std::to_string(c.written.size()) +
                             " written, 0 refused, " + std::to_string(3 - c.written.size()) +
                             " failed to write\n")
            << label;
        std::vector<std::string> files = c.written;
        files.push_back("two.svg");
        std::sort(files.begin(), files.end());
        EXPECT_EQ(FileNames(out), files) << label;
        EXPECT_EQ(ReadFile(out + "/two.svg"), "the earlier picture") << label;
        std::remove(Path("filler").c_str());
    }
}

TEST_F(FullDisk, AReadOnlyFolderIsReportedInOneLine) {
    WriteFile(Path("list.csv"), "jan13,491234567890\n");
    const std::string list = ::testing::TempDir() + "zelba_readonly_list.csv";
    WriteFile(list, "jan13,491234567890\n");
    ASSERT_EQ(mount(nullptr, folder_.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    const Result batch = RunCli({"batch", "-i", list, "-o", folder_.path()});
    EXPECT_EQ(batch.status, 1);
    EXPECT_EQ(batch.err,
              "zelba-cli: cannot write '" + folder_.path() + "': Read-only file system\n");
    const Result draw = RunCli({"draw", "jan8", "4912345", "-o", Path("a.svg")});
    EXPECT_EQ(draw.status, 1);
    EXPECT_EQ(draw.err, "zelba-cli: cannot write '" + Path("a.svg") + "': Read-only file system\n");
    std::remove(list.c_str());
}

}  // namespace
}  // namespace zelba::testing
