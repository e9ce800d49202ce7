#include <gtest/gtest.h>

#include <filesystem>

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>

#include "label_dialog_fixture.h"
#include "labels/label_design.h"
#include "windows/label_sheet_preview.h"

// The label-sheet dialog driven as a user drives it: the command in the file menu, the
// template search, the list's preview and columns, the label's design, the preview of
// each sheet, Save as PDF and Print, with every label of their PDFs read back; its
// choices and each printer's offset kept; a JAN page's code sent as a one-row list.

namespace zelba {
namespace {

using testing::CheckPrintedLabels;
using testing::Output;
using testing::PdfPage;
using testing::ShellQuote;
using testing_support::LabelDialogTest;
using testing_support::Row;

// A shop's list as Excel saves it in UTF-8: a header, a code, a name and a price; one row
// whose code is no code.
const std::string kShopList =
    "JAN,商品名,価格\n"
    "4901234567894,りんごジュース,128\n"
    "4900000000016,みかん,1280\n"
    "abc,不正な行,100\n"
    "4900000000023,ぶどう,98\n";

std::vector<ProductRow> ShopRows() {
    return {Row("4901234567894", {"りんごジュース", "128"}),
            Row("4900000000016", {"みかん", "1280"}), Row("4900000000023", {"ぶどう", "98"})};
}

TEST_F(LabelDialogTest, TheCommandStandsAfterThePrintCommandsAndNeedsNoPicture) {
    QMenu* file = get<QMenu>("File1");
    QStringList names;
    for (QAction* action : file->actions()) {
        names << action->objectName();
    }
    EXPECT_EQ(names, (QStringList{"Save1", "N7", "Print1", "Preview1", "LabelSheet1"}));
    QAction* command = get<QAction>("LabelSheet1");
    EXPECT_EQ(command->text(), QStringLiteral("ラベル印刷(&L)..."));
    EXPECT_TRUE(command->isEnabled());
    EXPECT_FALSE(get<QAction>("Print1")->isEnabled());
    inDialog([](LabelSheetDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ラベル印刷"));
        EXPECT_TRUE(dialog.isModal());
        EXPECT_FALSE(dialog.PrintButton->isEnabled());
        EXPECT_FALSE(dialog.SavePdfButton->isEnabled());
    });
}

TEST_F(LabelDialogTest, TheSearchFindsSheetsByPartMakerAndSize) {
    inDialog([](LabelSheetDialog& dialog) {
        QTableWidget* list = dialog.Search->TemplateList;
        search(dialog, QStringLiteral("elm022"));
        ASSERT_GE(list->rowCount(), 1);
        EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("Hisago"));
        EXPECT_EQ(list->item(0, 1)->text(), QStringLiteral("ELM022"));
        EXPECT_EQ(list->item(0, 2)->text(), QStringLiteral("48.3 × 25.4 mm"));
        EXPECT_EQ(list->item(0, 3)->text(), QStringLiteral("44"));
        EXPECT_EQ(list->item(0, 4)->text(), QStringLiteral("A4"));

        // A size finds the sheets within half a millimetre of it.
        search(dialog, QStringLiteral("48.3x25.4"));
        ASSERT_GE(list->rowCount(), 2);
        bool elm022 = false;
        for (int row = 0; row < list->rowCount(); ++row) {
            const QStringList size = list->item(row, 2)->text().split(u' ');
            ASSERT_EQ(size.size(), 4) << row;
            EXPECT_NEAR(size[0].toDouble(), 48.3, 0.5) << row;
            EXPECT_NEAR(size[2].toDouble(), 25.4, 0.5) << row;
            elm022 = elm022 || list->item(row, 1)->text() == QStringLiteral("ELM022");
        }
        EXPECT_TRUE(elm022);
        // Our own Japanese sheets are among them.
        search(dialog, QStringLiteral("a-one"));
        EXPECT_GE(list->rowCount(), 7);

        search(dialog, QStringLiteral("no-such-sheet"));
        EXPECT_EQ(list->rowCount(), 0);
        EXPECT_EQ(dialog.Search->MatchNote->text(),
                  QStringLiteral("「no-such-sheet」に合うテンプレートはありません。"));
        EXPECT_EQ(dialog.chosenTemplate(), nullptr);
    });
}

// The settings folder, and with it the user's template folder, in the test's own folder
// while it stands.
class ConfigHomeIn {
  public:
    explicit ConfigHomeIn(const std::string& folder) : saved_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder));
        std::filesystem::create_directories(folder + "/Quorvik/labels");
    }
    ~ConfigHomeIn() {
        if (saved_.isNull()) {
            qunsetenv("XDG_CONFIG_HOME");
        } else {
            qputenv("XDG_CONFIG_HOME", saved_);
        }
    }

  private:
    QByteArray saved_;
};

