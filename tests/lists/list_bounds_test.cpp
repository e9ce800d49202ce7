#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

#include "list_entries.h"
#include "lists/product_list.h"
#include "support/memory_limit.h"
#include "support/temporary_folder.h"
#include "workbook_files.h"

namespace zelba {
namespace {

using testing::WriteFile;

// What reading a list may add to the resident memory of the process: the buffers and one
// row, well under the 10 MB cell. AddressSanitizer keeps freed memory in quarantine, so
// under it only the counts are checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMostGrowthKiB = LONG_MAX;
#else
constexpr long kMostGrowthKiB = 4 * 1024;
#endif

// The list's rows, bad rows and the greatest line, counted in a child process with at
// most 512 MB of address space, whose resident memory may grow by kMostGrowthKiB at most.
// The child's exit status: 0 when every count was as expected.
int CheckInChild(const std::string& path, std::size_t rows, std::size_t errors,
                 std::size_t lastLine) {
    const pid_t child = fork();
    if (child == 0) {
        testing::LimitAddressSpace();
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        try {
            ProductList list(path, testing::InLanguage(Language::English));
            std::size_t gotRows = 0, gotErrors = 0, gotLast = 0;
            ProductList::Entry entry;
            while (list.Next(entry)) {
                if (const auto* row = std::get_if<ProductRow>(&entry)) {
                    ++gotRows;
                    gotLast = row->line;
                } else {
                    ++gotErrors;
                    gotLast = std::get<ProductRowError>(entry).line;
                }
            }
            rusage after{};
            getrusage(RUSAGE_SELF, &after);
            if (after.ru_maxrss - before.ru_maxrss > kMostGrowthKiB)
                _exit(3);
            _exit(gotRows == rows && gotErrors == errors && gotLast == lastLine ? 0 : 2);
        } catch (...) {
            _exit(1);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + WTERMSIG(status);
}

TEST(ListBounds, ReadsAMillionRowsInBoundedMemory) {
    const TemporaryFolder folder;
    const std::string path = folder / "million.csv";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs("JAN,商品名,価格\r\n", file);
        for (int row = 1; row <= 1'000'000; ++row)
            std::fprintf(file, "49%011d,商品 %d,%d\r\n", row, row, row % 1000);
        std::fclose(file);
    }
    EXPECT_EQ(CheckInChild(path, 1'000'000, 0, 1'000'001), 0);
}

TEST(ListBounds, ReportsACellOfTenMegabytesInBoundedMemory) {
    const TemporaryFolder folder;
    const std::string cell(10 << 20, 'x');
    const std::string csv = folder / "cell.csv";
    WriteFile(csv, "4912345,a\n4912345,\"" + cell + "\"\n4912345,b\n");
    EXPECT_EQ(CheckInChild(csv, 2, 1, 3), 0);
    const std::string quoteNeverClosed = folder / "open.csv";
    WriteFile(quoteNeverClosed, "4912345,a\n4912345,\"" + cell + "\n4912345,b\n");
    EXPECT_EQ(CheckInChild(quoteNeverClosed, 2, 1, 3), 0);
    const std::string xlsx = folder / "cell.xlsx";
    testing::WriteZip(xlsx,
                      testing::WorkbookEntries(
                          "<row r=\"1\"><c r=\"A1\"><v>4912345</v></c></row>"
                          "<row r=\"2\"><c r=\"A2\"><v>4912345</v></c><c r=\"B2\" "
                          "t=\"inlineStr\"><is><t>" +
                          cell + "</t></is></c></row><row r=\"3\"><c r=\"A3\"><v>1</v></c></row>"));
    EXPECT_EQ(CheckInChild(xlsx, 2, 1, 3), 0);
}

TEST(ListBounds, RefusesAZipBombInBoundedMemory) {
    const TemporaryFolder folder;
    const std::string path = folder / "bomb.xlsx";
    std::vector<testing::ZipEntry> entries = testing::WorkbookEntries({});
    entries[2] = {"xl/worksheets/sheet1.xml",
                  std::string("<worksheet><sheetData>") + std::string(64 << 20, ' '), 4096};
    testing::WriteZip(path, entries);
    EXPECT_EQ(CheckInChild(path, 0, 0, 0), 1);
}

}  // namespace
}  // namespace zelba
