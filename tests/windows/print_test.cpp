// Printing the drawn picture at its physical size: one copy or a grid of copies, to a PDF
// printer, read back by pdfinfo and pdftoppm; and the dialog that asks for the copies.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>

#include "check/scan_check.h"
#include "files_fixture.h"
#include "picture_readers.h"
#include "render_qt/qt_picture.h"
#include "windows/print_copies_dialog.h"

namespace zelba::testing_support {
namespace {

constexpr int kDpi = 300;

class Print : public FilesTest {
  protected:
    QString pdf() const { return inFolder("printed.pdf"); }

    // Prints through the menu with these copies to a PDF printer on A4 paper with 10 mm
    // margins, as if the user chose them in the dialogs.
    void print(const PrintCopies& copies) {
        form->Files->chooseCopies = [copies](const PrintCopies&, QSizeF, QSizeF) { return copies; };
        form->Files->choosePrinter = [this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf());
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                              QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
            return true;
        };
        trigger("Print1");
    }

    // The printed page at 300 dpi.
    QImage page() const {
        const QString stem = inFolder("page");
        testing_support::Run("pdftoppm -r " + std::to_string(kDpi) + " -png -singlefile " +
                             ShellQuote(pdf()) + " " + ShellQuote(stem));
        return QImage(stem + ".png").convertToFormat(QImage::Format_Grayscale8);
    }

    static int Pixels(double millimetres) { return int(millimetres * kDpi / 25.4 + 0.5); }

    // The symbols that read back from the grid's cells of the page, and whether anything is
    // drawn outside those cells.
    struct Grid {
        int readable = 0;
        bool inkOutside = false;
    };
    static Grid ReadGrid(const QImage& page, QSizeF picture, int columns, int rows,
                         double spacing) {
        Grid grid;
        const int left = Pixels(10), top = Pixels(10);
        QImage rest = page.copy();
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const QRect cell(left + Pixels(column * (picture.width() + spacing)),
                                 top + Pixels(row * (picture.height() + spacing)),
                                 Pixels(picture.width()), Pixels(picture.height()));
                const ScanCheck check = CheckScan(RasterOfImage(page.copy(cell)), SymbolKind::J,
                                                  "000490123456789", 226, 100);
                grid.readable += check.readsBack ? 1 : 0;
                // Blank the cell, with a pixel to spare for antialiased edges.
                for (int y = cell.top() - 2; y <= cell.bottom() + 2; ++y) {
                    for (int x = cell.left() - 2; x <= cell.right() + 2; ++x) {
                        if (rest.valid(x, y)) {
                            rest.setPixel(x, y, 0xffffffff);
                        }
                    }
                }
            }
        }
        for (int y = 0; y < rest.height() && !grid.inkOutside; ++y) {
            const uchar* line = rest.constScanLine(y);
            for (int x = 0; x < rest.width(); ++x) {
                if (line[x] < 128) {
                    grid.inkOutside = true;
                    break;
                }
            }
        }
        return grid;
    }
};

// The JAN-13 at 100 % on the 96 dpi reference device: 226 × 178 pixels.
const QSizeF kJan13Millimetres(226 * 25.4 / 96, 178 * 25.4 / 96);

TEST_F(Print, OneCopyAtItsPhysicalSize) {
    drawJan13();
    print({});
    ASSERT_TRUE(questions.refused.empty());
    EXPECT_EQ(PdfPageSize(pdf()), "595 x 842 pts");  // A4
    const QImage printed = page();
    ASSERT_FALSE(printed.isNull());

    // Across a line through the bars, the dark pixels of the page begin and end where those
    // of the picture's own raster do, each pixel of it 25.4 / 96 mm.
    const auto darkSpan = [](const QImage& image, int y) {
        int first = image.width(), last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).lightness() < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
        return std::pair(first, last);
    };
    const QImage raster = RenderImage(*form->drawnPicture());
    const auto [rasterFirst, rasterLast] = darkSpan(raster, raster.height() / 3);
    const auto [first, last] = darkSpan(printed, Pixels(10 + kJan13Millimetres.height() / 3));
    const double pixel = 25.4 / 96;
    EXPECT_NEAR(first, Pixels(10 + rasterFirst * pixel), 2);
    EXPECT_NEAR(last + 1, Pixels(10 + (rasterLast + 1) * pixel), 2);

    const Grid grid = ReadGrid(printed, kJan13Millimetres, 1, 1, 0);
    EXPECT_EQ(grid.readable, 1);
    EXPECT_FALSE(grid.inkOutside);
}

TEST_F(Print, CopiesInAGridForLabelSheets) {
    drawJan13();
    // A4 less 10 mm margins is 190 × 277 mm: with 2 mm between them, 3 × 5 copies of
    // 59.8 × 47.1 mm fit.
    struct Case {
        const char* label;
        PrintCopies copies;
        int columns, rows;
    };
    const Case cases[] = {
        {"as many as fit", {.grid = true, .asManyAsFit = true, .spacingMillimetres = 2}, 3, 5},
        {"2 × 3",
         {.grid = true, .asManyAsFit = false, .columns = 2, .rows = 3, .spacingMillimetres = 5},
         2,
         3},
        {"10 × 10 cut to what fits",
         {.grid = true, .asManyAsFit = false, .columns = 10, .rows = 10, .spacingMillimetres = 0},
         3,
         5},
    };
    for (const Case& c : cases) {
        print(c.copies);
        const Grid grid =
            ReadGrid(page(), kJan13Millimetres, c.columns, c.rows, c.copies.spacingMillimetres);
        EXPECT_EQ(grid.readable, c.columns * c.rows) << c.label;
        EXPECT_FALSE(grid.inkOutside) << c.label;
    }
    EXPECT_TRUE(questions.refused.empty());
}

