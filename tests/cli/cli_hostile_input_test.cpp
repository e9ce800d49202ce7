// zelba-cli given what an attacker or a careless user gives it: links planted in the
// output folder, NUL bytes, a closed standard input, signals at any moment, and sizes at
// the raster's limit. Whatever comes, files land in their folder whole or not at all.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch_support.h"
#include "cli/run_cli.h"
#include "support/ended_process.h"

namespace zelba::testing {
namespace {

bool IsLink(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

std::vector<std::string> TemporaryNames(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& name : FileNames(folder))
        if (name.starts_with(".zelba-tmp-"))
            found.push_back(name);
    return found;
}

TEST(CliHostileInput, BatchNeverWritesThroughALinkInItsFolder) {
    const struct {
        const char* label;
        const char* target;  // of the link, relative to the output folder
    } links[] = {
        {"to a file", "../outside/victim"},
        {"dangling", "../outside/created"},
        {"to a folder", "../outside"},
    };
    const struct {
        const char* label;
        const char* line;
        const char* linkName;
    } lines[] = {
        {"by NAME", "jan13,490123456789,e", "e.svg"},
        {"by the symbol digits", "jan13,490123456789", "4901234567894.svg"},
    };
    for (const auto& link : links) {
        for (const auto& line : lines) {
            const std::string label = std::string(link.label) + ", " + line.label;
            const TemporaryFolder root;
            const std::string out = root / "out", outside = root / "outside";
            ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
            ASSERT_EQ(mkdir(outside.c_str(), 0777), 0);
            WriteFile(outside + "/victim", "precious");
            ASSERT_EQ(symlink(link.target, (out + "/" + line.linkName).c_str()), 0);
            const std::string list = std::string(line.line) + "\njan8,4901234\n";
            const Result r = RunCli({"batch", "-o", out}, {}, &list);
            EXPECT_EQ(r.status, 1) << label;
            EXPECT_EQ(r.err, "-:1: cannot write '" + out + "/" + line.linkName +
                                 "': it is a symbolic link, which is not followed; not written\n")
                << label;
            EXPECT_EQ(r.out, "zelba-cli: batch: 1 written, 1 refused\n") << label;
            EXPECT_EQ(FileNames(outside), std::vector<std::string>{"victim"}) << label;
            EXPECT_EQ(ReadFile(outside + "/victim"), "precious") << label;
            EXPECT_TRUE(IsLink(out + "/" + line.linkName)) << label;
            EXPECT_EQ(FileNames(out).size(), 2u) << label;  // the link and 49012341.svg
        }
    }
}

TEST(CliHostileInput, DrawFollowsALinkTheUserNamed) {
    const TemporaryFolder root;
    ASSERT_EQ(mkdir((root / "elsewhere").c_str(), 0777), 0);
    ASSERT_EQ(symlink("elsewhere/picture.svg", (root / "link.svg").c_str()), 0);
    const Result r = RunCli({"draw", "jan13", "490123456789", "-o", root / "link.svg"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(IsLink(root / "link.svg"));
    EXPECT_EQ(ReadFile(root / "elsewhere/picture.svg"), DrawnBytes("jan13", "490123456789", "svg"));
}

// The names the leftover sweep may take are the writers' alone: no picture gets one, and
// the sweep takes no user's file that merely begins as they do.
TEST(CliHostileInput, NoPictureIsNamedAsATemporaryFileAndTheSweepTakesOnlyItsOwn) {
    const TemporaryFolder folder;
    const std::string draw = folder / ".zelba-tmp-99999-0.png";
    const Result drawn = RunCli({"draw", "jan13", "490123456789", "-o", draw});
    EXPECT_EQ(drawn.status, 2);
    EXPECT_EQ(drawn.err, "zelba-cli: cannot write '" + draw +
                             "': names beginning with .zelba-tmp- are kept for temporary files\n");
    const Result book = RunCli({"draw", "book", "--isbn", "4-06-123456-0", "--c-code", "0093",
                                "--price", "1500", "-o", draw});
    EXPECT_EQ(book.status, 2) << book.err;
    const Result report = RunCli({"batch", "jan13", "-i", "-", "-o", folder / "out", "--report",
                                  folder / ".zelba-tmp-99997-2"});
    EXPECT_EQ(report.status, 2) << report.err;
    EXPECT_TRUE(FileNames(folder.path()).empty());

    const std::string out = folder / "out";
    ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
    const std::string dead = std::to_string(EndedPid());
    const std::vector<std::string> users = {".zelba-tmp-notours", ".zelba-tmp-1-2-3",
                                            ".zelba-tmp-" + dead + "-0.png",
                                            ".zelba-tmp-0" + dead + "-0"};
    for (const auto& name : users)
        WriteFile(out + "/" + name, "a user's file");
    const std::string leftover = ".zelba-tmp-" + dead + "-4";
    WriteFile(out + "/" + leftover, "partial");
    const std::string list = "jan13,490123456789,.zelba-tmp-99998-1\njan8,4901234\n";
    const Result batch = RunCli({"batch", "-o", out}, {}, &list);
    EXPECT_EQ(batch.status, 1);
    EXPECT_EQ(batch.err,
              "-:1: name '.zelba-tmp-99998-1' cannot be a file name: names beginning with "
              ".zelba-tmp- are kept for temporary files\n");
    EXPECT_EQ(batch.out, "zelba-cli: batch: 1 written, 1 refused\n");
    std::vector<std::string> expected = users;
    expected.push_back("49012347.svg");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileNames(out), expected) << "the leftover is removed, the user's files stay";
    WriteFile(out + "/" + leftover, "partial");
    ASSERT_EQ(RunCli({"draw", "jan13", "490123456789", "-o", out + "/a.svg"}).status, 0);
    expected.push_back("a.svg");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileNames(out), expected) << "by a draw too";
}

// The report is written last: one that could be a picture of the run, or the output
// folder itself, is refused before anything is written.
TEST(CliHostileInput, AReportThatCouldBeOneOfThePicturesIsRefused) {
    const TemporaryFolder folder;
    const std::string out = folder / "o4";
    const std::string list = "490123456789\n";
    const std::string picture =
        "' could be one of the pictures: a report in the output "
        "folder cannot end in .svg\n";
    const std::string itself = "' names the output folder\n";
    const struct {
        const char* label;
        std::string report;
        std::vector<std::string> more;  // after the other arguments
        std::string err;                // after "zelba-cli: --report 'REPORT"
        bool outputMade;                // the folder made before the run
    } refused[] = {
        {"a picture's name", out + "/4901234567894.svg", {}, picture, false},
        {"through a dot", out + "/./4901234567894.svg", {}, picture, false},
        {"another name of the format", out + "/report.SVG", {}, picture, true},
        {"through a link to the folder", folder / "to-o4/x.svg", {}, picture, true},
        {"a link to a picture", folder / "to-picture", {}, picture, true},
        {"the folder", out, {}, itself, false},
        {"the folder with a slash", out + "/", {}, itself, true},
        {"a link to the folder", folder / "to-o4", {}, itself, true},
        {"another format's picture",
         out + "/4901234567894.png",
         {"--format", "png"},
         "' could be one of the pictures: a report in the output folder cannot end in .png\n",
         true},
    };
    for (const auto& c : refused) {
        std::filesystem::remove_all(out);
        std::filesystem::remove(folder / "to-o4");
        std::filesystem::remove(folder / "to-picture");
        if (c.outputMade) {
            ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
            WriteFile(out + "/4901234567894.svg", "old picture");
            ASSERT_EQ(symlink("o4", (folder / "to-o4").c_str()), 0);
            ASSERT_EQ(symlink("o4/4901234567894.svg", (folder / "to-picture").c_str()), 0);
        }
        std::vector<std::string> args = {"batch", "jan13", "-o", out, "--report", c.report};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const Result r = RunCli(args, {}, &list);
        EXPECT_EQ(r.status, 2) << c.label;
        EXPECT_EQ(r.err, "zelba-cli: --report '" + c.report + c.err) << c.label;
        EXPECT_EQ(r.out, "") << c.label;
        if (c.outputMade)
            EXPECT_EQ(FolderContents(out),
                      (std::map<std::string, std::string>{{"4901234567894.svg", "old picture"}}))
                << c.label;
        else
            EXPECT_FALSE(std::filesystem::exists(out)) << c.label;
    }
    // Any other name in the folder, and a picture's name elsewhere, are reports.
    std::filesystem::remove_all(out);
    for (const std::string& report : {out + "/report.csv", folder / "4901234567894.svg"}) {
        const Result r = RunCli({"batch", "jan13", "-o", out, "--report", report}, {}, &list);
        EXPECT_EQ(r.status, 0) << report << ": " << r.err;
        EXPECT_TRUE(ReadFile(report).starts_with("line,name,")) << report;
        EXPECT_TRUE(ReadFile(out + "/4901234567894.svg").starts_with("<?xml")) << report;
    }
}

// The bytes of a literal, a NUL among them.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

TEST(CliHostileInput, MessagesKeepEveryByteAfterANul) {
    const struct {
        const char* label;
        std::string line;
        std::string message;
    } cases[] = {
        {"in the NAME", Bytes("jan13,490123456789,na\0me"),
         "-:1: name 'na\\0me' cannot be a file name: it holds a control character\n"},
        {"in the digits",
         Bytes("jan13,4901\0"
               "23456789"),
         "-:1: '4901\\023456789' is no jan13 code (only digits, with spaces or hyphens between "
         "them)\n"},
        {"in the kind",
         Bytes("jan\0"
               "13,490123456789"),
         "-:1: unknown kind 'jan\\013' (use jan13, jan8, itf14 or itf16)\n"},
    };
    for (const auto& c : cases) {
        const TemporaryFolder folder;
        const std::string list = c.line + "\n";
        const Result r = RunCli({"batch", "-o", folder / "out"}, {}, &list);
        EXPECT_EQ(r.status, 1) << c.label;
        EXPECT_EQ(r.err, c.message) << c.label;
    }
}

// A right-to-left override or a zero-width character in what the user gave is shown as
// an escape: the line reads as it was given, in its order.
TEST(CliHostileInput, MessagesShowInvisibleCharactersAsEscapes) {
    const std::string list = "jan\u202e13,490123456789\n";
    const TemporaryFolder folder;
    const Result batch = RunCli({"batch", "-o", folder / "out"}, {}, &list);
    EXPECT_EQ(batch.err, "-:1: unknown kind 'jan\\u{202e}13' (use jan13, jan8, itf14 or itf16)\n");
    const Result check = RunCli({"check", "jan13", "4901\u200b23456789\xff"});
    EXPECT_EQ(check.status, 2);
    EXPECT_EQ(check.err,
              "zelba-cli: '4901\\u{200b}23456789\\xff' is no jan13 code (only digits, "
              "with spaces or hyphens between them)\n");
}

TEST(CliHostileInput, AClosedStandardInputIsAnEmptyList) {
    const TemporaryFolder folder;
    const std::string command = ShellQuote(ZELBA_CLI_PATH) + " batch jan13 -o " +
                                ShellQuote(folder / "out") + " <&- 2>" +
                                ShellQuote(folder / "err") + " >" + ShellQuote(folder / "out.txt");
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(folder / "err"), "");
    EXPECT_EQ(ReadFile(folder / "out.txt"), "zelba-cli: batch: 0 written, 0 refused\n");
    EXPECT_TRUE(FileNames(folder / "out").empty());
}

// A rate beyond the window's 500 % is refused before anything is made: no rate the
// command line takes makes a raster larger than any raster is made (2^25 pixels).
TEST(CliHostileInput, ARateBeyondTheWindowsRangeWritesNothing) {
    const TemporaryFolder folder;
    const std::string list = "jan13,490123456780\n";
    const Result svg = RunCli({"batch", "--rate", "3000", "-o", folder / "svg"}, {}, &list);
    EXPECT_EQ(svg.status, 2);
    EXPECT_EQ(svg.err, "zelba-cli: value of CopyRate must be 10-500, got 3000\n");
    EXPECT_TRUE(FileNames(folder / "svg").empty());
    const Result draw =
        RunCli({"draw", "jan13", "490123456789", "--rate", "3000", "-o", folder / "a.svg"});
    EXPECT_EQ(draw.status, 2);
    EXPECT_TRUE(FileNames(folder.path()).empty() ||
                FileNames(folder.path()) == std::vector<std::string>{"svg"});
}

std::string JanList(int lines) {
    std::string list;
    for (int i = 0; i < lines; ++i) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "49%010d\n", i);
        list += digits;
    }
    return list;
}