// The user's own sheets are found beside the others; a file of theirs that is refused is
// said, naming it, and its neighbours still load.
TEST_F(LabelDialogTest, TheUsersOwnSheetsAreFoundAndARefusedFileIsSaid) {
    const ConfigHomeIn home(files.path());
    writeList("Quorvik/labels/shop.xml",
              "<Glabels-templates><Template brand=\"Shop\" part=\"P-40\" size=\"A4\" "
              "_description=\"Our labels\"><Label-rectangle id=\"0\" width=\"40mm\" "
              "height=\"20mm\" round=\"0mm\"><Layout nx=\"5\" ny=\"13\" x0=\"5mm\" "
              "y0=\"18.5mm\" dx=\"40mm\" dy=\"20mm\"/></Label-rectangle></Template>"
              "</Glabels-templates>\n");
    writeList("Quorvik/labels/broken.xml", "<Glabels-templates><Template brand=");
    inDialog([](LabelSheetDialog& dialog) {
        search(dialog, QStringLiteral("shop:p-40"));
        ASSERT_EQ(dialog.Search->TemplateList->rowCount(), 1);
        EXPECT_EQ(dialog.Search->TemplateList->item(0, 3)->text(), QStringLiteral("65"));
        EXPECT_TRUE(dialog.Search->FaultNote->isVisible());
        EXPECT_TRUE(dialog.Search->FaultNote->text().contains(QStringLiteral("broken.xml")))
            << dialog.Search->FaultNote->text().toStdString();
    });
}

// glabels' own files are no user's to mend: their faults are not said.
TEST_F(LabelDialogTest, NoFaultIsSaidWhenOnlyGlabelsOwnFilesHaveThem) {
    const ConfigHomeIn home(files.path());
    inDialog([](LabelSheetDialog& dialog) {
        EXPECT_FALSE(dialog.Search->FaultNote->isVisible())
            << dialog.Search->FaultNote->text().toStdString();
    });
}

TEST_F(LabelDialogTest, TheListsPreviewShowsItsRowsAsMappedAndItsBadRows) {
    const std::string path = writeList("shop.csv", kShopList + ",空のコード,1\n");
    inDialog([&](LabelSheetDialog& dialog) {
        chooseList(dialog, path);
        QTableWidget* preview = dialog.List->ListPreview;
        ASSERT_EQ(preview->rowCount(), 5);
        EXPECT_EQ(preview->item(0, 0)->text(), QStringLiteral("2"));  // after the header
        EXPECT_EQ(preview->item(0, 1)->text(), QStringLiteral("4901234567894"));
        EXPECT_EQ(preview->item(0, 2)->text(), QStringLiteral("りんごジュース"));
        EXPECT_EQ(preview->item(0, 3)->text(), QStringLiteral("128"));
        // The empty code is the list's bad row, in red with its message.
        const int errors = preview->columnCount() - 1;
        EXPECT_FALSE(preview->item(4, errors)->text().isEmpty());
        EXPECT_EQ(preview->item(4, 0)->foreground().color(), QColor(0xC0, 0, 0));
        EXPECT_TRUE(dialog.List->ListNote->text().contains(QStringLiteral("不正な行 1 行")))
            << dialog.List->ListNote->text().toStdString();

        // The header's names are the columns to choose from.
        QComboBox* code = dialog.List->CodeColumnCombo;
        EXPECT_FALSE(dialog.List->TextColumnCombos[0]->isEnabled());
        chooseText(code, QStringLiteral("JAN"));
        EXPECT_TRUE(dialog.List->TextColumnCombos[0]->isEnabled());
        chooseText(dialog.List->TextColumnCombos[0], QStringLiteral("価格"));
        EXPECT_EQ(dialog.List->columns(), QStringLiteral("code=JAN,text=価格"));
        EXPECT_EQ(preview->item(0, 2)->text(), QStringLiteral("128"));
        EXPECT_EQ(preview->columnCount(), 5);  // line, code, one text, copies, error
    });
}

