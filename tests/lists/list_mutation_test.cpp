/*
 * Feeds ProductList random and damaged files and checks that each is either read within the limits
 * a row has or refused with a message. The input is made in three ways: bytes drawn from a small
 * alphabet, a real workbook with bytes overwritten, and worksheets strung together from XML
 * pieces. Each round writes one file and hands its path to ExpectReadOrRefused, which reads the
 * list to its end. The generators start from constant seeds, so a failing round fails again on the
 * next run.
 */
#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "base/platform_error.h"
#include "list_entries.h"
#include "lists/list_record.h"
#include "lists/product_list.h"
#include "support/temporary_folder.h"
#include "workbook_files.h"

namespace zelba {
namespace {

// Reads a list whatever it holds: it is refused with one message, or every entry holds
// what a row may hold, the lines in the file's order (a damaged worksheet may number its
// rows in any order).
void ExpectReadOrRefused(const std::string& path, bool linesInOrder) {
    // Opening and reading share one try block, since a refusal may come from the constructor or
    // from Next after some entries were read. Only PlatformError counts as a refusal: another
    // exception leaves the function and fails the test.
    try {
        ProductList list(path, testing::InLanguage(Language::English));
        ProductList::Entry entry;
        std::size_t lastLine = 0;
        while (list.Next(entry)) {
            if (const auto* row = std::get_if<ProductRow>(&entry)) {
                EXPECT_FALSE(row->code.empty());
                EXPECT_LE(row->texts.size(), kMostTextColumns);
                for (const std::string& text : row->texts)
                    EXPECT_LE(text.size(), kLongestCell);
                EXPECT_GE(row->copies, 1);
                EXPECT_LE(row->copies, kMostCopies);
                // In order means strictly greater, so two entries on one line fail. Out of order,
                // the bound is 0 and the line need only be 1 or more.
                EXPECT_GT(row->line, linesInOrder ? lastLine : 0);
                lastLine = row->line;
            } else {
                const auto& error = std::get<ProductRowError>(entry);
                EXPECT_FALSE(error.message.empty());
                EXPECT_GT(error.line, linesInOrder ? lastLine : 0);
                lastLine = error.line;
            }
        }
    } catch (const PlatformError& e) {
        EXPECT_NE(std::string(e.what()), "");
    }
}

TEST(ListMutation, ReadsOrRefusesGeneratedCsvFiles) {
    const TemporaryFolder folder;
    // The bytes that steer the reader: quotes, delimiters, line ends, NUL, CP932 lead
    // bytes and UTF-8's, digits and letters.
    const std::string alphabet =
        std::string("\",\t\r\n\0", 6) + "\x81\x82\xE3\x80\xFF" + "0123456789  ab";
    std::mt19937 random(20270104);
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        // Lengths run from 0 to 399, so an empty file can come up too.
        const std::size_t length = random() % 400;
        // The alphabet was built with an explicit length of 6 for its first part, which keeps the
        // NUL in it; size() counts that byte, so it is drawn like the others.
        for (std::size_t at = 0; at < length; ++at)
            bytes.push_back(alphabet[random() % alphabet.size()]);
        const std::string path = folder / (round % 2 == 0 ? "list.csv" : "list.tsv");
        testing::WriteFile(path, bytes);
        SCOPED_TRACE(round);
        ExpectReadOrRefused(path, true);
    }
}

TEST(ListMutation, ReadsOrRefusesDamagedWorkbooks) {
    const TemporaryFolder folder;
    std::ifstream in(std::string(ZELBA_LIST_DATA) + "/products_libreoffice.xlsx", std::ios::binary);
    const std::string workbook{std::istreambuf_iterator<char>(in), {}};
    // The loop below takes remainders by the workbook's size, which must not be 0; a file that
    // cannot be opened reads as empty.
    ASSERT_FALSE(workbook.empty());
    std::mt19937 random(4901234);
    for (int round = 0; round < 200; ++round) {
        std::string bytes = workbook;
        // One to eight bytes are overwritten. A position may be drawn twice and a new byte may
        // equal the old one, so a round may change less than that.
        for (int flips = 1 + int(random() % 8); flips > 0; --flips)
            bytes[random() % bytes.size()] = char(random());
        // Every tenth round also cuts the file, to between 0 bytes and one less than it had.
        if (round % 10 == 0)
            bytes.resize(random() % bytes.size());
        const std::string path = folder / "list.xlsx";
        testing::WriteFile(path, bytes);
        SCOPED_TRACE(round);
        ExpectReadOrRefused(path, false);
    }
}

TEST(ListMutation, ReadsOrRefusesGeneratedSheets) {
    const TemporaryFolder folder;
    // Whole rows and cells as well as loose tags, so that many sheets parse.
    const char* pieces[] = {"<row><c><v>4912345</v></c></row>",
                            "<row r=\"2\"><c r=\"C2\" t=\"s\"><v>0</v></c><c><v>1</v></c></row>",
                            "<row r=\"1048577\"><c><v>1</v></c></row>",
                            "<row>",
                            "</row>",
                            "<row r=\"3\">",
                            "<row r=\"99999999999999999999\">",
                            "<c>",
                            "</c>",
                            "<c r=\"B2\">",
                            "<c r=\"ZZZZ9\">",
                            "<c t=\"s\">",
                            "<c t=\"inlineStr\">",
                            "<v>",
                            "</v>",
                            "<is><t>",
                            "</t></is>",
                            "4901234567894",
                            "4.9E+12",
                            "7",
                            "-1",
                            "&amp;",
                            "<rPh>",
                            "</rPh>"};
    std::mt19937 random(49123456);
    for (int round = 0; round < 300; ++round) {
        std::string sheet;
        // Takes 0 to 29 pieces; with none the sheet has no rows.
        for (int piece = int(random() % 30); piece > 0; --piece)
            sheet += pieces[random() % std::size(pieces)];
        const std::string path = folder / "list.xlsx";
        std::remove(path.c_str());
        // The one shared string answers index 0, so a shared cell holding 1 or 7 points past the
        // table.
        testing::WriteZip(path, testing::WorkbookEntries(sheet, "<si><t>a</t></si>"));
        // Traces the sheet itself and not the round, so a failure shows the XML that caused it.
        SCOPED_TRACE(sheet);
        ExpectReadOrRefused(path, false);
    }
}

}  // namespace
}  // namespace zelba
