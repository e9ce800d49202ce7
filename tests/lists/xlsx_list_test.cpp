/*
 * Checks what ProductList makes of .xlsx workbooks: one stored with the test data and others put
 * together here part by part. Reading tests compare entries as the lines ReadEntries returns, such
 * as "4: 2" for code 2 on row 4. Refusal tests compare part of the message RefusalOf catches,
 * which names the workbook's part at fault where there is one. The conversions of numbers and of
 * cell references are also tested directly, without a file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "list_entries.h"
#include "lists/product_list.h"
#include "lists/xlsx_cells.h"
#include "lists/xlsx_records.h"
#include "support/temporary_folder.h"
#include "workbook_files.h"

namespace zelba {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ReadEntries;
using testing::RefusalOf;
using testing::WorkbookEntries;
using testing::WriteZip;
using testing::ZipEntry;

TEST(XlsxList, ReadsAWorkbookLibreOfficeWrote) {
    // products_libreoffice.xlsx: products_libreoffice.csv converted by
    // `soffice --headless --convert-to xlsx`; the codes are stored as numbers.
    const std::string path = std::string(ZELBA_LIST_DATA) + "/products_libreoffice.xlsx";
    const ColumnMapping mapping =
        ParseColumnMapping("code=JAN,text=商品名,text=価格,copies=枚数", Language::English);
    // The mapped copies column leaves the texts and becomes the count: 2 shows as ×2. The blank
    // count in row 3 and the 1 in row 4 both mean one copy, which EntryText does not mark.
    EXPECT_THAT(ReadEntries(path, testing::WithColumns(mapping)),
                ElementsAre("2: 4901234567894 | 緑茶 500ml | 128 ×2", "3: 49123456 |  | 98",
                            "4: 4912345678904 | ほうじ茶, 2L | "));
    EXPECT_THAT(ReadEntries(path),
                ElementsAre("2: 4901234567894 | 緑茶 500ml | 128 | 2", "3: 49123456 |  | 98 | ",
                            "4: 4912345678904 | ほうじ茶, 2L |  | 1"));
    ProductList list(path, {});
    EXPECT_THAT(list.header(), ElementsAre("JAN", "商品名", "価格", "枚数"));
    // A workbook reports no encoding, unlike a text list, for which one can be chosen.
    EXPECT_EQ(list.encoding(), std::nullopt);
}

TEST(XlsxList, ReadsEveryKindOfCellWhereItsReferencePutsIt) {
    const TemporaryFolder folder;
    const std::string path = folder / "list.xlsx";
    const std::string strings =
        // Japanese Excel keeps a reading (rPh) beside the text; it is no part of it.
        "<si><r><t>緑</t></r><r><rPr><b/></rPr><t>茶</t></r>"
        "<rPh sb=\"0\" eb=\"2\"><t>リョクチャ</t></rPh></si>";
    // Row 2 has no C2, so an empty text stands between B and D. In row 3, B and D are absent and
    // C3 has only a style, which gives three empty texts before E3; E3 yields the formula's stored
    // value, not the formula. In the last row the cell without a reference follows A6 and lands in
    // column B.
    const std::string rows =
        "<row r=\"2\"><c r=\"A2\"><v>4.901234567894E+12</v></c><c r=\"B2\" t=\"s\"><v>0</v></c>"
        "<c r=\"D2\" t=\"n\"><v>1280</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>49123456</t><rPh><t>x</t></rPh></is>"
        "</c><c r=\"C3\" s=\"1\"/><c r=\"E3\" t=\"str\"><f>B3&amp;\"!\"</f><v>式</v></c></row>"
        // A row without its number follows the one before; an empty row is passed over.
        "<row r=\"5\"></row><row><c r=\"A6\"><v>4912345678904</v></c><c t=\"b\"><v>1</v></c>"
        "</row>";
    WriteZip(path, WorkbookEntries(rows, strings));
    EXPECT_THAT(ReadEntries(path),
                ElementsAre("2: 4901234567894 | 緑茶 |  | 1280", "3: 49123456 |  |  |  | 式",
                            "6: 4912345678904 | 1"));
}

// The first sheet listed is rId7, while rId1 comes first among the relationships and points to
// sheet1.xml. Reading "4: 2" shows that the workbook's list decides; "1: 1" would mean that the
// file name or the relationships did. The prefix rel in place of r, and a target starting with a
// slash beside a relative one, must make no difference.
TEST(XlsxList, ReadsTheFirstSheetInTheWorkbooksOrder) {
    const TemporaryFolder folder;
    const std::string path = folder / "list.xlsx";
    std::vector<ZipEntry> entries = WorkbookEntries("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    entries[0].bytes = std::string("<workbook xmlns=\"") + testing::kMainNamespace +
                       "\" xmlns:rel=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                       "relationships\"><sheets><sheet name=\"b\" rel:id=\"rId7\"/>"
                       "<sheet name=\"a\" rel:id=\"rId1\"/></sheets></workbook>";
    entries[1].bytes =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId7\" Target=\"/xl/worksheets/sheet2.xml\"/></Relationships>";
    // Written with a namespace prefix, as some writers do.
    entries.push_back({"xl/worksheets/sheet2.xml",
                       std::string("<x:worksheet xmlns:x=\"") + testing::kMainNamespace +
                           "\"><x:sheetData><x:row r=\"4\"><x:c r=\"A4\"><x:v>2</x:v></x:c>"
                           "</x:row></x:sheetData></x:worksheet>",
                       {}});
    WriteZip(path, entries);
    EXPECT_THAT(ReadEntries(path), ElementsAre("4: 2"));
}

TEST(XlsxList, WritesNumbersInTheirDigits) {
    // Exponents are written out, with zeros added where digits run short: 4.912345E+7 moves the
    // point seven places over six decimals and gives 49123450. Zeros at the end of a fraction go,
    // and so does the sign of -0.0. What is no number, or has an exponent as large as 9999, comes
    // back unchanged.
    const struct {
        const char* stored;
        const char* text;
    } cases[] = {
        {"4901234567894", "4901234567894"},
        {"4.901234567894E+12", "4901234567894"},
        {"4.9012345678940E+012", "4901234567894"},
        {"4.912345E+7", "49123450"},
        {"1280", "1280"},
        {"1280.50", "1280.5"},
        {"1.5E-3", "0.0015"},
        {"-2", "-2"},
        {"0", "0"},
        {"-0.0", "0"},
        {"2.0", "2"},
        {"#N/A", "#N/A"},
        {"1e", "1e"},
        {"1E+9999", "1E+9999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(NumberCellText(c.stored), c.text);
    }
}

// Letters count in base 26 with A as 1, in either case: ab is 1 × 26 + 2 = 28, and XFD is 24 × 676
// + 6 × 26 + 4 = 16384, the last column a sheet has. XFE lies beyond it and 7 has no letters, so
// neither gives a column.
TEST(XlsxList, TakesAColumnFromItsReference) {
    EXPECT_EQ(ReferenceColumn("A7"), 1u);
    EXPECT_EQ(ReferenceColumn("ab12"), 28u);
    EXPECT_EQ(ReferenceColumn("XFD1"), 16384u);
    EXPECT_EQ(ReferenceColumn("XFE1"), std::nullopt);
    EXPECT_EQ(ReferenceColumn("7"), std::nullopt);
}

TEST(XlsxList, RefusesAHostileOrDamagedWorkbookNamingThePart) {
    const TemporaryFolder folder;
    const std::string rows = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
    // Swaps one part of a sound workbook, by its index in WorkbookEntries. The shared strings are
    // passed so that index 3 exists.
    const auto with = [&](std::size_t index, ZipEntry entry) {
        std::vector<ZipEntry> entries = WorkbookEntries(rows, "<si><t>a</t></si>");
        entries[index] = std::move(entry);
        return entries;
    };
    // Fully expanded, c would be only 8 × 10 × 10 = 800 characters: the document type itself is
    // refused, not the size it would grow to.
    const std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
        "<sst><si><t>&c;</t></si></sst>";
    // None of the hundred elements is closed, yet the expected message is about depth, so the
    // limit must act before the end of the part shows the XML to be malformed.
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += "<is>";
    // The last two cases hold only a few bytes and are refused for the size the archive states.
    // The zip bomb is the reverse: its stated size is small, and the bytes that come out exceed
    // it.
    const struct {
        const char* label;
        std::vector<ZipEntry> entries;
        const char* refusal;
    } cases[] = {
        {"entities", with(3, {"xl/sharedStrings.xml", laughs, {}}),
         "(xl/sharedStrings.xml): holds a document type"},
        {"nested deep", with(2, {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + deep, {}}),
         "(xl/worksheets/sheet1.xml): nested too deep"},
        {"malformed", with(2, {"xl/worksheets/sheet1.xml", "<worksheet><row></c>", {}}),
         "list.xlsx' (xl/worksheets/sheet1.xml): malformed XML"},
        {"truncated", with(2, {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row>", {}}),
         "list.xlsx' (xl/worksheets/sheet1.xml): malformed XML"},
        {"no workbook part",
         {WorkbookEntries(rows)[1], WorkbookEntries(rows)[2]},
         "(xl/workbook.xml): missing"},
        {"no sheet", with(0, {"xl/workbook.xml", "<workbook><sheets/></workbook>", {}}),
         "list.xlsx' (xl/workbook.xml): names no sheet"},
        {"the sheet missing",
         with(1, {"xl/_rels/workbook.xml.rels",
                  "<Relationships><Relationship Id=\"rId1\" "
                  "Target=\"worksheets/gone.xml\"/></Relationships>",
                  {}}),
         "(xl/worksheets/gone.xml): missing"},
        // 32 MB of spaces said to be 1,000 bytes.
        {"a zip bomb", with(2, {"xl/worksheets/sheet1.xml", std::string(32 << 20, ' '), 1000}),
         "(xl/worksheets/sheet1.xml): damaged"},
        {"a part said to be too large",
         with(0, {"xl/workbook.xml", "<workbook/>", kLargestWorkbookPart + 1}),
         "(xl/workbook.xml): larger than a workbook's part may be"},
        {"a sheet said to be 2 GiB",
         with(2, {"xl/worksheets/sheet1.xml", "<worksheet/>", 2ul << 30}),
         "(xl/worksheets/sheet1.xml): larger than a workbook's part may be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = folder / "list.xlsx";
        std::remove(path.c_str());
        WriteZip(path, c.entries);
        EXPECT_THAT(RefusalOf(path), HasSubstr(c.refusal));
    }
}

TEST(XlsxList, RefusesAZipSignatureWithNoArchiveBehindIt) {
    const TemporaryFolder folder;
    const std::string path = folder / "list.xlsx";
    // These first four bytes open a zip's first member, but no directory follows. The archive as a
    // whole fails to open, so the message names no part.
    testing::WriteFile(path, "PK\x03\x04 and nothing a zip holds");
    EXPECT_THAT(RefusalOf(path), HasSubstr("is no .xlsx workbook"));
}

}  // namespace
}  // namespace zelba
