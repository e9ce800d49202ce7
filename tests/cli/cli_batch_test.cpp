// zelba-cli batch: one picture per line of a list, as a real process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch_support.h"
#include "cli/run_cli.h"

namespace zelba::testing {
namespace {

// One line of a list and the picture it must give, as draw makes it.
struct Expected {
    std::string file;
    std::string kind;
    std::string digits;
};

struct InputCase {
    const char* label;
    std::vector<std::string> args;  // after "batch", before -i and -o
    std::string list;
    std::vector<Expected> files;
    bool fromStandardInput = false;
};

// A list of that many JAN-13 data digits, one a line, all different.
void WriteJanList(const std::string& path, int codes) {
    std::string list;
    for (int i = 0; i < codes; ++i)
        list += std::to_string(490000000000LL + i) + "\n";
    WriteFile(path, list);
}

// The workers of a batch that wait for a turn at the folder sleep: under strace a
// spinning wait shows as sched_yield calls, some ten a file when the turns span.
TEST(CliBatch, WorkersWaitForTheirTurnsAsleep) {
    const TemporaryFolder folder;
    constexpr int kFiles = 2000;
    WriteJanList(folder / "list.txt", kFiles);
    const std::optional<long> yields = SystemCallsOf(
        "sched_yield",
        {"batch", "jan13", "-i", folder / "list.txt", "-o", folder / "out", "--jobs", "8"});
    if (!yields)
        GTEST_SKIP() << "strace is not installed";
    ASSERT_GE(*yields, 0) << "the batch failed";
    EXPECT_EQ(FileNames(folder / "out").size(), std::size_t(kFiles));
    EXPECT_LT(*yields, kFiles);
}

// Where the pictures take less time than their files, a batch works with the three
// workers the folder's locks let through at once, however many cores there are: more of
// them only wait for one another in the kernel. Each thread is one clone: the signal
// thread, the list's reader and the workers.
TEST(CliBatch, StartsNoMoreWorkersThanTheFilesCanUse) {
    const TemporaryFolder folder;
    constexpr int kFiles = 2000;
    WriteJanList(folder / "list.txt", kFiles);
    const std::optional<long> threads = SystemCallsOf(
        "clone,clone3", {"batch", "jan13", "-i", folder / "list.txt", "-o", folder / "out"});
    if (!threads)
        GTEST_SKIP() << "strace is not installed";
    ASSERT_GE(*threads, 0) << "the batch failed";
    EXPECT_EQ(FileNames(folder / "out").size(), std::size_t(kFiles));
    EXPECT_LE(*threads, 2 + 3);
}

// A fresh batch makes each file without looking its name up first: on tmpfs, which keeps
// nothing of a missing name, that lookup takes the folder's lock, and it doubled the
// batch's time there.
TEST(CliBatch, MakesNewFilesWithoutLookingUpTheirNames) {
    const TemporaryFolder folder;
    constexpr int kFiles = 2000;
    WriteJanList(folder / "list.txt", kFiles);
    const std::optional<long> lookups = SystemCallsOf(
        "%%stat", {"batch", "jan13", "-i", folder / "list.txt", "-o", folder / "out"});
    if (!lookups)
        GTEST_SKIP() << "strace is not installed";
    ASSERT_GE(*lookups, 0) << "the batch failed";
    EXPECT_EQ(FileNames(folder / "out").size(), std::size_t(kFiles));
    // The font cache's checks and the folders' own take some ninety.
    EXPECT_LT(*lookups, kFiles / 4);
}

TEST(CliBatch, ReadsEveryInputFormAndWritesWhatDrawWrites) {
    const InputCase cases[] = {
        {"plain digits of the named kind",
         {"jan13"},
         "491234567890\n490123456789\n",
         {{"4901234567894.svg", "jan13", "490123456789"},
          {"4912345678904.svg", "jan13", "491234567890"}}},
        {"plain digits without a final line end",
         {"jan8"},
         "4912345",
         {{"49123456.svg", "jan8", "4912345"}}},
        {"mixed kinds, some named",
         {},
         "jan13,491234567890,apple\njan8,4912345\nitf14,1491234567890,carton 1\n"
         "itf16,12123456789012\n",
         {{"0121234567890121.svg", "itf16", "12123456789012"},
          {"49123456.svg", "jan8", "4912345"},
          {"apple.svg", "jan13", "491234567890"},
          {"carton 1.svg", "itf14", "1491234567890"}}},
        {"a spreadsheet export: byte-order mark, CRLF, blank lines, comments",
         {"jan13"},
         "\xEF\xBB\xBF# products\r\n491234567890\r\n\r\n   \r\n# itf14,1491234567890\r\n"
         "jan8,4912345,\xE3\x82\xA2\xE3\x83\x83\xE3\x83\x97\xE3\x83\xAB\r\n",
         {{"4912345678904.svg", "jan13", "491234567890"},
          {"\xE3\x82\xA2\xE3\x83\x83\xE3\x83\x97\xE3\x83\xAB.svg", "jan8", "4912345"}}},
        {"quoted fields with commas and quotes inside",
         {},
         "\"jan13\",\"491234567890\",\"a, \"\"quoted\"\" name\"\n\"itf16\",12123456789012,\"\"\n",
         {{"0121234567890121.svg", "itf16", "12123456789012"},
          {"a, \"quoted\" name.svg", "jan13", "491234567890"}}},
        {"standard input", {"jan8"}, "4912345\n", {{"49123456.svg", "jan8", "4912345"}}, true},
    };
    for (const auto& c : cases) {
        const TemporaryFolder folder;
        std::vector<std::string> args = {"batch"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (!c.fromStandardInput) {
            WriteFile(folder / "list.csv", c.list);
            args.insert(args.end(), {"-i", folder / "list.csv"});
        }
        args.insert(args.end(), {"-o", folder / "out"});
        const Result r = RunCli(args, {}, c.fromStandardInput ? &c.list : nullptr);
        EXPECT_EQ(r.status, 0) << c.label << ": " << r.err;
        // The factory ITF breaks the rules of its use (a warning, once per kind); nothing
        // else is said.
        std::string said;
        for (const std::string& line : Lines(r.err)) {
            if (line.find(": use rules: ITF") == std::string::npos)
                said += line + '\n';
        }
        EXPECT_EQ(said, "") << c.label;
        EXPECT_EQ(r.out,
                  "zelba-cli: batch: " + std::to_string(c.files.size()) + " written, 0 refused\n")
            << c.label;
        std::vector<std::string> names;
        for (const auto& e : c.files)
            names.push_back(e.file);
        ASSERT_EQ(FileNames(folder / "out"), names) << c.label;
        for (const auto& e : c.files) {
            EXPECT_EQ(ReadFile(folder / ("out/" + e.file)), DrawnBytes(e.kind, e.digits, "svg"))
                << c.label << ": " << e.file;
        }
    }
}

TEST(CliBatch, TakesFormatAndOptionsAsDrawDoes) {
    const TemporaryFolder folder;
    WriteFile(folder / "list.csv", "jan13,491234567890\nitf14,1491234567890\n");
    // Fr and FrW only the ITF kinds have: without a named kind they reach those alone.
    const Result r = RunCli({"batch", "-i", folder / "list.csv", "-o", folder / "out", "--format",
                             "PNG", "--rate", "150", "--set", "Fr=0", "--set", "Bh=30"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(folder / "out/4912345678904.png"),
              DrawnBytes("jan13", "491234567890", "png", {"--rate", "150", "--set", "Bh=30"}));
    EXPECT_EQ(ReadFile(folder / "out/14912345678901.png"),
              DrawnBytes("itf14", "1491234567890", "png",
                         {"--rate", "150", "--set", "Fr=0", "--set", "Bh=30"}));
    const Result emf = RunCli(
        {"batch", "jan8", "-i", folder / "list.csv", "-o", folder / "emf", "--format", "emf"});
    EXPECT_EQ(FileNames(folder / "emf"),
              (std::vector<std::string>{"14912345678901.emf", "4912345678904.emf"}));
    // A format draw knows, batch knows: the PDF is the page draw writes.
    const Result pdf = RunCli(
        {"batch", "jan13", "-i", folder / "list.csv", "-o", folder / "pdf", "--format", "pdf"});
    EXPECT_EQ(ReadFile(folder / "pdf/4912345678904.pdf"),
              DrawnBytes("jan13", "491234567890", "pdf", {}));
}

// Lines hold codes as product masters do: the symbol's digits, grouped, full-width, the
// kind in capitals.
TEST(CliBatch, ReadsWholeCodesAsProductMastersHoldThem) {
    const TemporaryFolder folder;
    WriteFile(folder / "list.csv",
              "JAN13,4901234567894\n"
              "Itf14,\"1 4901234 56789 1\"\n"
              "jan8,４９０１２３４７\n"
              "jan13,4901234567890\n");
    const Result r = RunCli({"batch", "-i", folder / "list.csv", "-o", folder / "out"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, folder / "list.csv" +
                         ":2: use rules: ITF in Japanese distribution: narrowed in width to 0.625 "
                         "at most (now 0.521); ITF: bar height 15.88 mm below GS1's 31.75 mm\n" +
                         folder / "list.csv" + ":4: the check digit of 490123456789 is 4, not 0\n");
    EXPECT_EQ(
        FileNames(folder / "out"),
        (std::vector<std::string>{"14901234567891.svg", "4901234567894.svg", "49012347.svg"}));
    EXPECT_EQ(ReadFile(folder / "out/4901234567894.svg"),
              DrawnBytes("jan13", "490123456789", "svg"));
}

// The kinds' ranges differ: without a named kind, a setting reaches the kinds whose range
// holds it (an ITF left margin of 5; a JAN one starts at 11 or 7), and one no kind holds
// is refused.
TEST(CliBatch, ASettingReachesTheKindsWhoseRangeHoldsIt) {
    const TemporaryFolder folder;
    WriteFile(folder / "list.csv", "jan13,491234567890\nitf14,1491234567890\n");
    const Result r = RunCli({"batch", "-i", folder / "list.csv", "-o", folder / "out", "--set",
                             "LMg=5", "--set", "Fr=0"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(folder / "out/4912345678904.svg"),
              DrawnBytes("jan13", "491234567890", "svg"));
    EXPECT_EQ(ReadFile(folder / "out/14912345678901.svg"),
              DrawnBytes("itf14", "1491234567890", "svg", {"--set", "LMg=5", "--set", "Fr=0"}));
    const Result none =
        RunCli({"batch", "-i", folder / "list.csv", "-o", folder / "none", "--set", "LMg=40"});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "zelba-cli: value of LMg must be 11-30, got 40\n");
}

// Every line of a kind has the same options, so the first picture of each kind tells
// whether they scan: one warning per kind, on its first line, status unchanged.
TEST(CliBatch, WarnsOncePerKindWhenItsRasterDoesNotReadBack) {
    const TemporaryFolder folder;
    WriteFile(folder / "list.csv", "jan13,491234567890\njan13,490123456789\nitf14,1491234567890\n");
    const Result r = RunCli({"batch", "-i", folder / "list.csv", "-o", folder / "out", "--format",
                             "svg", "--rate", "20"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 4u) << r.err;
    EXPECT_EQ(lines[0].rfind(folder / "list.csv" + ":1: scan warning", 0), 0u) << r.err;
    EXPECT_EQ(lines[1].rfind(folder / "list.csv" + ":1: use rules: JAN", 0), 0u) << r.err;
    EXPECT_EQ(lines[2].rfind(folder / "list.csv" + ":3: scan warning", 0), 0u) << r.err;
    EXPECT_EQ(lines[3].rfind(folder / "list.csv" + ":3: use rules: ITF", 0), 0u) << r.err;
    EXPECT_EQ(FileNames(folder / "out").size(), 3u);
}

TEST(CliBatch, ReportsBadLinesInOrderAndWritesTheOthers) {
    const TemporaryFolder folder;
    WriteFile(folder / "list.csv",
              "jan13,491234567890,first\n"           // 1
              "ean13,491234567890\n"                 // 2
              "jan13,49123456789\n"                  // 3
              "jan13,49123456789x\n"                 // 4
              "jan8,4912345,first\n"                 // 5: name of line 1
              "jan13,490123456789\n"                 // 6
              "itf14,0490123456789,4901234567894\n"  // 7: line 6's symbol digits
              "490123456789\n"                       // 8: digits alone, no kind named
              "jan8,4912345,a/b\n"                   // 9
              "jan8,4912345,..\n"                    // 10
              "jan8,\"4912345\n"                     // 11
              "jan8,\"4912345\"x\n"                  // 12
              "jan8,4912345,n,extra\n"               // 13
              "jan8,4912345,last\n");                // 14
    const std::string list = folder / "list.csv";
    const Result r = RunCli({"batch", "-i", list, "-o", folder / "out"});
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> expected = {
        list + ":2: unknown kind 'ean13' (use jan13, jan8, itf14 or itf16)",
        list + ":3: jan13 takes 12 digits, or 13 with the check digit; '49123456789' has 11",
        list +
            ":4: '49123456789x' is no jan13 code (only digits, with spaces or hyphens "
            "between them)",
        list + ":5: name 'first' is taken by line 1; not written",
        list + ":7: name '4901234567894' is taken by line 6; not written",
        list +
            ":8: a line of DIGITS alone needs KIND on the command line (or write "
            "KIND,DIGITS[,NAME])",
        list + ":9: name 'a/b' cannot be a file name: it holds '/'",
        list + ":10: name '..' cannot be a file name: it names a folder",
        list + ":11: a quote is not closed",
        list + ":12: text after a closing quote in field 2",
        list + ":13: a line holds DIGITS or KIND,DIGITS[,NAME], got 4 fields",
    };
    EXPECT_EQ(Lines(r.err), expected);
    EXPECT_EQ(r.out, "zelba-cli: batch: 3 written, 11 refused\n");
    EXPECT_EQ(FileNames(folder / "out"),
              (std::vector<std::string>{"4901234567894.svg", "first.svg", "last.svg"}));
    // A repeated name never replaces the earlier line's file.
    EXPECT_EQ(ReadFile(folder / "out/first.svg"), DrawnBytes("jan13", "491234567890", "svg"));
    EXPECT_EQ(ReadFile(folder / "out/4901234567894.svg"),
              DrawnBytes("jan13", "490123456789", "svg"));
}

TEST(CliBatch, RefusesBadArgumentsWithStatusTwoAndWritesNothing) {
    const TemporaryFolder folder;
    WriteFile(folder / "list.csv", "jan13,491234567890\n");
    const std::string list = folder / "list.csv", out = folder / "out";
    const struct {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{"-i", list}, "batch needs -o DIR"},
        {{"-i", list, "-o", out, "--format", "gif"},
         "unknown format 'gif' (use emf, svg, png, pdf)"},
        {{"jan13", "-i", list, "-o", out, "--set", "Fr=1"}, "jan13 has no option 'Fr'"},
        {{"-i", list, "-o", out, "--set", "Colour=1"}, "has no option 'Colour'"},
        {{"-i", list, "-o", out, "--set", "Bh=256"}, "value of Bh must be 10-100"},
        {{"-i", list, "-o", out, "--set", "LMg=31"}, "value of LMg must be 11-30"},
        {{"jan13", "-i", list, "-o", out, "--set", "LMg=0"}, "value of LMg must be 11-30"},
        {{"jan13", "-i", list, "-o", out, "--rate", "0"}, "value of CopyRate must be 10-500"},
        {{"jan13", "jan8", "-i", list, "-o", out}, "at most one KIND"},
        {{"ean13", "-i", list, "-o", out}, "unknown kind 'ean13'"},
        {{"-i", list, "-o", out, "--jobs", "0"}, "--jobs takes a number from 1 to 256"},
        {{"-i", list, "-o", out, "--jobs", "many"}, "--jobs takes a number"},
        {{"-i", folder / "missing.csv", "-o", out},
         "cannot read '" + folder.path() + "/missing.csv'"},
        {{"-i", folder.path(), "-o", out}, "it is a folder"},
        {{"-i", list, "-o", out, "--colour", "red"}, "unknown option '--colour'"},
        {{"-i", list, "-i", list, "-o", out}, "-i given more than once"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"batch"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 2) << c.mentions;
        EXPECT_EQ(r.out, "") << c.mentions;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.mentions << ": " << r.err;
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_EQ(FileNames(out), std::vector<std::string>{}) << c.mentions;
    }
}

TEST(CliBatch, AFolderThatCannotBeMadeStopsTheRunWithStatusOne) {
    const TemporaryFolder folder;
    WriteFile(folder / "list.csv", "jan13,491234567890\n");
    WriteFile(folder / "file", "a file, not a folder");
    for (const std::string& out : {folder / "file", folder / "file/sub"}) {
        const Result r = RunCli({"batch", "-i", folder / "list.csv", "-o", out});
        EXPECT_EQ(r.status, 1) << out;
        EXPECT_NE(r.err.find("cannot write '" + out + "'"), std::string::npos) << r.err;
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    }
    EXPECT_EQ(ReadFile(folder / "file"), "a file, not a folder");
}

// A list of every kind with a few bad and repeated lines, in a fixed random order.
std::string MixedList(int lines) {
    std::mt19937 random(20240611);
    const char* kinds[] = {"jan13", "jan8", "itf14", "itf16"};
    const int typed[] = {12, 7, 13, 14};
    std::string list;
    for (int i = 0; i < lines; ++i) {
        const int k = int(random() % 4);
        std::string digits;
        for (int d = 0; d < typed[k]; ++d)
            digits += char('0' + random() % 10);
        if (i % 37 == 5)
            digits.pop_back();  // a bad line
        list += std::string(kinds[k]) + "," + digits;
        if (i % 29 == 3)
            list += ",same name";  // repeated from its second use on
        list += "\n";
    }
    return list;
}

TEST(CliBatch, GivesTheSameFilesAndMessagesWhateverTheThreadCount) {
    for (const auto& [format, lines] : {std::pair{"svg", 400}, std::pair{"png", 120}}) {
        const TemporaryFolder folder;
        WriteFile(folder / "list.csv", MixedList(lines));
        std::vector<Result> results;
        std::vector<std::map<std::string, std::string>> contents;
        for (const char* jobs : {"1", "2", "5"}) {
            const std::string out = folder / (std::string("out") + jobs);
            results.push_back(RunCli({"batch", "-i", folder / "list.csv", "-o", out, "--format",
                                      format, "--jobs", jobs}));
            contents.push_back(FolderContents(out));
        }
        EXPECT_EQ(results[0].status, 1) << format;
        EXPECT_GT(contents[0].size(), std::size_t(lines) * 9 / 10) << format;
        EXPECT_GT(Lines(results[0].err).size(), 3u) << format;
        for (std::size_t i = 1; i < results.size(); ++i) {
            EXPECT_EQ(results[i].status, results[0].status) << format;
            EXPECT_EQ(results[i].out, results[0].out) << format;
            EXPECT_EQ(results[i].err, results[0].err) << format;
            EXPECT_TRUE(contents[i] == contents[0]) << format << " with " << i;
        }
    }
}

TEST(CliBatch, DecodersReadSampledPictures) {
    const TemporaryFolder folder;
    // A random sample of each kind; ITF at 200 % so that zbar finds its narrow bars.
    std::mt19937 random(7);
    std::string list;
    std::vector<std::string> symbols;
    for (const auto& [kind, typed] : {std::pair{"jan13", 12}, std::pair{"jan8", 7},
                                      std::pair{"itf14", 13}, std::pair{"itf16", 14}}) {
        for (int i = 0; i < 3; ++i) {
            std::string digits;
            for (int d = 0; d < typed; ++d)
                digits += char('0' + random() % 10);
            list += std::string(kind) + "," + digits + "\n";
            symbols.push_back(
                Output(std::string(ZELBA_CLI_PATH) + " check " + kind + " " + digits));
            symbols.back().pop_back();
        }
    }
    WriteFile(folder / "list.csv", list);
    ASSERT_EQ(RunCli({"batch", "-i", folder / "list.csv", "-o", folder / "png", "--format", "png",
                      "--rate", "200"})
                  .status,
              0);
    ASSERT_EQ(RunCli({"batch", "-i", folder / "list.csv", "-o", folder / "svg"}).status, 0);
    for (const auto& symbol : symbols) {
        const std::string png = ShellQuote(folder / ("png/" + symbol + ".png"));
        EXPECT_NE(Output("ZXingReader -noscale -1 " + png + " 2>&1").find('"' + symbol + '"'),
                  std::string::npos)
            << symbol;
        EXPECT_NE(Output("zbarimg -q -Si25.enable " + png + " 2>/dev/null").find(":" + symbol),
                  std::string::npos)
            << symbol;
        // The SVG as another program renders it.
        const std::string svg = ShellQuote(folder / ("svg/" + symbol + ".svg"));
        const std::string rendered = ShellQuote(folder / ("svg-" + symbol + ".png"));
        Output("rsvg-convert -z 2 -b white -o " + rendered + " " + svg);
        EXPECT_NE(Output("ZXingReader -noscale -1 " + rendered + " 2>&1").find('"' + symbol + '"'),
                  std::string::npos)
            << symbol << " (svg)";
    }
}

TEST(CliBatch, AnInterruptedRunLeavesOnlyWholeFiles) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const TemporaryFolder folder;
        std::string list;
        for (int i = 0; i < 200000; ++i) {
            char digits[13];
            std::snprintf(digits, sizeof digits, "49%010d", i);
            list += std::string(digits) + "\n";
        }
        WriteFile(folder / "list.txt", list);
        const std::string out = folder / "out";
        const pid_t pid =
            Start({"batch", "jan13", "-i", folder / "list.txt", "-o", out}, folder / "run");
        ASSERT_GT(pid, 0);
        // Stopped while files are being written.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (FileNames(out).size() < 200 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        kill(pid, signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        const auto files = FileNames(out);
        EXPECT_GE(files.size(), 200u);
        EXPECT_LT(files.size(), 200000u) << "the run was not stopped";
        const std::string ending = "</svg>\n";
        for (const auto& name : files) {
            ASSERT_TRUE(name.ends_with(".svg") && name.size() == 17) << name;
            const std::string bytes = ReadFile(out + "/" + name);
            ASSERT_TRUE(bytes.starts_with("<?xml") && bytes.ends_with(ending)) << name;
        }
        EXPECT_EQ(ReadFile(out + "/4900000000009.svg"), DrawnBytes("jan13", "490000000000", "svg"));
        EXPECT_NE(ReadFile(folder / "run.out").find("stopped by a signal"), std::string::npos);
    }
}

// A list written line by line into a pipe, as a program that makes it would: each line's
// file is there before the next line comes, not at the end of the list.
TEST(CliBatch, DrawsALineFromAPipeBeforeTheNextComes) {
    const TemporaryFolder folder;
    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);  // the program keeps only its standard input
    const std::string out = folder / "out";
    const pid_t pid = Start({"batch", "jan13", "-o", out}, folder / "run", pipeEnds[0]);
    ASSERT_GT(pid, 0);
    close(pipeEnds[0]);
    const auto waitForFiles = [&](std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (FileNames(out).size() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return FileNames(out).size();
    };
    for (const std::string digits : {"491234567890", "490123456789"}) {
        const std::string line = digits + "\n";
        ASSERT_EQ(write(pipeEnds[1], line.data(), line.size()), ssize_t(line.size()));
        const std::size_t expected = digits == "491234567890" ? 1 : 2;
        EXPECT_EQ(waitForFiles(expected), expected) << "the file of " << digits;
    }
    close(pipeEnds[1]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(FileNames(out), (std::vector<std::string>{"4901234567894.svg", "4912345678904.svg"}));
    EXPECT_EQ(ReadFile(folder / "run.out"), "zelba-cli: batch: 2 written, 0 refused\n");
}

}  // namespace
}  // namespace zelba::testing
