#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "list_entries.h"
#include "lists/product_list.h"
#include "support/temporary_folder.h"

namespace zelba {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing::ReadEntries;
using testing::RefusalOf;
using testing::WriteFile;

using Lines = std::vector<std::string>;
using namespace std::string_literals;

// "商品名,価格\n緑茶,１２８円\n" as Japanese Excel saves it: `iconv -t CP932`.
const std::string kCp932Header = "\x8f\xa4\x95\x69\x96\xbc,\x89\xbf\x8a\x69\n";
// The row has no code cell, so the tests put 4901234567894 and a comma before it. Its price is in
// full-width digits, which a text keeps as they are.
const std::string kCp932Row = "\x97\xce\x92\x83,\x82\x50\x82\x51\x82\x57\x89\x7e\n";
// "表①～": a trail byte 0x5C (表), NEC's circled digit and the wave dash CP932 maps to
// U+FF5E, neither of which plain Shift_JIS has.
const std::string kCp932Special = "\x95\x5c\x87\x40\x81\x60";

TEST(CsvList, ReadsEachEncodingFromItsBytesOrAsNamed) {
    const TemporaryFolder folder;
    const struct {
        const char* label;
        // The byte-order mark stands in a literal of its own because a hex escape takes in every
        // hex digit that follows it: joined to the code, the last escape would swallow the code's
        // digits.
        std::string bytes;
        // A named encoding is kept even when the bytes contradict it: the list still opens and
        // only the rows that do not decode are refused. Without a name the bytes decide, and a
        // list that fits neither encoding is refused whole.
        std::optional<ListEncoding> named;
        std::optional<ListEncoding> found;
        Lines entries;
    } cases[] = {
        {"UTF-8",
         "商品名,価格\n4901234567894,緑茶\n",
         {},
         ListEncoding::Utf8,
         {"2: 4901234567894 | 緑茶"}},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF"
         "4901234567894,緑茶\n",
         {},
         ListEncoding::Utf8,
         {"1: 4901234567894 | 緑茶"}},
        {"CP932 from its bytes",
         "JAN," + kCp932Header + "4901234567894," + kCp932Row,
         {},
         ListEncoding::Cp932,
         {"2: 4901234567894 | 緑茶 | １２８円"}},
        {"CP932's own characters",
         "49123456," + kCp932Special + "\n",
         {},
         ListEncoding::Cp932,
         {"1: 49123456 | 表①～"}},
        {"CP932 named",
         "4901234567894," + kCp932Row,
         ListEncoding::Cp932,
         ListEncoding::Cp932,
         {"1: 4901234567894 | 緑茶 | １２８円"}},
        {"CP932 named UTF-8: each row refused",
         "49123456,ok\n4901234567894," + kCp932Row,
         ListEncoding::Utf8,
         ListEncoding::Utf8,
         {"1: 49123456 | ok", "2! is not UTF-8 text"}},
        {"UTF-8 named CP932: each row refused",
         "49123456,ok\n49123456,\xE7\xB7\x91\n",
         ListEncoding::Cp932,
         ListEncoding::Cp932,
         {"1: 49123456 | ok", "2! is not CP932 (Shift_JIS) text"}},
        {"ASCII is UTF-8", "49123456\n", {}, ListEncoding::Utf8, {"1: 49123456"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = folder / "list.csv";
        WriteFile(path, c.bytes);
        EXPECT_THAT(ReadEntries(path, testing::WithEncoding(c.named)), ElementsAreArray(c.entries));
        // A second list is opened because ReadEntries hands back only the entries. The encoding is
        // known once the list is built, before the first call of Next.
        EXPECT_EQ(ProductList(path, testing::WithEncoding(c.named)).encoding(), c.found);
    }
}

TEST(CsvList, RefusesBytesInNeitherEncodingNamingTheFirstBadLine) {
    const TemporaryFolder folder;
    const struct {
        const char* label;
        std::string bytes;
        const char* line;
    } cases[] = {
        // UTF-8 up to the bad byte of line 3: that is the line named.
        {"UTF-8 with a stray byte", "49123456,緑茶\n49123456,紅茶\n49123456,\xFF\n", "(line 3)"},
        // CP932 up to a lead byte with no trail on line 2.
        {"CP932 with a cut character", kCp932Header + "49123456,\x97\n49123456,ok\xFF\n",
         "(line 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = folder / "list.csv";
        WriteFile(path, c.bytes);
        const std::string refusal = RefusalOf(path);
        EXPECT_THAT(refusal, HasSubstr("is neither UTF-8 nor CP932"));
        EXPECT_THAT(refusal, HasSubstr(c.line));
    }
}

TEST(CsvList, SplitsFieldsAsRfc4180QuotesThemWithAnyLineEnds) {
    const TemporaryFolder folder;
    const struct {
        const char* label;
        std::string bytes;
        Lines entries;
    } cases[] = {
        {"LF", "1,a\n2,b\n", {"1: 1 | a", "2: 2 | b"}},
        {"CRLF", "1,a\r\n2,b\r\n", {"1: 1 | a", "2: 2 | b"}},
        {"CR alone", "1,a\r2,b\r", {"1: 1 | a", "2: 2 | b"}},
        {"mixed", "1,a\r\n2,b\n3,c\r4,d", {"1: 1 | a", "2: 2 | b", "3: 3 | c", "4: 4 | d"}},
        {"no line end at the end", "1,a", {"1: 1 | a"}},
        {"blank lines passed over", "1,a\n\n\r\n2,b\n", {"1: 1 | a", "4: 2 | b"}},
        {"rows of empty cells passed over", "1,a\n,,,\n ,\"\"\n2,b\n", {"1: 1 | a", "4: 2 | b"}},
        {"a comma inside quotes", "1,\"ほうじ茶, 2L\"\n", {"1: 1 | ほうじ茶, 2L"}},
        {"doubled quotes", "1,\"15\"\" モニター\"\n", {"1: 1 | 15\" モニター"}},
        {"a quoted code", "\"4901234567894\",a\n", {"1: 4901234567894 | a"}},
        {"a line end inside quotes counts its line",
         "1,\"上\r\n下\"\n2,b\n",
         {"1: 1 | 上\n下", "3: 2 | b"}},
        {"an empty quoted field", "1,\"\",c\n", {"1: 1 |  | c"}},
        {"a quote inside an unquoted field is kept", "1,12\"\n", {"1: 1 | 12\""}},
        {"spaces around a field are dropped", " 1 ,  a　\n", {"1: 1 | a"}},
        {"an unterminated quote: the rows it swallowed go on",
         "1,a\n2,\"never closed\n3,c\n4,d\n",
         {"1: 1 | a", "2! a quote opened on this line is never closed", "3: 3 | c", "4: 4 | d"}},
        {"an unterminated quote past a cell's bound",
         "1,\"" + std::string(5000, 'x') + "\n2,b\n",
         {"1! a quote opened on this line is never closed", "2: 2 | b"}},
        {"an unterminated quote on the last line",
         "1,a\n2,\"open",
         {"1: 1 | a", "2! a quote opened on this line is never closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = folder / "list.csv";
        WriteFile(path, c.bytes);
        EXPECT_THAT(ReadEntries(path), ElementsAreArray(c.entries));
    }
}

TEST(CsvList, TakesTheDelimiterFromTheNameOrTheFirstLine) {
    const TemporaryFolder folder;
    const struct {
        // The ending decides first, in either case: tsv means tabs and csv means commas, even when
        // the other character is in the line. For other names the first line decides for the whole
        // file, and a tab wins over a comma there. So 2, tab, b after a first line with a comma
        // stays a single cell.
        const char* name;
        std::string bytes;
        Lines entries;
    } cases[] = {
        {"list.tsv", "1\tA, B\t98\n", {"1: 1 | A, B | 98"}},
        {"LIST.TSV", "1\ta\n", {"1: 1 | a"}},
        {"list.csv", "1,a\tb\n", {"1: 1 | a\tb"}},
        {"list.txt", "1\ta,b\n", {"1: 1 | a,b"}},
        {"list.txt", "1,a\n2\tb\n", {"1: 1 | a", "2: 2\tb"}},
        {"list", "1,a\n", {"1: 1 | a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases share a name, so each write has to replace the file that the case before
        // it left.
        const std::string path = folder / c.name;
        WriteFile(path, c.bytes);
        EXPECT_THAT(ReadEntries(path), ElementsAreArray(c.entries));
    }
}

TEST(CsvList, TakesAFirstRowWhoseCodeIsNoCodeAsTheHeader) {
    const TemporaryFolder folder;
    const struct {
        const char* label;
        std::string bytes;
        // Empty when the first row is data. Without a mapping the first cell alone decides: 緑茶
        // beside a code makes no header, while コード,種類 does, although it holds a comma like the
        // code JAN8,4912345.
        Lines header;
        Lines entries;
    } cases[] = {
        {"a header",
         "JAN,商品名\n4901234567894,緑茶\n",
         {"JAN", "商品名"},
         {"2: 4901234567894 | 緑茶"}},
        {"no header", "4901234567894,緑茶\n", {}, {"1: 4901234567894 | 緑茶"}},
        {"grouped digits are a code", "490-1234 567894,緑茶\n", {}, {"1: 490-1234 567894 | 緑茶"}},
        {"full-width digits are a code",
         "４９１２３４５６,緑茶\n",
         {},
         {"1: ４９１２３４５６ | 緑茶"}},
        {"an add-on is a code", "4901234567894+12,緑茶\n", {}, {"1: 4901234567894+12 | 緑茶"}},
        {"an ISBN-10 is a code", "4-7741-4245-X,本\n", {}, {"1: 4-7741-4245-X | 本"}},
        {"a book line is a code",
         "\"book,978-4-7741-4245-1,C3055,2480\",本\n",
         {},
         {"1: book,978-4-7741-4245-1,C3055,2480 | 本"}},
        {"a kind's line is a code", "\"JAN8,4912345\",x\n", {}, {"1: JAN8,4912345 | x"}},
        {"a header word with a comma is none",
         "\"コード,種類\",x\n4912345,y\n",
         {"コード,種類", "x"},
         {"2: 4912345 | y"}},
        {"only a header", "JAN,商品名\n", {"JAN", "商品名"}, {}},
        {"a code in exponent form is no header",
         "4.90123E+12,緑茶\n",
         {},
         {"1! the code '4.90123E+12' is in Excel's exponent form, which has lost its digits: "
          "format the column as text and save again"}},
        {"an empty file", "", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = folder / "list.csv";
        WriteFile(path, c.bytes);
        EXPECT_THAT(ProductList(path, {}).header(), ElementsAreArray(c.header));
        EXPECT_THAT(ReadEntries(path), ElementsAreArray(c.entries));
    }
}

// With a header, its columns are the texts; without, each row's own.
TEST(CsvList, WithoutAMappingTakesUpToFourColumnsAfterTheCodeAsTexts) {
    const TemporaryFolder folder;
    const std::string path = folder / "list.csv";
    WriteFile(path, "1,a,b,c,d,e,f\n2,a\n3,,,,,,,\n");
    EXPECT_THAT(ReadEntries(path),
                ElementsAre("1: 1 | a | b | c | d", "2: 2 | a", "3: 3 |  |  |  | "));
    // Three header columns leave two texts for each row, so the longer row is cut after b and the
    // shorter one is filled up with an empty text.
    WriteFile(path, "JAN,名前,価格\n1,a,b,c,d,e,f\n2,a\n");
    EXPECT_THAT(ReadEntries(path), ElementsAre("2: 1 | a | b", "3: 2 | a | "));
}

TEST(CsvList, MapsColumnsByNameOrNumber) {
    const TemporaryFolder folder;
    const std::string path = folder / "list.csv";
    // The spaces around 商品名 are there to be ignored when the name is looked up. The last row's
    // empty copies cell counts as one label, which is why its entries show no ×.
    WriteFile(path,
              "品番, 商品名 ,価格,JAN,枚数\nA-1,緑茶,128,4901234567894,3\nA-2,紅茶,98,49123456,\n");
    const struct {
        // A number past the last column, as in text=9, gives an empty text in each row and is no
        // reason to refuse the list.
        const char* columns;
        Lines entries;
    } cases[] = {
        {"code=JAN,text=商品名,text=価格,copies=枚数",
         {"2: 4901234567894 | 緑茶 | 128 ×3", "3: 49123456 | 紅茶 | 98"}},
        {"code=jan, text=価格", {"2: 4901234567894 | 128", "3: 49123456 | 98"}},
        {"code=4,text=2,copies=5", {"2: 4901234567894 | 緑茶 ×3", "3: 49123456 | 紅茶"}},
        {"code=4,text=商品名", {"2: 4901234567894 | 緑茶", "3: 49123456 | 紅茶"}},
        {"code=4,text=9", {"2: 4901234567894 | ", "3: 49123456 | "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        const ColumnMapping mapping = ParseColumnMapping(c.columns, Language::English);
        EXPECT_THAT(ReadEntries(path, testing::WithColumns(mapping)), ElementsAreArray(c.entries));
    }
}

TEST(CsvList, MappedByNumberTheCodeColumnTellsTheHeader) {
    const TemporaryFolder folder;
    const std::string path = folder / "list.csv";
    // The first cell is no code, so judging the row by its first column would lose it as a header.
    // The mapping puts the code in column 2, and that cell has to be the one judged.
    WriteFile(path, "緑茶,4901234567894\n");
    const ColumnMapping mapping = ParseColumnMapping("code=2,text=1", Language::English);
    EXPECT_THAT(ReadEntries(path, testing::WithColumns(mapping)),
                ElementsAre("1: 4901234567894 | 緑茶"));
}

TEST(CsvList, RefusesAMappedNameTheHeaderLacksNamingItsColumns) {
    const TemporaryFolder folder;
    const std::string path = folder / "list.csv";
    WriteFile(path, "JAN,商品名\n4901234567894,緑茶\n");
    // The code column is found, so the missing text name alone causes the refusal. It covers the
    // whole list, since no row could be mapped, and it repeats the header for the user to choose
    // from.
    const ColumnMapping mapping = ParseColumnMapping("code=JAN,text=価格", Language::English);
    EXPECT_EQ(RefusalOf(path, testing::WithColumns(mapping)),
              "the list has no column '価格' (its columns: JAN, 商品名)");
}

TEST(CsvList, ReportsEachBadRowWithItsLineAndGoesOn) {
    const TemporaryFolder folder;
    const ColumnMapping mapping = ParseColumnMapping("code=1,text=2,copies=3", Language::English);
    const struct {
        const char* label;
        // The sizes sit on the limits. A cell of 4096 bytes passes and one of 4097 does not; 64
        // commas make 65 columns; five cells of 4000 bytes are each allowed but together exceed
        // 16384. The row with a NUL needs the s suffix, since a plain literal turned into a string
        // would end at the NUL.
        std::string row;
        // A refused row keeps its copies when they could be read, as in ×3 for an empty code, so
        // the labels lost with it can be counted. The twenty nines do not fit in 64 bits and are
        // reported as no whole number, not as out of range. Full-width digits are read as a number
        // here.
        std::string entry;
    } cases[] = {
        {"copies", "49123456,x,12", "2: 49123456 | x ×12"},
        {"full-width copies", "49123456,x,１２", "2: 49123456 | x ×12"},
        {"the most copies", "49123456,x,1000", "2: 49123456 | x ×1000"},
        {"too many copies", "49123456,x,1001", "2! the copies 1001 is not 1 to 1000"},
        {"no copies", "49123456,x,0", "2! the copies 0 is not 1 to 1000"},
        {"copies not a number", "49123456,x,2枚", "2! the copies '2枚' is not a whole number"},
        {"copies far too many", "49123456,x,99999999999999999999",
         "2! the copies '99999999999999999999' is not a whole number"},
        {"an empty code", ",x,1", "2! the code is empty"},
        {"an empty code's labels", ",x,3", "2! the code is empty ×3"},
        {"a code of spaces", " 　,x,1", "2! the code is empty"},
        {"a code Excel wrote in exponent form", "4.90123E+12,x,2",
         "2! the code '4.90123E+12' is in Excel's exponent form, which has lost its digits: "
         "format the column as text and save again ×2"},
        {"a NUL", "49123456,a\0b,1"s, "2! holds a NUL byte"},
        {"a cell over 4 KiB", "49123456," + std::string(4097, 'a'),
         "2! a cell is longer than 4096 bytes"},
        {"a cell of 4 KiB", "49123456," + std::string(4096, 'a'),
         "2: 49123456 | " + std::string(4096, 'a')},
        {"a row over 16 KiB",
         "49123456" + std::string(5, ',') + std::string(4000, 'a') + "," + std::string(4000, 'b') +
             "," + std::string(4000, 'c') + "," + std::string(4000, 'd') + "," +
             std::string(4000, 'e'),
         "2! the row is longer than 16384 bytes"},
        {"a row of 65 columns", "49123456" + std::string(64, ','),
         "2! the row has more than 64 columns"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = folder / "list.csv";
        WriteFile(path, "4912345,before,1\n" + c.row + "\n4901234567894,after,2\n");
        EXPECT_THAT(ReadEntries(path, testing::WithColumns(mapping)),
                    ElementsAre("1: 4912345 | before", c.entry, "3: 4901234567894 | after ×2"));
    }
}

TEST(CsvList, SpeaksTheRunsLanguage) {
    const TemporaryFolder folder;
    const std::string path = folder / "list.csv";
    WriteFile(path, "49123456\n,x\n");
    ProductList list(path, testing::InLanguage(Language::Japanese));
    ProductList::Entry entry;
    ASSERT_TRUE(list.Next(entry));
    // Next returns true for a refused row as well, with the refusal in the entry, so its result
    // tells only whether there was another row.
    ASSERT_TRUE(list.Next(entry));
    EXPECT_EQ(testing::EntryText(entry), "2! コードが空です");
}

TEST(CsvList, RefusesWhatIsNoList) {
    const TemporaryFolder folder;
    const std::string xls = folder / "old.xls";
    WriteFile(xls, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(512, '\0'));
    EXPECT_THAT(RefusalOf(xls), HasSubstr("Excel 97–2003 workbook (.xls)"));
    const std::string unicodeText = folder / "unicode.txt";
    // The pieces are split so that the escape FE does not run on into the digit 4. The s suffix
    // applies to the joined literal and keeps its NUL bytes, without which the file would end
    // after the first digit.
    WriteFile(unicodeText,
              "\xFF\xFE"
              "4\0"
              "9\0"s);
    EXPECT_THAT(RefusalOf(unicodeText), HasSubstr("is UTF-16 text (Excel's Unicode text)"));
    EXPECT_THAT(RefusalOf(folder / "missing.csv"), HasSubstr("cannot read the list"));
    // The folder itself is given as the list, a path that exists but has no text to read.
    EXPECT_THAT(RefusalOf(folder.path()), HasSubstr("cannot read the list"));
    // A FIFO without a writer is refused at once rather than waited on.
    const std::string fifo = folder / "fifo.csv";
    // Stops the test if the FIFO could not be made, as the refusal below would then only speak of
    // a missing file.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THAT(RefusalOf(fifo), HasSubstr("fifo.csv': not a regular file"));
}

TEST(CsvList, PreviewsTheFirstEntriesMapped) {
    const TemporaryFolder folder;
    const std::string path = folder / "list.csv";
    WriteFile(path, "JAN,名前\n1,a\n,b\n3,c\n4,d\n");
    const ListPreview preview = PreviewProductList(path, testing::InLanguage(Language::English), 3);
    EXPECT_THAT(preview.header, ElementsAre("JAN", "名前"));
    EXPECT_EQ(preview.encoding, ListEncoding::Utf8);
    Lines entries;
    for (const auto& entry : preview.entries)
        entries.push_back(testing::EntryText(entry));
    EXPECT_THAT(entries, ElementsAre("2: 1 | a", "3! the code is empty", "4: 3 | c"));
}

}  // namespace
}  // namespace zelba