TEST_F(LabelDialogTest, AShiftJisListIsToldByItsBytesOrChosen) {
    // "JAN,商品名\n4901234567894,緑茶\n" as Japanese Excel saves it (CP932).
    const std::string path =
        writeList("sjis.csv", "JAN,\x8f\xa4\x95\x69\x96\xbc\r\n4901234567894,\x97\xce\x92\x83\r\n");
    inDialog([&](LabelSheetDialog& dialog) {
        chooseList(dialog, path);
        QTableWidget* preview = dialog.List->ListPreview;
        ASSERT_EQ(preview->rowCount(), 1);
        EXPECT_EQ(preview->item(0, 2)->text(), QStringLiteral("緑茶"));
        EXPECT_TRUE(dialog.List->ListNote->text().contains(QStringLiteral("Shift_JIS")));
        // UTF-8 forced: every row is refused for its bytes.
        chooseIndex(dialog.List->EncodingCombo, 1);
        ASSERT_GE(preview->rowCount(), 1);
        for (int row = 0; row < preview->rowCount(); ++row) {
            EXPECT_FALSE(preview->item(row, preview->columnCount() - 1)->text().isEmpty()) << row;
        }
        chooseIndex(dialog.List->EncodingCombo, 2);
        ASSERT_EQ(preview->rowCount(), 1);
        EXPECT_EQ(preview->item(0, 2)->text(), QStringLiteral("緑茶"));
    });
}

TEST_F(LabelDialogTest, ThePreviewShowsEachSheetAndPagesThroughThem) {
    std::string list;
    for (int i = 0; i < 50; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "49%010d,商品%d\n", i, i);
        list += line;
    }
    const std::string path = writeList("fifty.csv", list);
    inDialog([&](LabelSheetDialog& dialog) {
        chooseTemplate(dialog, QStringLiteral("hisago:elm022"));
        chooseList(dialog, path);
        EXPECT_EQ(dialog.count().sheets, 2);
        EXPECT_EQ(dialog.count().labels, 50u);
        ASSERT_TRUE(dialog.Preview->labels());
        EXPECT_EQ(dialog.Preview->labels()->labels.size(), 44u);
        EXPECT_EQ(dialog.SheetNumberLabel->text(), QStringLiteral("1 / 2 枚目"));
        EXPECT_FALSE(dialog.PreviousSheetButton->isEnabled());
        QTest::mouseClick(dialog.NextSheetButton, Qt::LeftButton);
        EXPECT_EQ(dialog.Preview->labels()->labels.size(), 6u);
        EXPECT_EQ(dialog.SheetNumberLabel->text(), QStringLiteral("2 / 2 枚目"));
        EXPECT_FALSE(dialog.NextSheetButton->isEnabled());

        // A partly used sheet: from label 17, the first sheet takes 28 and the rest go on.
        dialog.Design->StartEdit->setValue(17);
        EXPECT_EQ(dialog.sheetOnView(), 1);
        EXPECT_EQ(dialog.Preview->labels()->labels.size(), 28u);
        EXPECT_EQ(dialog.Preview->labels()->labels.front().place.number, 17);
        // Two labels a row fill three sheets.
        dialog.Design->CopiesEdit->setValue(2);
        EXPECT_EQ(dialog.count().sheets, 3);
        EXPECT_EQ(dialog.count().labels, 100u);
        // The preview paints the sheet without fault.
        EXPECT_FALSE(dialog.Preview->grab().isNull());
    });
}

