#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "support/file_bytes.h"
#include "support/temporary_folder.h"

namespace {

using zelba::testing::Result;
using zelba::testing::RunCli;

struct Case {
    std::vector<std::string> args;
    std::string out;
};

TEST(CliPublications, CheckPrintsEachSymbolOnALineAndTheAddOnAfterASpace) {
    const Case cases[] = {
        {{"check", "jan13", "490123456789", "--addon", "12345"}, "4901234567894 12345\n"},
        {{"check", "jan13", "--addon", "07", "4901234567894"}, "4901234567894 07\n"},
        {{"check", "magazine", "--code", "12345", "--issue", "06", "--year", "6", "--price", "580"},
         "4910123450667 00580\n"},
        {{"check", "MAGAZINE", "--price", "10000", "--year", "6", "--issue", "06", "--code",
          "12345"},
         "4910123450667 00000\n"},
        {{"check", "book", "--isbn", "4-06-123456-0", "--c-code", "0093", "--price", "1500"},
         "9784061234567\n1920093015004\n"},
        {{"check", "book", "--isbn", "978-4-06-123456", "--c-code", "0093", "--price", "open"},
         "9784061234567\n1920093000000\n"},
        {{"check", "book", "--isbn", "9784061234567", "--c-code", "0093", "--price", "99999"},
         "9784061234567\n1920093999991\n"},
    };
    for (const auto& c : cases) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.status, 0) << c.args[1] << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1];
        EXPECT_EQ(r.err, "");
    }
}

TEST(CliPublications, BadValuesAreOneLineAndStatusTwo) {
    struct Refusal {
        std::vector<std::string> args;
        std::string err;
    };
    const Refusal refusals[] = {
        {{"check", "book", "--isbn", "9784061234568", "--c-code", "0093", "--price", "1500"},
         "zelba-cli: the ISBN '9784061234568' has a wrong check digit (it should be 7)\n"},
        {{"check", "book", "--isbn", "9791234567896", "--c-code", "0093", "--price", "1500"},
         "zelba-cli: the ISBN '9791234567896' lies outside every range of the International "
         "ISBN Agency\n"},
        {{"check", "book", "--isbn", "4901234567894", "--c-code", "0093", "--price", "1500"},
         "zelba-cli: the ISBN '4901234567894' begins with neither 978 nor 979\n"},
        {{"check", "book", "--isbn", "4061234560", "--c-code", "0093", "--price", "10000000"},
         "zelba-cli: the price '10000000' yen is out of range (0 to 9999999)\n"},
        {{"check", "book", "--isbn", "4061234560", "--c-code", "0093", "--price", "1,500"},
         "zelba-cli: the price must be digits, got '1,500'\n"},
        {{"check", "book", "--isbn", "4061234560", "--c-code", "93", "--price", "1500"},
         "zelba-cli: the C code takes 4 digits, got '93'\n"},
        {{"check", "book", "--isbn", "4061234560", "--price", "1500"},
         "zelba-cli: book needs --c-code\n"},
        {{"check", "magazine", "--code", "1234x", "--issue", "06", "--year", "6", "--price", "5"},
         "zelba-cli: the magazine code must be digits, got '1234x'\n"},
        {{"check", "magazine", "--code", "12345", "--code", "12345", "--issue", "06", "--year", "6",
          "--price", "5"},
         "zelba-cli: --code given more than once\n"},
        {{"check", "magazine", "--isbn", "4061234560"},
         "zelba-cli: unexpected '--isbn' (try "
         "--help)\n"},
        {{"check", "jan13", "490123456789", "--addon", "123"},
         "zelba-cli: an add-on has 2 or 5 digits, got '123'\n"},
        {{"check", "jan8", "1234567", "--addon", "12"}, "zelba-cli: only jan13 takes --addon\n"},
    };
    for (const auto& c : refusals) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.status, 2) << c.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(CliPublications, MessagesFollowTheLocale) {
    const Result r =
        RunCli({"check", "book", "--isbn", "9784061234568", "--c-code", "0093", "--price", "1500"},
               {"LANG=ja_JP.UTF-8"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "zelba-cli: ISBN '9784061234568' のチェックデジットが違います（正しくは 7）\n");
}

}  // namespace

namespace {

TEST(CliPublications, DrawRefusesBadInputAndWritesNoFile) {
    const std::string file = ::testing::TempDir() + "publication_refused.svg";
    const std::vector<std::vector<std::string>> refused{
        {"draw", "book", "--isbn", "9784061234568", "--c-code", "0093", "--price", "1500", "-o",
         file},
        {"draw", "magazine", "--code", "12345", "--issue", "06", "--year", "6", "--price", "580",
         "--tier-gap", "3", "-o", file},
        {"draw", "book", "--isbn", "4061234560", "--c-code", "0093", "--price", "1500",
         "--addon-gap", "7", "-o", file},
        {"draw", "jan13", "490123456789", "--addon", "12", "--addon-gap", "13", "-o", file},
        {"draw", "jan13", "490123456789", "--addon", "12", "--addon-gap", "6", "-o", file},
        {"draw", "jan8", "4912345", "--addon", "12", "-o", file},
        {"draw", "book", "--isbn", "4061234560", "--c-code", "0093", "--price", "1500", "--set",
         "Fr=1", "-o", file},
        {"draw", "magazine", "--code", "12345", "--issue", "06", "--year", "6", "--price", "580"},
    };
    for (const auto& args : refused) {
        std::remove(file.c_str());
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 2) << args[1] << " " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(access(file.c_str(), F_OK), 0) << args[1] << " wrote a file";
    }
}

