// zelba-cli ended by the signals that end a program, whatever it is doing: waiting on a
// list that never comes, on a FIFO, or in the middle of its work; and lists named by -i
// that could keep it waiting are refused before they can.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch_support.h"
#include "cli/run_cli.h"

namespace zelba::testing {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Ending takes milliseconds; the deadline leaves room for a loaded machine, and only a
// program that does not end at all misses it.
constexpr auto kDeadline = std::chrono::seconds(2);

// The process's status once it has ended within the deadline; otherwise it is killed and
// nothing is returned.
std::optional<int> EndedWithin(pid_t pid, std::chrono::steady_clock::duration deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A FIFO the test holds open at both ends and never writes to: a reader of it waits.
class SilentFifo {
  public:
    explicit SilentFifo(std::string path) : path_(std::move(path)) {
        EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0) << path_;
        fd_ = open(path_.c_str(), O_RDWR | O_CLOEXEC);
        EXPECT_GE(fd_, 0) << path_;
    }
    ~SilentFifo() { close(fd_); }
    SilentFifo(const SilentFifo&) = delete;
    SilentFifo& operator=(const SilentFifo&) = delete;
    const std::string& path() const { return path_; }
    int fd() const { return fd_; }

  private:
    std::string path_;
    int fd_ = -1;
};

TEST(CliSignals, ABatchWaitingOnItsListEndsByTheSignalAndSaysSo) {
    for (const int signal : kEndingSignals) {
        for (const bool fromFifo : {false, true}) {
            const std::string label =
                std::string(strsignal(signal)) + (fromFifo ? ", a FIFO" : ", a pipe");
            const TemporaryFolder folder;
            const SilentFifo fifo(folder / "fifo");
            int pipeEnds[2];
            ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
            const int input = fromFifo ? fifo.fd() : pipeEnds[0];
            const pid_t pid =
                Start({"batch", "jan13", "-o", folder / "out"}, folder / "run", input);
            ASSERT_GT(pid, 0);
            close(pipeEnds[0]);
            // Long enough for the program to be waiting on its first line.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            kill(pid, signal);
            const auto status = EndedWithin(pid, kDeadline);
            close(pipeEnds[1]);
            ASSERT_TRUE(status.has_value()) << label << ": still running";
            EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal)
                << label << ": " << *status;
            EXPECT_EQ(ReadFile(folder / "run.out"),
                      "zelba-cli: batch: stopped by a signal: 0 written, 0 refused\n")
                << label;
            EXPECT_TRUE(FileNames(folder / "out").empty()) << label;
        }
    }
}

// A command that reads a FIFO nobody writes to, through its name or as its standard
// input, or that searches a large picture of random bars for a symbol, ends at once:
// refused, done, or ended by the signal. The search takes time in proportion to the
// width, so the grade of the bars may be done (graded, or no symbol found) before the
// signal comes.
TEST(CliSignals, ACommandWaitingOrComputingEndsPromptly) {
    const TemporaryFolder pictures;
    const std::string bars = pictures / "bars.png";
    ASSERT_EQ(std::system(("convert -size 16000x1 xc: +noise Random -colorspace gray -threshold "
                           "50% -scale '16000x20!' " +
                           ShellQuote(bars))
                              .c_str()),
              0);
    for (const int signal : kEndingSignals) {
        const TemporaryFolder folder;
        const SilentFifo fifo(folder / "scan.png");
        const struct {
            const char* label;
            std::vector<std::string> args;
            bool mayBeDone;
        } commands[] = {
            {"grade FIFO", {"grade", fifo.path()}, false},
            {"grade /dev/stdin", {"grade", "/dev/stdin"}, false},
            {"grade of random bars", {"grade", bars}, true},
        };
        for (const auto& c : commands) {
            const std::string label = std::string(c.label) + ", " + strsignal(signal);
            const pid_t pid = Start(c.args, folder / "run", fifo.fd());
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            kill(pid, signal);
            const auto status = EndedWithin(pid, kDeadline);
            ASSERT_TRUE(status.has_value()) << label << ": still running";
            if (WIFSIGNALED(*status)) {
                EXPECT_EQ(WTERMSIG(*status), signal) << label;
            } else if (!c.mayBeDone || WEXITSTATUS(*status) != 0) {
                EXPECT_EQ(WEXITSTATUS(*status), 1) << label << ": " << ReadFile(folder / "run.err");
            }
        }
    }
}

// -i names a file: a FIFO, a device or a folder there is refused before it is opened for
// reading in a way that could wait, and nothing is written. Standard input may still be a
// FIFO.
TEST(CliSignals, ABatchRefusesAListThatIsNoRegularFile) {
    const TemporaryFolder folder;
    const std::string lonelyFifo = folder / "no-writer";
    ASSERT_EQ(mkfifo(lonelyFifo.c_str(), 0600), 0);
    const SilentFifo silent(folder / "silent");
    const std::string noRegularFile =
        "': it is no regular file (a FIFO, a device or a socket); give it as standard input "
        "to read it as it comes\n";
    const struct {
        const char* label;
        std::string path;
        std::string err;
    } cases[] = {
        {"a FIFO without a writer", lonelyFifo,
         "zelba-cli: cannot read '" + lonelyFifo + noRegularFile},
        {"a FIFO with a writer", silent.path(),
         "zelba-cli: cannot read '" + silent.path() + noRegularFile},
        {"a device", "/dev/null", "zelba-cli: cannot read '/dev/null" + noRegularFile},
        {"a folder", folder.path(),
         "zelba-cli: cannot read '" + folder.path() + "': it is a folder\n"},
    };
    for (const auto& c : cases) {
        const std::string out = folder / "out";
        const pid_t pid = Start({"batch", "jan13", "-i", c.path, "-o", out}, folder / "run");
        const auto status = EndedWithin(pid, kDeadline);
        ASSERT_TRUE(status.has_value()) << c.label << ": still running";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << c.label << " " << *status;
        EXPECT_EQ(ReadFile(folder / "run.err"), c.err) << c.label;
        EXPECT_EQ(ReadFile(folder / "run.out"), "") << c.label;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.label;
    }
    // Standard input from a FIFO, its line written before the program starts.
    const std::string piped = folder / "piped-fifo";
    ASSERT_EQ(mkfifo(piped.c_str(), 0600), 0);
    const int reader = open(piped.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int writer = open(piped.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) & ~O_NONBLOCK);
    const std::string line = "490123456789\n";
    ASSERT_EQ(write(writer, line.data(), line.size()), ssize_t(line.size()));
    close(writer);
    const pid_t pid =
        Start({"batch", "jan13", "-i", "-", "-o", folder / "piped"}, folder / "run", reader);
    close(reader);
    const auto status = EndedWithin(pid, std::chrono::seconds(30));
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ReadFile(folder / "run.err");
    EXPECT_EQ(FileNames(folder / "piped"), std::vector<std::string>{"4901234567894.svg"});
}

}  // namespace
}  // namespace zelba::testing