TEST_F(LabelDialogTest, SaveAsPdfSaysTheBadRowsAndEveryLabelOfThePdfReadsBack) {
    const std::string path = writeList("shop.csv", kShopList);
    const std::string pdf = files / "shop.pdf";
    inDialog([&](LabelSheetDialog& dialog) {
        chooseTemplate(dialog, QStringLiteral("hisago:elm022"));
        chooseList(dialog, path);
        dialog.Design->LineCountEdit->setValue(2);
        chooseIndex(dialog.Design->LinePlaceCombos[0], 1);  // the name above the symbol
        chooseIndex(dialog.Design->PriceLineCombo, 2);
        chooseIndex(dialog.Design->PriceFormCombo, 1);  // ¥1,280
        EXPECT_TRUE(dialog.SummaryNote->text().contains(QStringLiteral("印刷できない行 1 行")))
            << dialog.SummaryNote->text().toStdString();
        savePdf(dialog, pdf);
        EXPECT_EQ(dialog.design().priceForm, PriceForm::YenSign);
        EXPECT_EQ(dialog.design().lines.at(0).place, TextPlace::Above);

        const testing::PrintedRun run = runOf(dialog);
        CheckPrintedLabels(PdfPage(pdf, 1, files), run, ShopRows(), {1, 2, 3}, files);
    });
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_TRUE(questions.asked[0].text.startsWith(
        QStringLiteral("印刷できない行が 1 行あります（ラベル 1 枚をスキップします）。\n4 行目: ")))
        << questions.asked[0].text.toStdString();
    EXPECT_TRUE(
        questions.asked[0].text.endsWith(QStringLiteral("残りのラベル 3 枚を保存しますか？")));
    EXPECT_TRUE(questions.refused.empty());
    // The sheet's paper, one page.
    const std::string info = Output("pdfinfo " + ShellQuote(pdf));
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
}

TEST_F(LabelDialogTest, APdfThatCannotBeWrittenIsOneErrorBoxNamingIt) {
    const std::string path = writeList("good.csv", "4901234567894,りんご\n");
    const std::string blocked = writeList("blocker", "a file, not a folder") + "/labels.pdf";
    inDialog([&](LabelSheetDialog& dialog) {
        chooseTemplate(dialog, QStringLiteral("hisago:elm022"));
        chooseList(dialog, path);
        savePdf(dialog, blocked);
    });
    ASSERT_EQ(questions.errors.size(), 1u);
    EXPECT_TRUE(questions.errors[0].startsWith(
        QStringLiteral("ファイル '%1' を保存できません（").arg(QString::fromStdString(blocked))))
        << questions.errors[0].toStdString();
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(questions.refused.empty());
}

// A name without ".pdf" gets it; a file of that name already there is asked about, as the
// window's Save As asks, since the file dialog asked about the name as typed.
TEST_F(LabelDialogTest, APdfNamedWithoutItsExtensionGetsItAndAnOldFileIsAskedAbout) {
    const std::string path = writeList("good.csv", "4901234567894,りんご\n");
    const std::string old = writeList("labels.txt.pdf", "the old file");
    questions.answer = false;
    inDialog([&](LabelSheetDialog& dialog) {
        chooseTemplate(dialog, QStringLiteral("hisago:elm022"));
        chooseList(dialog, path);
        savePdf(dialog, files / "labels.txt");
    });
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(
        questions.asked[0].text,
        QStringLiteral("%1 は既に存在します。置き換えますか？").arg(QString::fromStdString(old)));
    EXPECT_FALSE(questions.asked[0].okIsDefault);
    QFile kept(QString::fromStdString(old));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the old file"));

    questions.answer = true;
    inDialog([&](LabelSheetDialog& dialog) { savePdf(dialog, files / "labels.txt"); });
    EXPECT_EQ(Output("pdfinfo " + ShellQuote(old) + " | grep -c '^Pages:'"), "1\n");
}

