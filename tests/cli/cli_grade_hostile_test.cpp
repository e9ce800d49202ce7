// zelba-cli grade given files made to hurt it: pictures declaring sizes no memory holds,
// chunks declaring gigabytes, FIFOs, folders and devices. Each is refused with one line
// and exit status 1 under a memory limit, promptly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/hostile_png.h"
#include "support/memory_limit.h"
#include "support/temporary_folder.h"

namespace zelba::testing {
namespace {

struct Limited {
    bool ended = false;
    int status = -1;
    std::string err;
};

// Runs zelba-cli grade FILE with at most 512 MB of address space, in the given locale;
// killed when it is not done within the deadline.
Limited GradeUnderAMemoryLimit(const std::string& file, const std::string& folder,
                               const char* locale = "C.UTF-8") {
    const std::string errPath = folder + "/stderr";
    const pid_t child = fork();
    if (child == 0) {
        testing::LimitAddressSpace();
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(err, 2);
        setenv("LC_ALL", locale, 1);
        execl(ZELBA_CLI_PATH, ZELBA_CLI_PATH, "grade", file.c_str(), nullptr);
        _exit(127);
    }
    Limited result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(child, &result.status, WNOHANG) == child) {
            result.ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!result.ended) {
        kill(child, SIGKILL);
        waitpid(child, &result.status, 0);
    }
    std::ifstream in(errPath);
    result.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(CliGradeHostile, EveryHostileFileEndsInOneLineAndStatus1) {
    const TemporaryFolder folder;
    const auto in = [&](const char* name) { return folder / name; };
    WriteBytes(in("huge.png"), PngHeader(65535, 65535) + PngEmptyData());
    WriteBytes(in("wide.png"), PngHeader(1 << 20, 1) + PngEmptyData());
    WriteBytes(in("text.png"), PngHeader(10, 10) + PngChunkStart("tEXt", 0x7ffffff0));
    WriteBytes(in("iccp.png"), PngHeader(10, 10) + PngChunkStart("iCCP", 0x7ffffff0));
    WriteBytes(in("cut.png"), PngHeader(10, 10).substr(0, 20));
    ASSERT_EQ(mkfifo(in("fifo.png").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(in("folder.png").c_str(), 0700), 0);
    // libpng's reason, which it gives in English, in a Japanese sentence.
    const std::string kNoPng = ": PNG として読めません（libpng: Read Error）";
    const struct {
        std::string file;
        std::string english;
        std::string japanese;
    } cases[] = {
        {in("huge.png"),
         "its picture is 65535 × 65535 pixels, more than the grade reads (33554432 pixels, "
         "131072 a row)",
         ": ピクチャが 65535 × 65535 ピクセルで、採点できる大きさ（33554432 ピクセル、1 行 "
         "131072 ピクセル）を超えます"},
        {in("wide.png"),
         "its picture is 1048576 × 1 pixels, more than the grade reads (33554432 pixels, "
         "131072 a row)",
         ": ピクチャが 1048576 × 1 ピクセルで、採点できる大きさ（33554432 ピクセル、1 行 "
         "131072 ピクセル）を超えます"},
        {in("text.png"), "Read Error", kNoPng},
        {in("iccp.png"), "Read Error", kNoPng},
        {in("cut.png"), "Read Error", kNoPng},
        {in("fifo.png"), "it is a FIFO, not a regular file", ": 通常のファイルではなく FIFO です"},
        {in("folder.png"), "it is a folder, not a regular file",
         ": 通常のファイルではなくフォルダです"},
        {"/dev/zero", "it is a device, not a regular file", ": 通常のファイルではなくデバイスです"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Limited english = GradeUnderAMemoryLimit(c.file, folder.path());
        ASSERT_TRUE(english.ended) << "still running";
        ASSERT_TRUE(WIFEXITED(english.status));
        EXPECT_EQ(WEXITSTATUS(english.status), 1);
        EXPECT_EQ(english.err, "zelba-cli: cannot read '" + c.file + "': " + c.english + "\n");
        const Limited japanese = GradeUnderAMemoryLimit(c.file, folder.path(), "ja_JP.UTF-8");
        ASSERT_TRUE(japanese.ended) << "still running";
        EXPECT_EQ(WEXITSTATUS(japanese.status), 1);
        EXPECT_EQ(japanese.err, "zelba-cli: '" + c.file + "' を読めません" + c.japanese + "\n");
    }
}

// A FIFO with a writer waiting on it is refused as promptly: the open neither waits for
// the writer nor reads what it sends.
TEST(CliGradeHostile, AFifoWithAWriterIsRefusedAtOnce) {
    const TemporaryFolder folder;
    const std::string fifo = folder / "f.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        signal(SIGPIPE, SIG_DFL);
        const int fd = open(fifo.c_str(), O_WRONLY);
        const std::string bytes = PngHeader(10, 10) + PngEmptyData();
        while (write(fd, bytes.data(), bytes.size()) > 0) {
        }
        _exit(0);
    }
    const Limited r = GradeUnderAMemoryLimit(fifo, folder.path());
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    ASSERT_TRUE(r.ended) << "still running";
    EXPECT_EQ(WEXITSTATUS(r.status), 1);
    EXPECT_EQ(r.err, "zelba-cli: cannot read '" + fifo + "': it is a FIFO, not a regular file\n");
}

}  // namespace
}  // namespace zelba::testing
