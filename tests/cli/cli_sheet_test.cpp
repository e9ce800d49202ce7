// zelba-cli sheet as a shop runs it: a list in, a PDF of label sheets out, every label read
// back, and batch's exit statuses.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <string>
#include <vector>

#include "cli/batch_support.h"
#include "cli/run_cli.h"
#include "support/file_bytes.h"
#include "support/temporary_folder.h"

namespace zelba::testing {
namespace {

// Both 28315 and ELM022 labels hold a JAN-13 at this size. Tests that set the size with --gs1 or
// --module build their own argument lists without it, since --gs1 beside --rate ends with status
// 2.
const std::vector<std::string> kSmallJan = {"--rate", "50", "--set", "Bh=40"};

// The caller writes list.csv first. The order matters in two ways: the output path stays at index
// 6, which one test replaces, and `more` comes last, so that an added --rate 5 follows the --rate
// 50 of kSmallJan and is the value the program complains of.
std::vector<std::string> SheetArgs(const TemporaryFolder& folder,
                                   std::vector<std::string> more = {}) {
    std::vector<std::string> args = {
        "sheet", "--template",         "hisago:elm022", "-i", folder / "list.csv",
        "-o",    folder / "labels.pdf"};
    args.insert(args.end(), kSmallJan.begin(), kSmallJan.end());
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The first label of the page at 600 dpi, as ZXing reads it.
std::string FirstLabelReads(const TemporaryFolder& folder) {
    // The stem has no extension, because pdftoppm appends .png itself under -singlefile.
    const std::string stem = folder / "label";
    // Label 1 of ELM022 stands at (8.4, 8.8) mm, 48.3 × 25.4 mm: in pixels at 600 dpi.
    Output("pdftoppm -r 600 -gray -png -singlefile -x 198 -y 208 -W 1141 -H 600 " +
           ShellQuote(folder / "labels.pdf") + ' ' + ShellQuote(stem));
    return ZXingRead(stem + ".png");
}

// Label N's place on the page at 600 dpi cut out and read by ZXing, for a sheet of one
// layout: its corner (x0, y0), its step (dx, dy) and its count across, in millimetres.
struct SheetGeometry {
    // The layouts below fill these by position, so a new or moved field means changing both. The
    // steps run from one label's edge to the same edge of the next; they equal width and height
    // there because the labels touch.
    double left, top, stepAcross, stepDown, width, height;
    int across;
};

// Cutting out a single label keeps a neighbour's symbol from being read in its place, so a label
// printed in the wrong position fails the test.
std::string LabelReads(const TemporaryFolder& folder, const SheetGeometry& sheet, int number) {
    // Labels count from 1 along each row, then down. With 4 across, label 5 gives column 0 and row
    // 1. This holds for sheets filled across, not for --order down.
    const int column = (number - 1) % sheet.across, row = (number - 1) / sheet.across;
    // Rounds to the nearest pixel, for lengths that are not negative: 8.4 mm is 198.4 pixels and
    // becomes 198, 8.8 mm is 207.9 and becomes 208, the same corner FirstLabelReads has written
    // out.
    const auto pixels = [](double mm) { return static_cast<int>(mm * 600 / 25.4 + 0.5); };
    const std::string stem = folder / ("label" + std::to_string(number));
    Output("pdftoppm -r 600 -gray -png -singlefile -x " +
           std::to_string(pixels(sheet.left + column * sheet.stepAcross)) + " -y " +
           std::to_string(pixels(sheet.top + row * sheet.stepDown)) + " -W " +
           std::to_string(pixels(sheet.width)) + " -H " + std::to_string(pixels(sheet.height)) +
           ' ' + ShellQuote(folder / "labels.pdf") + ' ' + ShellQuote(stem));
    return ZXingRead(stem + ".png");
}

// Hisago ELM022 as glabels-data gives it, and our own A-ONE 28315 as its maker does.
constexpr SheetGeometry kHisagoElm022{8.4, 8.8, 48.3, 25.4, 48.3, 25.4, 4};
constexpr SheetGeometry kAOne28315{6, 12.9, 66, 33.9, 66, 33.9, 3};

TEST(CliSheet, ListsFromExcelAndShiftJisOnTheSheetsShopsBuy) {
    // The list as Japanese Excel saves a CSV (CP932), told by its bytes or named, on our
    // own A-ONE sheet; and the same products' workbook on glabels' Hisago sheet, mapped by
    // the header's names with a copies column.
    TemporaryFolder folder;
    WriteText(folder / "utf8.csv",
              "JAN,商品名,価格\n4901234567894,緑茶　５００ｍｌ,128\n"
              "49123456,麦茶,98\n");
    Output("iconv -f UTF-8 -t CP932 " + ShellQuote(folder / "utf8.csv") + " > " +
           ShellQuote(folder / "list.csv"));
    // Had the conversion left the bytes alone, the run without --encoding would only be reading
    // UTF-8 and would prove nothing about telling CP932.
    ASSERT_NE(ReadFile(folder / "list.csv"), ReadFile(folder / "utf8.csv"));
    std::string told;
    // The first pass leaves the encoding to be told from the bytes and keeps its PDF in `told`;
    // the second names cp932 and must give the same PDF byte for byte. The comparison therefore
    // also needs output that does not vary from run to run, such as by the time of day.
    for (const std::vector<std::string>& encoding :
         {std::vector<std::string>{}, std::vector<std::string>{"--encoding", "cp932"}}) {
        std::vector<std::string> args = {
            "sheet", "--template",          "a-one:28315", "-i", folder / "list.csv",
            "-o",    folder / "labels.pdf", "--line",      "8"};
        args.insert(args.end(), kSmallJan.begin(), kSmallJan.end());
        args.insert(args.end(), encoding.begin(), encoding.end());
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // The header takes up no label: label 1 is the list's second line.
        EXPECT_EQ(LabelReads(folder, kAOne28315, 1), "4901234567894");
        EXPECT_EQ(LabelReads(folder, kAOne28315, 2), "49123456");
        if (told.empty())
            told = ReadFile(folder / "labels.pdf");
        else
            EXPECT_EQ(ReadFile(folder / "labels.pdf"), told);
    }

    std::vector<std::string> args = {"sheet",
                                     "--template",
                                     "HISAGO:ELM022",
                                     "-i",
                                     std::string(ZELBA_LIST_DATA) + "/products_libreoffice.xlsx",
                                     "-o",
                                     folder / "labels.pdf",
                                     "--columns",
                                     "code=JAN,text=商品名,copies=枚数"};
    args.insert(args.end(), kSmallJan.begin(), kSmallJan.end());
    const Result r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // Three rows make four labels because the first row asks for two copies, which stand side by
    // side as labels 1 and 2 in the list of expected codes.
    EXPECT_EQ(r.out, "4 labels of 3 rows on 1 sheet written to " + folder / "labels.pdf" + "\n");
    const char* expected[] = {"4901234567894", "4901234567894", "49123456", "4912345678904"};
    for (int label = 1; label <= 4; ++label)
        EXPECT_EQ(LabelReads(folder, kHisagoElm022, label), expected[label - 1]) << label;
}

// The width from the first dark pixel to the last along the middle row of label 1 of an
// A-ONE 28315 sheet, at 600 dpi, in millimetres.
double BarsWidthOfFirstLabel(const TemporaryFolder& folder) {
    const std::string stem = folder / "bars";
    // The crop is label 1 of kAOne28315 in pixels: 6 mm is 142, 12.9 mm is 305, 66 mm is 1559 and
    // 33.9 mm is 801. Without -png, pdftoppm writes a .pgm, whose gray bytes can be read without
    // an image library.
    Output("pdftoppm -r 600 -gray -singlefile -x 142 -y 305 -W 1559 -H 801 " +
           ShellQuote(folder / "labels.pdf") + ' ' + ShellQuote(stem));
    const std::string pgm = ReadFile(stem + ".pgm");
    // P5 WIDTH HEIGHT 255, then the bytes.
    std::size_t at = 0;
    int fields[3] = {};
    for (int& field : fields) {
        // Looks for white space before looking for a digit, or the 5 of "P5" would be taken as the
        // width. Each round ends on the separator after its number, where the next one starts. A
        // header with comment lines would break this.
        at = pgm.find_first_of("0123456789", pgm.find_first_of(" \n", at));
        field = std::stoi(pgm.substr(at));
        at = pgm.find_first_not_of("0123456789", at);
    }
    const int width = fields[0], height = fields[1];
    // Exactly one white-space byte stands between 255 and the pixels. Searching for the next byte
    // that is not white space would go wrong where a pixel happens to have such a value.
    const std::size_t data = at + 1;
    int first = -1, last = -1;
    // The bars' middle: the label's top third holds no text, as the symbol stands above.
    const int row = height * 2 / 5;
    for (int x = 0; x < width; ++x) {
        // One byte per pixel, rows without padding. The cast is needed where char is signed:
        // white, 255, would otherwise be -1 and count as dark.
        if (static_cast<unsigned char>(pgm[data + std::size_t(row) * width + x]) < 128) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    // Both end pixels belong to the bars, hence the + 1: 741 pixels give 31.37 mm. A label without
    // a dark pixel gives 0, which fails the caller's comparison instead of passing as a width.
    return first < 0 ? 0 : (last - first + 1) * 25.4 / 600;
}

TEST(CliSheet, AGs1SizeIsTheSymbolsSizeOnTheLabel) {
    // At --gs1 100 a JAN-13's 95 modules from its first bar's edge to its last bar's are
    // 31.35 mm; at 80 %, 25.08 mm; and a size the label cannot hold is named back as a GS1
    // size the label can.
    TemporaryFolder folder;
    WriteText(folder / "list.csv", "4901234567894\n");
    // The widths are 95 modules times the module: 0.330 mm gives 31.35, 80 % of it, 0.264 mm,
    // gives 25.08, and 0.300 mm gives 28.50.
    const struct {
        std::vector<std::string> size;
        double barsWidth;
    } cases[] = {{{"--gs1", "100", "--preset", "gs1"}, 31.35},
                 {{"--gs1", "80", "--preset", "gs1"}, 25.08},
                 {{"--module", "0.300", "--preset", "gs1"}, 28.50}};
    for (const auto& c : cases) {
        std::vector<std::string> args = {
            "sheet", "--template",         "a-one:28315", "-i", folder / "list.csv",
            "-o",    folder / "labels.pdf"};
        args.insert(args.end(), c.size.begin(), c.size.end());
        const Result r = RunCli(args);
        // Ends the test on failure, because the cases share one folder and the measurement below
        // would otherwise take the previous case's PDF.
        ASSERT_EQ(r.status, 0) << r.err;
        // 0.1 mm is a little over two pixels at 600 dpi, room for the rounding of both edges, and
        // far less than the 2.85 mm or more between the cases.
        EXPECT_NEAR(BarsWidthOfFirstLabel(folder), c.barsWidth, 0.1) << c.size[1];
        EXPECT_EQ(LabelReads(folder, kAOne28315, 1), "4901234567894");
    }
    const Result tooLarge =
        RunCli({"sheet", "--template", "hisago:elm022", "-i", folder / "list.csv", "-o",
                folder / "labels.pdf", "--gs1", "100"});
    // A size too large for the label refuses the row, status 1; two options that contradict each
    // other, below, are a fault of the command line, status 2.
    EXPECT_EQ(tooLarge.status, 1);
    EXPECT_NE(tooLarge.err.find("the symbol at --gs1 100.0 ("), std::string::npos) << tooLarge.err;
    EXPECT_NE(tooLarge.err.find("at any size GS1 allows (80.0-200.0 %)"), std::string::npos)
        << tooLarge.err;
    const Result both = RunCli({"sheet", "--template", "hisago:elm022", "-i", folder / "list.csv",
                                "-o", folder / "labels.pdf", "--gs1", "100", "--rate", "50"});
    EXPECT_EQ(both.status, 2);
}

TEST(CliSheet, PrintsEveryRowAndSaysSo) {
    TemporaryFolder folder;
    // Lines end in CRLF, and the second product's name holds a comma inside quotes: split there,
    // its price would land in another column.
    WriteText(folder / "list.csv",
              "商品コード,商品名,価格\r\n4901234567894,緑茶 500ml,128\r\n4900000000054,\"ほうじ茶, "
              "2L\",298\r\n");
    const Result r =
        RunCli(SheetArgs(folder, {"--line", "7,centre,above", "--line", "7,right", "--price-line",
                                  "2", "--price", "en", "--report", folder / "labels.csv"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "2 labels of 2 rows on 1 sheet written to " + folder / "labels.pdf" + "\n");
    EXPECT_EQ(FirstLabelReads(folder), "4901234567894");
    EXPECT_EQ(ReadFile(folder / "labels.csv"),
              "sheet,row,column,label,line,code,read_back,grade,letter,message\n"
              "1,1,1,1,2,4901234567894,4901234567894,4.0,A,\n"
              "1,1,2,2,3,4900000000054,4900000000054,4.0,A,\n");
}

TEST(CliSheet, ARefusedRowIsStatusOneAndTheOthersPrint) {
    TemporaryFolder folder;
    WriteText(folder / "list.csv", "4901234567894,緑茶\n4901234567890,麦茶\n14901234567891,箱\n");
    // The ITF-14's inner margin (an ITF field alone) makes it wider than the label.
    const Result r = RunCli(SheetArgs(folder, {"--set", "Mg=30"}));
    EXPECT_EQ(r.status, 1);
    const std::string list = folder / "list.csv";
    // Each refusal starts with the list's path and line. The largest rate follows from the width:
    // 51.9 mm at 50 is about 45.7 mm at 44, within 46.3, but about 46.7 mm at 45.
    EXPECT_EQ(r.err, list + ":2: the check digit of 490123456789 is 4, not 0\n" + list +
                         ":3: the symbol at --rate 50 (51.9 × 16.7 mm) does not fit the "
                         "label's room of 46.3 × 20.4 mm; the largest that fits is --rate 44\n");
    // The row count before the semicolon takes in printed rows alone; the refused ones are counted
    // after it.
    EXPECT_EQ(r.out, "1 label of 1 row on 1 sheet written to " + folder / "labels.pdf" +
                         "; 2 rows refused\n");
    EXPECT_EQ(FirstLabelReads(folder), "4901234567894");
}

TEST(CliSheet, NothingPrintableLeavesTheOldFileAsItWas) {
    TemporaryFolder folder;
    WriteText(folder / "list.csv", "123,bad\n");
    WriteText(folder / "labels.pdf", "old");
    const Result r = RunCli(SheetArgs(folder));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(ReadFile(folder / "labels.pdf"), "old");
}

TEST(CliSheet, AFileThatCannotBeWrittenIsOneLineAndStatusOne) {
    TemporaryFolder folder;
    WriteText(folder / "list.csv", "4901234567894\n");
    std::vector<std::string> args = SheetArgs(folder);
    // Index 6 is the value of -o in SheetArgs. The folder `missing` is never made, so the
    // arguments are good and the failure comes from writing: status 1, not 2.
    args[6] = folder / "missing/labels.pdf";
    const Result r = RunCli(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zelba-cli: cannot write '" + folder / "missing/labels.pdf" +
                         "': No such file or directory\n");
}

TEST(CliSheet, BadArgumentsAreStatusTwoAndWriteNothing) {
    // An empty message means that the wording is left open; status 2, a single line of error and
    // no PDF are still required.
    const struct {
        std::vector<std::string> more;
        std::string message;
    } cases[] = {
        {{"--start", "45"}, "--start 45 is beyond the sheet's 44 labels"},
        {{"--start", "0"}, "--start takes a whole number 1-1000, got '0'"},
        {{"--offset", "1.5"}, "--offset takes X,Y in millimetres, each within ±20, got '1.5'"},
        {{"--offset", "1,30"}, "--offset takes X,Y in millimetres, each within ±20, got '1,30'"},
        {{"--order", "sideways"}, "--order takes across or down, got 'sideways'"},
        {{"--line", "100"},
         "--line takes PT[,left|centre|right][,above|below] with PT 2-72, "
         "got '100'"},
        {{"--price-line", "2", "--line", "7"},
         "--price-line takes the number of a --line, got '2'"},
        {{"--rate", "5"}, "value of CopyRate must be 10-500, got 5"},
        {{"--frobnicate"}, "unknown option '--frobnicate' (try --help)"},
        {{"--kind", "qr"}, ""},
        {{"--bwr", "200"}, ""},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so that a PDF found there can only come from this run.
        TemporaryFolder folder;
        WriteText(folder / "list.csv", "4901234567894\n");
        const Result r = RunCli(SheetArgs(folder, c.more));
        EXPECT_EQ(r.status, 2) << c.more[0];
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(CountOf(r.err, "\n"), 1u) << r.err;
        if (!c.message.empty()) {
            EXPECT_EQ(r.err, "zelba-cli: " + c.message + "\n");
        }
        EXPECT_FALSE(Exists(folder / "labels.pdf")) << c.more[0];
    }
    // No l.csv is written for these, so each message must come from checking the arguments, ahead
    // of any complaint about the list.
    TemporaryFolder folder;
    for (const auto& [args, message] :
         {std::pair{std::vector<std::string>{"sheet", "-i", "l.csv", "-o", "a.pdf"},
                    "sheet needs --template ID (sheet --templates lists them)"},
          std::pair{
              std::vector<std::string>{"sheet", "--template", "x", "-i", "l.csv", "-o", "a.pdf"},
              "no template 'x' (sheet --templates lists them)"},
          std::pair{std::vector<std::string>{"sheet", "--template", "elm022", "-i", "l.csv", "-o",
                                             "a.png"},
                    "sheet writes a PDF: -o takes a name ending in .pdf"}}) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, std::string("zelba-cli: ") + message + "\n");
    }
}

// A run ended by a signal while it lays its sheets out writes nothing at all: no PDF, no
// report, no temporary file beside them.
TEST(CliSheet, ASignalMidRunLeavesNoFile) {
    TemporaryFolder folder;
    std::string list;
    // Enough rows to keep the program busy well past the pause before the signal; a run that
    // finishes sooner fails the check of its status below.
    for (int i = 0; i < 200000; ++i)
        list += "490123456789\n";
    WriteText(folder / "list.csv", list);
    const pid_t pid = Start(SheetArgs(folder, {"--report", folder / "labels.csv"}), folder / "run");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // kill succeeds even on a child that has already ended, as long as it has not been waited for,
    // so this line does not show that the run was still going. The WIFSIGNALED check does.
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // With WNOHANG, waitpid returns 0 while the child runs, which lets the loop keep its own
    // deadline. Past five seconds the child is killed and waited for, so that a hanging run
    // neither blocks the tests nor outlives them.
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "sheet did not end on SIGTERM";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives names in no set order. The two run files are the program's
    // redirected output, made by Start from the stem `run`.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"list.csv", "run.err", "run.out"}));
}

TEST(CliSheet, TemplatesAreListedWithTheirSizeAndCount) {
    // glabels' Hisago sheets and our own A-ONE sheets, found by maker in any case, by
    // maker and part, and by label size.
    const Result all = RunCli({"sheet", "--templates"});
    EXPECT_EQ(all.status, 0);
    // The runs of spaces are part of the check: they pin the columns of the listing.
    for (const char* line : {"Hisago:ELM022            48.3×25.4 mm       44 labels  A4",
                             "A-ONE:28315              66×33.9 mm         24 labels  A4"})
        EXPECT_NE(all.out.find(line), std::string::npos) << line;
    const Result hisago = RunCli({"sheet", "--templates", "HISAGO"});
    // The space after the part number ends it, so a longer number beginning with ELM022 would not
    // match.
    EXPECT_NE(hisago.out.find("Hisago:ELM022 "), std::string::npos);
    EXPECT_EQ(hisago.out.find("A-ONE:"), std::string::npos);
    const Result one = RunCli({"sheet", "--templates", "hisago:elm022"});
    EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 1) << one.out;
    // The size is typed with a plain x, though the listing prints ×.
    EXPECT_NE(RunCli({"sheet", "--templates", "48.3x25.4"}).out.find("Hisago:ELM022 "),
              std::string::npos);
    EXPECT_EQ(RunCli({"sheet", "--templates", "no-such-maker"}).out,
              "No template matches 'no-such-maker'.\n");
    EXPECT_NE(RunCli({"sheet", "--templates"}, {"LANG=ja_JP.UTF-8"}).out.find("44 面"),
              std::string::npos);
    // glabels' own faults are not said on every run.
    EXPECT_EQ(all.err, "");
}

TEST(CliSheet, MessagesAreJapaneseUnderAJapaneseLocale) {
    TemporaryFolder folder;
    WriteText(folder / "list.csv",
              "4901234567894,とても長い商品名が入っているラベルのテストです、まだまだ続きます\n");
    const Result r = RunCli(SheetArgs(folder), {"LANG=ja_JP.UTF-8"});
    // A text cut to fit is a warning: it goes to the error output with its line, but the label
    // prints and the status stays 0.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find(":1: 1 行目の文字を 5 pt で切り詰めました: '"), std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("1 行のラベル 1 枚を 1 シートで"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace zelba::testing