TEST_F(LabelDialogTest, NoPdfWhenTheBadRowsAreNotToBeSkipped) {
    const std::string path = writeList("shop.csv", kShopList);
    questions.answer = false;
    inDialog([&](LabelSheetDialog& dialog) {
        chooseTemplate(dialog, QStringLiteral("hisago:elm022"));
        chooseList(dialog, path);
        QTest::mouseClick(dialog.SavePdfButton, Qt::LeftButton);  // no file dialog follows
    });
    EXPECT_EQ(questions.asked.size(), 1u);
}

TEST_F(LabelDialogTest, PrintPutsEachSheetOnAPageOfItsPaperWithTheOffsetAndNoScaling) {
    std::string list;
    for (int i = 0; i < 30; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "49%010d,品%d\n", i, i);
        list += line;
    }
    const std::string path = writeList("thirty.csv", list);
    const std::string printed = files / "printed.pdf";
    inDialog([&](LabelSheetDialog& dialog) {
        chooseTemplate(dialog, QStringLiteral("hisago:elm022"));
        chooseList(dialog, path);
        dialog.Design->StartEdit->setValue(17);
        dialog.OffsetXEdit->setValue(0.5);
        dialog.OffsetYEdit->setValue(-0.3);
        QPageLayout offered;
        dialog.choosePrinter = [&](QPrinter& printer) {
            offered = printer.pageLayout();
            // What the print dialog gives when the user chooses to print to a file, with
            // another paper chosen there.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(printed));
            printer.setPageSize(QPageSize(QPageSize::Letter));
            return true;
        };
        QTest::mouseClick(dialog.PrintButton, Qt::LeftButton);
        EXPECT_TRUE(offered.pageSize().isEquivalentTo(QPageSize(QPageSize::A4)));
        EXPECT_TRUE(offered.margins().isNull());
        EXPECT_TRUE(dialog.SummaryNote->text().startsWith(QStringLiteral("シート 2 枚")))
            << dialog.SummaryNote->text().toStdString();

        std::vector<ProductRow> rows;
        for (int i = 0; i < 30; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "49%010d", i);
            rows.push_back(Row(code, {"品" + std::to_string(i)}));
        }
        const testing::PrintedRun run = runOf(dialog);
        std::vector<int> first;
        for (int n = 17; n <= 44; ++n) {
            first.push_back(n);
        }
        CheckPrintedLabels(PdfPage(printed, 1, files), run, {rows.begin(), rows.begin() + 28},
                           first, files);
        CheckPrintedLabels(PdfPage(printed, 2, files), run, {rows[28], rows[29]}, {1, 2}, files);
    });
    const std::string info = Output("pdfinfo " + ShellQuote(printed));
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    // A4, not the Letter chosen in the print dialog (Qt's PDF rounds it to whole points).
    EXPECT_NE(info.find("pts (A4)"), std::string::npos) << info;
}

// The printed page and the saved PDF are one sheet: the same symbols and the same text
// lines in the same places, pixel for pixel but for the edges' shading.
TEST_F(LabelDialogTest, PrintAndTheSavedPdfShowTheSameSheet) {
    const std::string path = writeList("shop.csv", kShopList);
    const std::string saved = files / "saved.pdf", printed = files / "printed.pdf";
    questions.answer = true;
    inDialog([&](LabelSheetDialog& dialog) {
        chooseTemplate(dialog, QStringLiteral("hisago:elm022"));
        chooseList(dialog, path);
        chooseIndex(dialog.Design->PriceLineCombo, 2);
        dialog.OffsetXEdit->setValue(1.0);
        savePdf(dialog, saved);
        dialog.choosePrinter = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(printed));
            return true;
        };
        QTest::mouseClick(dialog.PrintButton, Qt::LeftButton);
    });
    const testing::Grey a = PdfPage(saved, 1, files), b = PdfPage(printed, 1, files);
    // Qt's PDF states its page in whole points: an A4 a pixel or two narrower at 600 dpi.
    EXPECT_NEAR(a.width, b.width, 3);
    EXPECT_NEAR(a.height, b.height, 3);
    std::size_t dark = 0, different = 0;
    for (int y = 0; y < std::min(a.height, b.height); ++y) {
        for (int x = 0; x < std::min(a.width, b.width); ++x) {
            dark += a.At(x, y) < 128;
            different += (a.At(x, y) < 128) != (b.At(x, y) < 128);
        }
    }
    EXPECT_GT(dark, 100'000u);  // three symbols with their lines at 600 dpi
    EXPECT_LT(different, dark / 100) << different << " of " << dark;
}

