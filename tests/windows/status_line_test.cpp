// The status line: the drawn picture's size in millimetres against the GS1 limits, and
// whether its raster reads back as the drawn digits.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include "render/pdf_writer.h"

#include "window_fixture.h"

namespace zelba::testing_support {
namespace {

using StatusLine = WindowTest;

bool IsRed(const QLabel* label) {
    return label->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

// Reference device of 96 dpi (the offscreen screen): a drawing unit at 100 % is
// 25.4 / 96 mm and a module two of them, 0.529 mm.
TEST_F(StatusLine, ShowsSizeModuleAndMagnificationRedOutsideThePermittedRange) {
    struct Case {
        const char* label;
        const char* page;   // the tab's index as text
        const char* typed;  // into the page's first code edit, then Enter
        const char* rateEdit;
        const char* rate;
        const char* expected;
        bool red;
    };
    const Case cases[] = {
        {"JAN-13 at 100 %", "0", "490123456789", "CopyJEdit", "100",
         "59.80 × 47.10 mm　モジュール 0.529 mm（GS1 標準の 160.4 %）", false},
        {"JAN-13 at 50 %: just over 80 %", "0", "490123456789", "CopyJEdit", "50",
         "29.90 × 23.55 mm　モジュール 0.265 mm（GS1 標準の 80.2 %）", false},
        {"JAN-13 at 40 %: under 80 %", "0", "490123456789", "CopyJEdit", "40",
         "23.81 × 18.79 mm　モジュール 0.211 mm（GS1 標準の 63.9 %）　範囲外: GS1 の下限 80 "
         "%（0.264 mm）より小さい",
         true},
        {"JAN-8 at 200 %: over 200 %", "1", "4901234", "CopySEdit", "200",
         "85.72 × 81.49 mm　モジュール 1.058 mm（GS1 標準の 320.7 %）　範囲外: GS1 の上限 200 "
         "%（0.660 mm）より大きい",
         true},
        {"ITF-14 at 100 %", "2", "1490123456789", "CopyIEdit", "100",
         "82.81 × 28.31 mm　モジュール 0.529 mm（ITF-14 標準の 52.1 %）", false},
        {"ITF-14 at 90 %: under its minimum", "2", "1490123456789", "CopyIEdit", "90",
         "74.35 × 25.40 mm　モジュール 0.475 mm（ITF-14 標準の 46.8 %）　範囲外: ITF-14 の下限 "
         "0.495 mm より小さい",
         true},
    };
    for (const Case& c : cases) {
        clickTab(QString::fromUtf8(c.page).toInt());
        edit(c.rateEdit)->setText(QString::fromUtf8(c.rate));
        // Every page's first code edit is its edit 1.
        const QString letter = QString::fromUtf8(c.rateEdit).mid(4, 1);
        typeInto((letter + "Edit1").toUtf8().constData(), QString::fromUtf8(c.typed));
        pressKey(Qt::Key_Return);
        ASSERT_TRUE(previewShows()) << c.label;
        const QString shown = form->Status->SizeStatus->text();
        EXPECT_EQ(shown.toStdString(), c.expected) << c.label;
        EXPECT_EQ(shown.contains("範囲外"), c.red) << c.label << ": " << shown.toStdString();
        EXPECT_EQ(IsRed(form->Status->SizeStatus), c.red) << c.label;
    }
}

// The raster's grade follows the read-back: A for our own whole-pixel modules; at 10 %
// no bars are left to grade.
TEST_F(StatusLine, SaysTheRasterReadsBackOrWarnsWithARemedy) {
    drawJan13();
    EXPECT_EQ(form->Status->ScanStatus->text(),
              "読み取り確認: OK（4901234567894）　印刷品質（ISO/IEC 15416）: 4.0（A）");
    EXPECT_FALSE(IsRed(form->Status->ScanStatus));

    // At 10 % the picture is 22 pixels wide: nothing reads it. At 50 % every module is one
    // whole pixel, and the advice says so only once that picture was read back.
    edit("CopyJEdit")->setText("10");
    EXPECT_EQ(form->Status->ScanStatus->text().toStdString(),
              "読み取り警告: 画像を読み取れません。倍率 50 % にするとモジュールがちょうど 1 "
              "ピクセルになり、読み取れます　印刷品質（ISO/IEC 15416）: バーが見つかりません");
    EXPECT_TRUE(IsRed(form->Status->ScanStatus));
    EXPECT_TRUE(form->Status->ScanStatus->isVisible());

    edit("CopyJEdit")->setText("200");
    EXPECT_EQ(form->Status->ScanStatus->text(),
              "読み取り確認: OK（4901234567894）　印刷品質（ISO/IEC 15416）: 4.0（A）");
    EXPECT_FALSE(IsRed(form->Status->ScanStatus));
}

// At 62 %, GS1's 99.3 %, the 96 dpi raster cannot carry a module of 1.24 pixels, but the
// exact picture reads: the line says so, names the resolution whose whole dots come near
// the size, and marks the grade as the 96 dpi raster's. It never sends the user to 50 %.
TEST_F(StatusLine, AtAGs1SizeNamesTheExactFormatsAndAResolution) {
    drawJan13();
    edit("CopyJEdit")->setText("62");
    const std::string shown = form->Status->ScanStatus->text().toStdString();
    EXPECT_EQ(shown,
              "読み取り警告: 96 dpi の画像は読み取れません（SVG・EMF・PDF "
              "は正確で、読み取れます）。印刷の解像度を 300 dpi にするとモジュールがちょうど 4 "
              "ドット（0.339 mm、GS1 標準の 102.6 %）になります　印刷品質（ISO/IEC 15416）: "
              "0.0（F）（96 dpi の画像）");
    EXPECT_EQ(shown.find("倍率 50 %"), std::string::npos);
    EXPECT_TRUE(IsRed(form->Status->ScanStatus));

    // Where the module is whole pixels again the grade is the raster's own, unmarked.
    edit("CopyJEdit")->setText("100");
    EXPECT_EQ(form->Status->ScanStatus->text(),
              "読み取り確認: OK（4901234567894）　印刷品質（ISO/IEC 15416）: 4.0（A）");
}

// The rules of the kind's use: kept by the factory JAN, broken by the factory ITF (its bars
// half as high as GS1 asks, its module narrower than Japan allows) and by every ITF-16.
TEST_F(StatusLine, NamesTheRulesOfTheUseThatThePictureBreaks) {
    drawJan13();
    EXPECT_EQ(form->Status->RuleStatus->text(), "用途の規則: POS 用 JAN の規則を満たす");
    EXPECT_FALSE(IsRed(form->Status->RuleStatus));
    edit("JEdit6")->setText("60");  // bars of 60 modules: 31.75 mm at 100 %, GS1 asks 36.65
    EXPECT_EQ(form->Status->RuleStatus->text(),
              "用途の規則: POS 用 JAN のバーの高さ 31.75 mm はこの倍率での GS1 の高さ 36.64 mm "
              "より低い（切り詰め）");
    EXPECT_TRUE(IsRed(form->Status->RuleStatus));

    clickTab(2);
    edit("CopyIEdit")->setText("100");
    typeInto("IEdit1", "1490123456789");
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(previewShows());
    EXPECT_EQ(form->Status->RuleStatus->text(),
              "用途の規則: 日本の物流では ITF の縮小は幅方向に 0.625 倍まで（いまは 0.521 "
              "倍）；ITF のバーの高さ 15.88 mm は GS1 の 31.75 mm より低い");
    EXPECT_TRUE(IsRed(form->Status->RuleStatus));
    edit("CopyIEdit")->setText("192");
    edit("IEdit6")->setText("32");
    EXPECT_EQ(form->Status->RuleStatus->text(), "用途の規則: 物流用 ITF の規則を満たす");
    EXPECT_FALSE(IsRed(form->Status->RuleStatus));
}

// A picture for a printer's resolution is shown at the size it prints at (the screen's 96
// dpi), its raster on the clipboard in the printer's dots; the size line names the bar
// width reduction in force.
TEST_F(StatusLine, APrintersPictureShowsAtItsSizeAndTheReductionIsNamed) {
    edit("JEdit13")->setText("20");
    edit("JEdit14")->setText("300");
    drawJan13();
    ASSERT_TRUE(form->drawnPicture().has_value());
    const SymbolPicture& picture = *form->drawnPicture();
    ASSERT_EQ(picture.device, DeviceAtResolution(300));
    const Millimetres size = PhysicalSizeMillimetres(picture, picture.device);
    EXPECT_NEAR(form->Image1->width(), size.width * 96 / 25.4, 1);
    EXPECT_NEAR(form->Image1->height(), size.height * 96 / 25.4, 1);
    EXPECT_LT(form->Image1->width(), picture.outputWidth / 2) << "not a screen pixel a dot";
    EXPECT_EQ(QGuiApplication::clipboard()->image().width(), picture.outputWidth);
    const std::string line = form->Status->SizeStatus->text().toStdString();
    EXPECT_NE(line.find("= 6 ドット（300 dpi"), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("　バー幅の縮小 20 µm")) << line;

    // Without a resolution the preview is the raster itself.
    edit("JEdit14")->setText("0");
    EXPECT_EQ(form->Image1->width(), form->drawnPicture()->outputWidth);
}

TEST_F(StatusLine, IsEmptiedWithThePreview) {
    drawJan13();
    ASSERT_FALSE(form->Status->SizeStatus->text().isEmpty());
    click("JACBtn");
    EXPECT_TRUE(form->Status->SizeStatus->text().isEmpty());
    EXPECT_TRUE(form->Status->ScanStatus->text().isEmpty());
    EXPECT_TRUE(form->Status->RuleStatus->text().isEmpty());
}

}  // namespace
}  // namespace zelba::testing_support
