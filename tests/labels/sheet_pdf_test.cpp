#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "label_sheets.h"
#include "labels/label_design.h"
#include "labels/sheet_run.h"
#include "printed_labels.h"
#include "support/program_output.h"
#include "support/temporary_folder.h"

// The PDF of a run checked as a user checks a printed sheet: each page turned into pixels
// at 600 dpi (pdftoppm), every label cut out at the template's geometry and read by ZXing
// and zbar, and its symbol's bar edges measured against where the template puts them.

namespace zelba {
namespace {

using testing::CheckPrintedLabels;
using testing::Grey;
using testing::HisagoElm022;
using testing::Lines;
using testing::PdfPage;
using testing::SmallJanDesign;

// A JAN-13 of each row: 490, then the row's number, and the check digit.
std::vector<ProductRow> NumberedRows(int count, int first = 0) {
    std::vector<ProductRow> rows;
    for (int i = 0; i < count; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "49%010d", first + i);
        ProductRow row;
        row.line = std::size_t(i) + 2;  // after the header
        row.code = code;
        row.texts = {"商品 " + std::to_string(first + i), std::to_string(100 + i)};
        rows.push_back(row);
    }
    return rows;
}

ProductRowSource SourceOf(const std::vector<ProductRow>& rows) {
    auto at = std::make_shared<std::size_t>(0);
    return [&rows, at](std::variant<ProductRow, ProductRowError>& next) {
        if (*at >= rows.size())
            return false;
        next = rows[(*at)++];
        return true;
    };
}

// A run printed and checked: every label of `expected` (sheet 1, in order from the
// plan's start) read by both decoders as its code and found within 0.1 mm of its place.
class PrintedSheet : public ::testing::Test {
  protected:
    SheetRunResult Print(const SheetRunRequest& base, const std::vector<ProductRow>& rows) {
        SheetRunRequest request = base;
        request.outputPath = folder_ / "run.pdf";
        request.reportPath = folder_ / "run.csv";
        return RunSheets(request, SourceOf(rows), [this](std::size_t line, const std::string& m) {
            messages_.push_back(std::to_string(line) + ": " + m);
        });
    }

    Grey Page(int page) { return PdfPage(folder_ / "run.pdf", page, folder_); }

    // Each printed row's label on the page: decoded by ZXing and zbar, its first bar within
    // 0.1 mm of where the layout puts it on the template's label.
    void CheckLabels(const Grey& page, const SheetRunRequest& request,
                     const std::vector<ProductRow>& rows, const std::vector<int>& numbers) {
        CheckPrintedLabels(page, {request.sheet, request.design, request.plan, request.language},
                           rows, numbers, folder_);
    }

    std::vector<std::string> Report() {
        std::ifstream in(folder_ / "run.csv");
        std::stringstream text;
        text << in.rdbuf();
        return Lines(text.str());
    }

    TemporaryFolder folder_;
    std::vector<std::string> messages_;
};

SheetRunRequest Request() {
    SheetRunRequest request;
    request.sheet = HisagoElm022();
    request.design = SmallJanDesign();
    return request;
}

TEST_F(PrintedSheet, EveryLabelOfAFullSheetReadsAndSitsWhereTheTemplatePutsIt) {
    const auto rows = NumberedRows(44);
    const SheetRunResult result = Print(Request(), rows);
    EXPECT_EQ(result.rowsPrinted, 44u);
    EXPECT_EQ(result.sheets, 1);
    EXPECT_EQ(result.labelsNotRead, 0u);
    EXPECT_TRUE(messages_.empty()) << messages_.front();
    std::vector<int> numbers;
    for (int n = 1; n <= 44; ++n)
        numbers.push_back(n);
    const Grey page = Page(1);
    EXPECT_EQ(page.width, 4961);  // A4 at 600 dpi
    CheckLabels(page, Request(), rows, numbers);

    const auto report = Report();
    ASSERT_EQ(report.size(), 45u);
    EXPECT_EQ(report[0], "sheet,row,column,label,line,code,read_back,grade,letter,message");
    EXPECT_EQ(report[6], "1,2,2,6,7,4900000000054,4900000000054,4.0,A,");
}

TEST_F(PrintedSheet, AStartAtLabel17FillsTheRestAndGoesOnToTheNextSheet) {
    SheetRunRequest request = Request();
    request.plan.start = 17;
    const auto rows = NumberedRows(30);
    const SheetRunResult result = Print(request, rows);
    EXPECT_EQ(result.sheets, 2);
    EXPECT_EQ(result.labels, 30u);
    const std::vector<ProductRow> first(rows.begin(), rows.begin() + 28);
    std::vector<int> numbers;
    for (int n = 17; n <= 44; ++n)
        numbers.push_back(n);
    CheckLabels(Page(1), request, first, numbers);
    // Labels 1 to 16 of the first sheet stay blank.
    const Grey page = Page(1);
    const Grey used = Cut(page, 8.4, 8.8, 4 * 48.3, 4 * 25.4);
    EXPECT_EQ(*std::min_element(used.pixels.begin(), used.pixels.end()), 255);
    CheckLabels(Page(2), request, {rows[28], rows[29]}, {1, 2});
    const auto report = Report();
    EXPECT_EQ(report.at(1).substr(0, 10), "1,5,1,17,2");
    EXPECT_EQ(report.at(29).substr(0, 9), "2,1,1,1,3");
}

TEST_F(PrintedSheet, APrinterOffsetMovesEveryLabelByIt) {
    SheetRunRequest request = Request();
    request.plan.offsetX = 1.5;
    request.plan.offsetY = -0.8;
    request.plan.order = LabelOrder::Down;
    const auto rows = NumberedRows(6);
    Print(request, rows);
    // Down the first column: labels 1, 5, 9, 13, 17 and 21.
    CheckLabels(Page(1), request, rows, {1, 2, 3, 4, 5, 6});
}

TEST_F(PrintedSheet, ATooLongNameIsCutAndTheLabelStillReads) {
    auto rows = NumberedRows(2);
    rows[1].texts[0] = "とても長い商品名が入っているラベルのテストです、まだまだ続きます";
    const SheetRunResult result = Print(Request(), rows);
    EXPECT_EQ(result.rowsPrinted, 2u);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("3: text line 1 cut to fit at 5 pt"), std::string::npos)
        << messages_[0];
    CheckLabels(Page(1), Request(), rows, {1, 2});
    EXPECT_NE(Report().at(2).find("text line 1 cut"), std::string::npos);
}