// At the page's 100 % a JAN-13 is wider than a 48.3 mm label: every row is refused, naming
// the largest magnification that fits, until the dialog's own magnification is set.
TEST_F(LabelDialogTest, ASymbolTooLargeForTheLabelIsRefusedNamingTheSizeThatFits) {
    form->KindOptions(SymbolKind::J) = FactoryOptions(SymbolKind::J);
    const std::string path = writeList("shop.csv", kShopList);
    inDialog([&](LabelSheetDialog& dialog) {
        chooseTemplate(dialog, QStringLiteral("hisago:elm022"));
        chooseList(dialog, path);
        EXPECT_EQ(dialog.count().labels, 0u);
        ASSERT_EQ(dialog.count().refused.size(), 4u);
        EXPECT_NE(dialog.count().refused[0].message.find("倍率 100 % のシンボル"),
                  std::string::npos)
            << dialog.count().refused[0].message;
        EXPECT_NE(dialog.count().refused[0].message.find("収まる最大の倍率は 37 % です"),
                  std::string::npos)
            << dialog.count().refused[0].message;
        EXPECT_FALSE(dialog.PrintButton->isEnabled());
        EXPECT_FALSE(dialog.Design->RateEdit->isEnabled());

        // The size it names fits, and one more does not.
        dialog.Design->RateCheck->setChecked(true);
        dialog.Design->RateEdit->setValue(38);
        EXPECT_EQ(dialog.count().labels, 0u);
        dialog.Design->RateEdit->setValue(37);
        EXPECT_EQ(dialog.count().labels, 3u);
        EXPECT_EQ(dialog.design().options[0].CopyRate, 37);
        EXPECT_TRUE(dialog.PrintButton->isEnabled());
    });
    EXPECT_EQ(store.text(QStringLiteral("LabelRate")), QStringLiteral("37"));
}

TEST_F(LabelDialogTest, TheChoicesAreThereAtTheNextOpening) {
    const std::string path = writeList("shop.csv", kShopList);
    inDialog([&](LabelSheetDialog& dialog) {
        chooseTemplate(dialog, QStringLiteral("hisago:elm022"));
        chooseList(dialog, path);
        chooseText(dialog.List->CodeColumnCombo, QStringLiteral("JAN"));
        chooseText(dialog.List->TextColumnCombos[0], QStringLiteral("商品名"));
        chooseIndex(dialog.List->EncodingCombo, 1);
        dialog.Design->LineSizeEdits[0]->setValue(9.5);
        chooseIndex(dialog.Design->LineAlignCombos[0], 2);
        dialog.Design->StartEdit->setValue(5);
        chooseIndex(dialog.Design->OrderCombo, 1);
    });
    EXPECT_EQ(store.text(QStringLiteral("LabelTemplate")), QStringLiteral("Hisago:ELM022"));
    inDialog([&](LabelSheetDialog& dialog) {
        ASSERT_NE(dialog.chosenTemplate(), nullptr);
        EXPECT_EQ(dialog.chosenTemplate()->part, "ELM022");
        EXPECT_EQ(dialog.List->listFile(), QString::fromStdString(path));
        EXPECT_EQ(dialog.List->encodingChoice(), 1);
        EXPECT_EQ(dialog.List->CodeColumnCombo->currentText(), QStringLiteral("JAN"));
        EXPECT_EQ(dialog.List->TextColumnCombos[0]->currentText(), QStringLiteral("商品名"));
        EXPECT_EQ(dialog.Design->LineSizeEdits[0]->value(), 9.5);
        EXPECT_EQ(dialog.Design->LineAlignCombos[0]->currentIndex(), 2);
        EXPECT_EQ(dialog.Design->StartEdit->value(), 5);
        EXPECT_EQ(dialog.plan().order, LabelOrder::Down);
    });
}