// When the folder's entries last changed.
std::int64_t FolderChange(const std::string& folder) {
    struct stat status {};
    stat(folder.c_str(), &status);
    return std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

int WaitFor(pid_t pid) {
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return status;
}

// A run ended while it replaces files leaves every file whole and no temporary file;
// what a SIGKILL may leave, the next run into the folder removes.
TEST(CliHostileInput, NoTemporaryFileSurvivesASignalWhileFilesAreReplaced) {
    const TemporaryFolder folder;
    constexpr int kLines = 10000;
    WriteFile(folder / "list.txt", JanList(kLines));
    const std::string out = folder / "out";
    ASSERT_EQ(RunCli({"batch", "jan13", "-i", folder / "list.txt", "-o", out}).status, 0);
    const std::string whole = ReadFile(out + "/4900000000009.svg");
    for (const int signal : {SIGKILL, SIGQUIT, SIGPIPE, SIGHUP}) {
        const std::string name = strsignal(signal);
        const pid_t batch =
            Start({"batch", "jan13", "-i", folder / "list.txt", "-o", out}, folder / "run");
        // Ended once it renames files into place: the folder changes then.
        const auto changed = FolderChange(out);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (FolderChange(out) == changed && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        kill(batch, signal);
        const int status = WaitFor(batch);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << name << " " << status;
        if (signal != SIGKILL) {
            EXPECT_TRUE(TemporaryNames(out).empty()) << name << " (batch)";
        }
        // A draw keeps the signals' default actions in its one thread; with --sync it
        // writes on a second thread, and takes them in a thread of their own first.
        for (int round = 0; round < 20; ++round) {
            std::vector<std::string> args{"draw", "jan13", "490000000000", "-o",
                                          out + "/4900000000009.svg"};
            const bool sync = round % 2 == 1;
            if (sync)
                args.push_back("--sync");
            const pid_t draw = Start(args, folder / "draw");
            std::this_thread::sleep_for(std::chrono::milliseconds(round / 2 * 7));
            kill(draw, signal);
            WaitFor(draw);
            if (signal != SIGKILL) {
                EXPECT_TRUE(TemporaryNames(out).empty())
                    << name << " (draw" << (sync ? " --sync" : "") << ", round " << round << ")";
            }
            EXPECT_EQ(ReadFile(out + "/4900000000009.svg"), whole) << name;
        }
        const std::string one = "490000000001\n";
        ASSERT_EQ(RunCli({"batch", "jan13", "-o", out}, {}, &one).status, 0);
        EXPECT_TRUE(TemporaryNames(out).empty()) << name << ": the next run left them";
        EXPECT_EQ(FileNames(out).size(), std::size_t(kLines)) << name;
    }
}

}  // namespace
}  // namespace zelba::testing