TEST_F(PrintedSheet, ARowTooLargeForTheLabelIsRefusedAndTheOthersPrint) {
    SheetRunRequest request = Request();
    request.design.options[static_cast<int>(SymbolKind::I)].CopyRate = 100;
    auto rows = NumberedRows(3);
    rows[1].code = "14901234567891";  // an ITF-14 at 100 % is far wider than the label
    std::vector<std::variant<ProductRow, ProductRowError>> items(rows.begin(), rows.end());
    items.insert(items.begin() + 2, ProductRowError{9, "unterminated quote"});
    std::size_t at = 0;
    request.outputPath = folder_ / "run.pdf";
    request.reportPath = folder_ / "run.csv";
    const SheetRunResult result = RunSheets(
        request,
        [&](std::variant<ProductRow, ProductRowError>& next) {
            if (at >= items.size())
                return false;
            next = items[at++];
            return true;
        },
        [this](std::size_t line, const std::string& m) {
            messages_.push_back(std::to_string(line) + ": " + m);
        });
    EXPECT_EQ(result.rowsPrinted, 2u);
    EXPECT_EQ(result.rowsRefused, 2u);
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_NE(messages_[0].find("3: the symbol at --rate 100"), std::string::npos) << messages_[0];
    EXPECT_NE(messages_[0].find("largest that fits is --rate "), std::string::npos);
    EXPECT_EQ(messages_[1], "9: unterminated quote");
    CheckLabels(Page(1), request, {rows[0], rows[2]}, {1, 2});
    const auto report = Report();
    ASSERT_EQ(report.size(), 5u);
    EXPECT_EQ(report[2].substr(0, 31), ",,,,3,14901234567891,refused,,,");
    EXPECT_EQ(report[3], ",,,,9,,refused,,,unterminated quote");
}

// A row's own count and the run's copies multiply; the copies of a row share one reading.
TEST_F(PrintedSheet, CopiesFillTheNextLabelsInTurn) {
    SheetRunRequest request = Request();
    request.plan.copies = 2;
    request.plan.start = 43;
    auto rows = NumberedRows(2);
    rows[0].copies = 2;
    const SheetRunResult result = Print(request, rows);
    EXPECT_EQ(result.labels, 6u);
    EXPECT_EQ(result.sheets, 2);
    const auto report = Report();
    ASSERT_EQ(report.size(), 7u);
    for (const auto& [line, start] :
         {std::pair{1, "1,11,3,43,2,4900000000009,"}, std::pair{2, "1,11,4,44,2,4900000000009,"},
          std::pair{3, "2,1,1,1,2,4900000000009,"}, std::pair{4, "2,1,2,2,2,4900000000009,"},
          std::pair{5, "2,1,3,3,3,4900000000016,"}, std::pair{6, "2,1,4,4,3,4900000000016,"}}) {
        EXPECT_EQ(report[std::size_t(line)].rfind(start, 0), 0u) << report[std::size_t(line)];
    }
}

TEST_F(PrintedSheet, NoFileWhenNoRowPrints) {
    auto rows = NumberedRows(1);
    rows[0].code = "123";
    const SheetRunResult result = Print(Request(), rows);
    EXPECT_EQ(result.labels, 0u);
    EXPECT_FALSE(std::ifstream(folder_ / "run.pdf").good());
}

}  // namespace
}  // namespace zelba
