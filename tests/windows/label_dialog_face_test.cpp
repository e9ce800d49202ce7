#include <gtest/gtest.h>

#include <QLabel>
#include <QPrinter>

#include "label_dialog_fixture.h"
#include "labels/label_font.h"
#include "support/folder_names.h"
#include "support/program_output.h"
#include "support/temporary_folder.h"

// The label-sheet dialog where fontconfig has no IPA Gothic: a label with text lines is
// refused in one message box, before any print or file; a label of the symbol alone prints
// as ever.

namespace zelba {
namespace {

using testing::Output;
using testing::ShellQuote;
using testing::ZXingRead;
using testing_support::LabelDialogTest;
using testing_support::ModalAnswer;

const QString kRefusal = QStringLiteral(
    "文字の行には書体 IPA ゴシックが要りますが、fontconfig に IPAGothic が見つかりません"
    "（Debian の fonts-ipafont-gothic にあります）");

// The process's fontconfig, from before the label font's first use, configured to give the
// system's fonts without any face of the family IPAGothic (its symbol font's cache in the
// test's folder too). The face, loaded once, is then missing for every test of the program.
class LabelDialogWithoutFaceTest : public LabelDialogTest {
  protected:
    TemporaryFolder fontconfig;

    void SetUp() override {
        const std::string configuration = fontconfig / "fonts.conf";
        QFile file(QString::fromStdString(configuration));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "<?xml version=\"1.0\"?>\n<fontconfig>\n"
            "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
            "  <selectfont><rejectfont><pattern><patelt name=\"family\"><string>IPAGothic"
            "</string></patelt></pattern></rejectfont></selectfont>\n</fontconfig>\n");
        file.close();
        qputenv("FONTCONFIG_FILE", QByteArray::fromStdString(configuration));
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(fontconfig / "cache"));
        ASSERT_EQ(LabelTextFont().Fault(), FaceFault::NotFound)
            << "the label font was loaded before the test could configure fontconfig";
        LabelDialogTest::SetUp();
    }
};

TEST_F(LabelDialogWithoutFaceTest, TextLinesAreRefusedInOneBoxAndNothingIsPrintedOrSaved) {
    const std::string path = writeList("shop.csv", "JAN,商品名\n4901234567894,りんご\n");
    bool printerAsked = false;
    int fileDialogs = 0;
    inDialog([&](LabelSheetDialog& dialog) {
        chooseTemplate(dialog, QStringLiteral("hisago:elm022"));
        chooseList(dialog, path);
        dialog.Design->LineCountEdit->setValue(1);
        EXPECT_TRUE(dialog.SummaryNote->text().endsWith(u'\n' + kRefusal))
            << dialog.SummaryNote->text().toStdString();
        dialog.choosePrinter = [&](QPrinter&) { return printerAsked = true; };
        QTest::mouseClick(dialog.PrintButton, Qt::LeftButton);
        ModalAnswer<QFileDialog> noFile([&](QFileDialog& files) {
            ++fileDialogs;
            files.reject();
        });
        QTest::mouseClick(dialog.SavePdfButton, Qt::LeftButton);
    });
    EXPECT_FALSE(printerAsked);
    EXPECT_EQ(fileDialogs, 0);
    ASSERT_EQ(questions.refused.size(), 2u);
    for (const Refusal& refusal : questions.refused) {
        EXPECT_EQ(refusal.text, kRefusal);
        EXPECT_EQ(refusal.caption, QStringLiteral("ラベル印刷"));
    }
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(questions.errors.empty());
    EXPECT_EQ(FileNames(files.path()), std::vector<std::string>{"shop.csv"});
}

TEST_F(LabelDialogWithoutFaceTest, ALabelWithoutTextLinesIsSavedAndReadsBack) {
    const std::string path = writeList("shop.csv", "JAN,商品名\n4901234567894,りんご\n");
    const std::string pdf = files / "codes.pdf";
    inDialog([&](LabelSheetDialog& dialog) {
        chooseTemplate(dialog, QStringLiteral("hisago:elm022"));
        chooseList(dialog, path);
        dialog.Design->LineCountEdit->setValue(0);
        EXPECT_FALSE(dialog.SummaryNote->text().contains(QStringLiteral("IPA")))
            << dialog.SummaryNote->text().toStdString();
        savePdf(dialog, pdf);
    });
    EXPECT_TRUE(questions.refused.empty());
    EXPECT_TRUE(questions.errors.empty());
    // Label 1 of ELM022, at (8.4, 8.8) mm, 48.3 × 25.4 mm: in pixels at 600 dpi.
    Output("pdftoppm -r 600 -gray -png -singlefile -x 198 -y 208 -W 1141 -H 600 " +
           ShellQuote(pdf) + ' ' + ShellQuote(files / "label"));
    EXPECT_EQ(ZXingRead(files / "label.png"), "4901234567894");
}

}  // namespace
}  // namespace zelba