TEST(CliPublications, DrawWritesEveryFormat) {
    for (const char* extension : {"svg", "emf", "png", "pdf"}) {
        const std::string file = ::testing::TempDir() + "publication_book." + extension;
        std::remove(file.c_str());
        const Result r = RunCli({"draw", "book", "--isbn", "4061234560", "--c-code", "0093",
                                 "--price", "1500", "--tier-gap", "10", "-o", file});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "") << extension;  // both tiers read back
        std::FILE* f = std::fopen(file.c_str(), "rb");
        ASSERT_NE(f, nullptr) << extension;
        std::fseek(f, 0, SEEK_END);
        EXPECT_GT(std::ftell(f), 100) << extension;
        std::fclose(f);
    }
}

}  // namespace

namespace {

TEST(CliPublications, BatchMixesBooksAndMagazinesWithTheOtherKinds) {
    std::string dir = ::testing::TempDir() + "publication_batch_XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string list =
        "magazine,12345,06,6,580\n"
        "book,4-06-123456-0,0093,1500,mybook\n"
        "book,9784334023454,0193,open\n"
        "jan13,4901234567894+12\n"
        "jan8,4912345\n"
        "book,9784061234568,0093,1500\n"
        "magazine,12345,06,6\n";
    const Result r = RunCli({"batch", "-o", dir, "--format", "png"}, {}, &list);
    EXPECT_EQ(r.status, 1) << r.err;
    for (const char* name :
         {"4910123450667-00580.png", "mybook.png", "9784334023454-1920193000009.png",
          "4901234567894-12.png", "49123456.png"}) {
        EXPECT_EQ(access((dir + "/" + name).c_str(), F_OK), 0) << name;
    }
    EXPECT_NE(r.err.find(":6: the ISBN '9784061234568' has a wrong check digit (it should be 7)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(":7: a magazine's line is magazine,CODE,ISSUE,YEAR,PRICE[,NAME]"),
              std::string::npos)
        << r.err;
    std::system(("rm -rf '" + dir + "'").c_str());
}

// A batch's --set gives each page the ranges the page has in the window and in draw: a
// right margin of 5 modules goes to the magazine's lines, and to no JAN-13's or book's,
// whose range starts at 7; each picture is the one draw makes.
TEST(CliPublications, BatchSetsEachPageInItsOwnRanges) {
    const zelba::TemporaryFolder root;
    const std::string out = root / "out";
    const std::string list =
        "magazine,12345,06,6,580,m\nbook,4061234560,0093,1500,b\n"
        "jan13,490123456789,j\n";
    const Result r = RunCli({"batch", "-o", out, "--set", "RMg=5"}, {}, &list);
    ASSERT_EQ(r.status, 0) << r.err;
    const struct {
        const char* file;
        std::vector<std::string> draw;
    } cases[] = {
        {"m.svg",
         {"draw", "magazine", "--code", "12345", "--issue", "06", "--year", "6", "--price", "580",
          "--set", "RMg=5"}},
        {"b.svg", {"draw", "book", "--isbn", "4061234560", "--c-code", "0093", "--price", "1500"}},
        {"j.svg", {"draw", "jan13", "490123456789"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.draw;
        const std::string drawn = root / (std::string("drawn-") + c.file);
        args.insert(args.end(), {"-o", drawn});
        ASSERT_EQ(RunCli(args).status, 0) << c.file;
        EXPECT_EQ(zelba::testing::ReadFile(out + "/" + c.file), zelba::testing::ReadFile(drawn))
            << c.file;
    }
    // Named, the kind's range holds for every line: a JAN-13 takes no right margin of 5.
    EXPECT_EQ(RunCli({"batch", "jan13", "-o", out, "--set", "RMg=5"}, {}, &list).status, 2);
}

}  // namespace

namespace {

TEST(CliPublications, APictureThatDoesNotReadBackIsWrittenWithOneWarning) {
    const std::string file = ::testing::TempDir() + "publication_small.png";
    const Result r = RunCli({"draw", "magazine", "--code", "12345", "--issue", "06", "--year", "6",
                             "--price", "580", "--rate", "25", "-o", file});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "zelba-cli: the picture's raster does not read back as 4910123450667 00580 (read: "
              "nothing); try another magnification\n");
    EXPECT_EQ(access(file.c_str(), F_OK), 0);
}

}  // namespace