TEST_F(LabelDialogTest, EachPrinterKeepsItsOwnOffset) {
    inDialog([](LabelSheetDialog& dialog) {
        dialog.offerPrinters({QStringLiteral("EPSON PX-S505"), QStringLiteral("Canon G3310")});
        chooseIndex(dialog.PrinterCombo, 0);
        dialog.OffsetXEdit->setValue(0.5);
        dialog.OffsetYEdit->setValue(-1.2);
        chooseIndex(dialog.PrinterCombo, 1);
        EXPECT_EQ(dialog.OffsetXEdit->value(), 0.0);
        EXPECT_EQ(dialog.OffsetYEdit->value(), 0.0);
        dialog.OffsetYEdit->setValue(2.0);
        chooseIndex(dialog.PrinterCombo, 0);
        EXPECT_EQ(dialog.OffsetXEdit->value(), 0.5);
        EXPECT_EQ(dialog.OffsetYEdit->value(), -1.2);
        EXPECT_EQ(dialog.plan().offsetY, -1.2);
    });
    EXPECT_EQ(store.text(QStringLiteral("LabelOffsetX:EPSON%20PX-S505")), QStringLiteral("500"));
    EXPECT_EQ(store.text(QStringLiteral("LabelOffsetY:EPSON%20PX-S505")), QStringLiteral("-1200"));
    EXPECT_EQ(store.text(QStringLiteral("LabelOffsetY:Canon%20G3310")), QStringLiteral("2000"));
    EXPECT_EQ(store.text(QStringLiteral("LabelPrinter")), QStringLiteral("EPSON PX-S505"));
    inDialog([](LabelSheetDialog& dialog) {
        dialog.offerPrinters({QStringLiteral("Canon G3310"), QStringLiteral("EPSON PX-S505")});
        EXPECT_EQ(dialog.printerName(), QStringLiteral("EPSON PX-S505"));
        EXPECT_EQ(dialog.OffsetYEdit->value(), -1.2);
    });
}

TEST_F(LabelDialogTest, AJanPagesDrawnCodeIsOfferedAsAOneRowList) {
    drawJan13();
    inDialog([](LabelSheetDialog& dialog) {
        QCheckBox* offered = dialog.List->OneCodeCheck;
        EXPECT_TRUE(offered->isVisible());
        EXPECT_TRUE(offered->isChecked());
        EXPECT_TRUE(offered->text().contains(QStringLiteral("4901234567894")));
        EXPECT_FALSE(dialog.List->ListFileEdit->isEnabled());
        ASSERT_EQ(dialog.List->ListPreview->rowCount(), 1);
        EXPECT_EQ(dialog.List->ListPreview->item(0, 1)->text(), QStringLiteral("4901234567894"));
        chooseTemplate(dialog, QStringLiteral("hisago:elm022"));
        EXPECT_EQ(dialog.count().labels, 1u);
        // The whole sheet of the one code, as copies.
        dialog.Design->CopiesEdit->setValue(44);
        EXPECT_EQ(dialog.count().sheets, 1);
        EXPECT_EQ(dialog.Preview->labels()->labels.size(), 44u);
        offered->setChecked(false);
        EXPECT_TRUE(dialog.List->ListFileEdit->isEnabled());
        EXPECT_EQ(dialog.count().labels, 0u);
    });
}

TEST_F(LabelDialogTest, NoCodeIsOfferedFromAnItfPageOrBeforeADraw) {
    typeInto("JEdit1", "49");  // typed, not drawn
    inDialog(
        [](LabelSheetDialog& dialog) { EXPECT_FALSE(dialog.List->OneCodeCheck->isVisible()); });
    trigger("ITF14M");
    inDialog(
        [](LabelSheetDialog& dialog) { EXPECT_FALSE(dialog.List->OneCodeCheck->isVisible()); });
}

}  // namespace
}  // namespace zelba