TEST_F(Print, APictureLargerThanThePageIsRefusedAndNothingPrinted) {
    drawJan13();
    edit("CopyJEdit")->setText("500");  // 299 mm wide
    print({});
    ASSERT_EQ(questions.refused.size(), 1u);
    EXPECT_EQ(questions.refused[0].caption, "印刷できません");
    EXPECT_TRUE(questions.refused[0].text.startsWith("バーコード（298.98 × 235.48 mm）が用紙の"))
        << questions.refused[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf()));
}

TEST_F(Print, CancelledChoicesPrintNothing) {
    drawJan13();
    int printersAsked = 0;
    form->Files->chooseCopies = [](const PrintCopies&, QSizeF, QSizeF) { return std::nullopt; };
    form->Files->choosePrinter = [&](QPrinter&) { return ++printersAsked, false; };
    trigger("Print1");
    EXPECT_EQ(printersAsked, 0);
    form->Files->chooseCopies = [](const PrintCopies& current, QSizeF, QSizeF) { return current; };
    trigger("Print1");
    EXPECT_EQ(printersAsked, 1);
    EXPECT_TRUE(questions.refused.empty());
}

TEST_F(Print, ThePreviewShowsThePagesOfThePrint) {
    drawJan13();
    form->Files->chooseCopies = [](const PrintCopies&, QSizeF, QSizeF) {
        return PrintCopies{.grid = true};
    };
    const int before = form->renderCount();
    ModalAnswer<QPrintPreviewDialog> answer([](QPrintPreviewDialog& dialog) { dialog.reject(); });
    trigger("Preview1");
    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(form->renderCount(), before) << "the preview draws no new picture";
    EXPECT_TRUE(form->Files->printCopies.grid) << "the next print starts from the choice";
    EXPECT_TRUE(questions.errors.empty());
}

TEST(PrintCopiesDialog, AsksForOneCopyOrAGridAndSaysHowManyFit) {
    const QSizeF picture(59.8, 47.1), a4(190, 277);
    PrintCopiesDialog dialog({}, picture, a4);
    EXPECT_EQ(dialog.windowTitle(), "印刷の設定");
    EXPECT_TRUE(dialog.OneCopyRadio->isChecked());
    EXPECT_FALSE(dialog.FitCheck->isEnabled());
    EXPECT_FALSE(dialog.ColumnsEdit->isEnabled());
    EXPECT_EQ(dialog.SpacingEdit->value(), 2.0);
    EXPECT_EQ(dialog.FitNote->text(),
              "この用紙（印刷範囲 190.0 × 277.0 mm）には 3 列 × 5 行まで入ります。1 枚印刷します。")
        << "the count takes the spacing in force, as the grid's does";

    dialog.GridRadio->setChecked(true);
    EXPECT_TRUE(dialog.FitCheck->isEnabled());
    EXPECT_FALSE(dialog.ColumnsEdit->isEnabled()) << "as many as fit";
    EXPECT_EQ(
        dialog.FitNote->text(),
        "この用紙（印刷範囲 190.0 × 277.0 mm）には 3 列 × 5 行まで入ります。15 枚印刷します。");

    dialog.FitCheck->setChecked(false);
    dialog.ColumnsEdit->setValue(4);
    dialog.RowsEdit->setValue(2);
    dialog.SpacingEdit->setValue(0);
    EXPECT_TRUE(dialog.ColumnsEdit->isEnabled());
    EXPECT_TRUE(dialog.FitNote->text().endsWith("6 枚印刷します。入らない分は印刷しません。"))
        << dialog.FitNote->text().toStdString();
    const PrintCopies chosen = dialog.copies();
    EXPECT_TRUE(chosen.grid);
    EXPECT_FALSE(chosen.asManyAsFit);
    EXPECT_EQ(chosen.columns, 4);
    EXPECT_EQ(chosen.rows, 2);
    EXPECT_EQ(chosen.spacingMillimetres, 0);

    PrintCopiesDialog tooLarge({}, QSizeF(299, 235), a4);
    EXPECT_TRUE(tooLarge.FitNote->text().contains("入りません"));
}

TEST(CopyPlaces, FillThePrintableAreaRowByRow) {
    const QSizeF picture(50, 40);
    struct Case {
        const char* label;
        QSizeF printable;
        PrintCopies copies;
        std::vector<QPointF> expected;
    };
    const Case cases[] = {
        {"one copy", {190, 277}, {}, {{0, 0}}},
        {"exactly two across with the gap",
         {102, 40},
         {.grid = true, .spacingMillimetres = 2},
         {{0, 0}, {52, 0}}},
        {"a hair too narrow for two",
         {101.9, 40},
         {.grid = true, .spacingMillimetres = 2},
         {{0, 0}}},
        {"2 × 2 asked",
         {500, 500},
         {.grid = true, .asManyAsFit = false, .columns = 2, .rows = 2, .spacingMillimetres = 1},
         {{0, 0}, {51, 0}, {0, 41}, {51, 41}}},
        {"nothing fits", {49, 277}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CopyPlaces(picture, c.printable, c.copies), c.expected) << c.label;
    }
}

}  // namespace
}  // namespace zelba::testing_support
