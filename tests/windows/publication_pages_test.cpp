// The magazine and book pages driven as a user drives them: typed entries, the check digit
// on the draw button, the picture on the clipboard read back by zbar, refusals, options
// and their store.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>

#include "cli/run_cli.h"
#include "picture/publication_layout.h"
#include "picture_readers.h"
#include "store/fake_option_store.h"
#include "widgets/controls.h"
#include "window_fixture.h"

namespace zelba::testing_support {
namespace {

// Every symbol zbar reads from the clipboard's raster, add-ons as their own lines, sorted.
std::string ClipboardReads() {
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) {
        return "no image";
    }
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("clipboard.png"));
    image.save(png);
    return Output("zbarimg -q -Sean5.enable -Sean2.enable " + ShellQuote(png) +
                  " 2>/dev/null | sort");
}

class PublicationPages : public WindowTest {
  protected:
    FakeStoreData store;
    TForm1::StoreOpener opener() override { return FakeOptionStore::Opener(store); }

    void openMagazinePage() { clickTab(4); }
    void openBookPage() { clickTab(5); }
    // Types the magazine's entry edit after edit, as the focus moves on.
    void typeMagazine(const char* code, const char* issue, const char* year, const char* price) {
        typeInto("MEdit1", code);
        typeInto("MEdit2", issue);
        typeInto("MEdit3", year);
        typeInto("MPriceEdit", price);
    }
    void typeBook(const char* isbn, const char* cCode, const char* price) {
        typeInto("BIsbnEdit", isbn);
        typeInto("BEdit2", cCode);
        typeInto("BPriceEdit", price);
    }
    // The window closed (it writes the store) and opened again on the store.
    void reopen() {
        form->close();
        startAgain();
    }
    // A new window on the store as it is, the first one dropped without its close.
    void startAgain() {
        form = std::make_unique<TForm1>(opener());
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

TEST_F(PublicationPages, AMagazineIsTypedAndDrawnWithItsAddOnOntoTheClipboard) {
    openMagazinePage();
    EXPECT_EQ(form->Mode, 4);
    EXPECT_EQ(focusName(), "MEdit1");
    typeKeys("12345");
    EXPECT_EQ(focusName(), "MEdit2") << "a full edit passes the focus on";
    typeKeys("06");
    typeKeys("7");
    // 491 0 12345 06 7 and its check digit.
    EXPECT_EQ(caption("MBtn"), "4");
    EXPECT_EQ(focusName(), "MPriceEdit");
    typeKeys("580");
    pressKey(Qt::Key_Return);

    ASSERT_TRUE(form->drawnPicture().has_value());
    EXPECT_TRUE(previewShows());
    EXPECT_EQ(ClipboardReads(), "EAN-13:4910123450674\nEAN-5:00580\n");
    EXPECT_TRUE(
        form->Status->ScanStatus->text().startsWith("読み取り確認: OK（4910123450674 00580）"))
        << form->Status->ScanStatus->text().toStdString();
    EXPECT_FALSE(form->Status->SizeStatus->text().isEmpty());
    EXPECT_TRUE(questions.refused.empty());
}

TEST_F(PublicationPages, AMagazinePriceOfTenThousandYenOrMoreIsWrittenAsZeros) {
    openMagazinePage();
    struct Case {
        const char* price;
        const char* addOn;
    };
    for (const Case& c : {Case{"0", "00000"}, Case{"9999", "09999"}, Case{"10000", "00000"},
                          Case{"9999999", "00000"}}) {
        click("MACBtn");
        typeMagazine("12345", "06", "7", c.price);
        click("MBtn");
        ASSERT_TRUE(form->DrawnPublication.has_value()) << c.price;
        EXPECT_EQ(form->DrawnPublication->addOn, c.addOn) << c.price;
    }
}

TEST_F(PublicationPages, ABookFromAnIsbn10IsDrawnAsTwoTiersThatBothReadBack) {
    openBookPage();
    EXPECT_EQ(focusName(), "BIsbnEdit");
    // ISBN-10 4-06-123456-0 is ISBN-13 978-4-06-123456-7.
    typeKeys("4-06-123456-0");
    EXPECT_EQ(caption("BBtn"), "7");
    typeInto("BEdit2", "0093");
    EXPECT_EQ(focusName(), "BPriceEdit");
    typeKeys("1500");
    pressKey(Qt::Key_Return);

    ASSERT_TRUE(form->DrawnPublication.has_value());
    EXPECT_EQ(form->DrawnPublication->upperText, "ISBN978-4-06-123456-7");
    EXPECT_EQ(form->DrawnPublication->lowerText, "C0093 \u00A51500E");
    EXPECT_EQ(ClipboardReads(), "EAN-13:1920093015004\nEAN-13:9784061234567\n");
    EXPECT_TRUE(form->Status->ScanStatus->text().startsWith(
        "読み取り確認: OK（9784061234567、1920093015004）"))
        << form->Status->ScanStatus->text().toStdString();
}

TEST_F(PublicationPages, AnEmptyBookPriceIsAnOpenPrice) {
    openBookPage();
    typeBook("978406123456", "0093", "");
    EXPECT_EQ(caption("BBtn"), "7") << "a missing check digit is computed";
    click("BBtn");
    ASSERT_TRUE(form->DrawnPublication.has_value());
    EXPECT_EQ(form->DrawnPublication->lowerCodeDigits, "000192009300000");
    EXPECT_EQ(form->DrawnPublication->lowerText, "C0093");
}

TEST_F(PublicationPages, BadEntriesAreRefusedWithTheirMessageAndDrawNothing) {
    struct Case {
        int page;
        std::vector<const char*> texts;
        const char* message;
    };
    const Case cases[] = {
        {5,
         {"9784061234568", "0093", "1500"},
         "ISBN '9784061234568' のチェックデジットが違います（正しくは 7）"},
        {5, {"9771234567898", "0093", "1500"}, "ISBN '9771234567898' は 978 か 979 で始まりません"},
        {5,
         {"9791234567896", "0093", "1500"},
         "ISBN '9791234567896' は国際 ISBN 機関のどの範囲にも入りません"},
        {5,
         {"97840612", "0093", "1500"},
         "ISBN は 13 桁か 10 桁です（チェックデジットを除けば 12 桁か 9 桁）: '97840612'"},
        {5, {"9784061234567", "93", "1500"}, "Cコードは 4 桁です: '93'"},
        {4, {"12345", "06", "7", ""}, "本体価格は数字で入力します: ''"},
        {4, {"1234", "06", "7", "580"}, "雑誌コードは 5 桁です: '1234'"},
    };
    for (const Case& c : cases) {
        questions.refused.clear();
        clickTab(c.page);
        const char* const names[2][4] = {{"MEdit1", "MEdit2", "MEdit3", "MPriceEdit"},
                                         {"BIsbnEdit", "BEdit2", "BPriceEdit", nullptr}};
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            edit(names[c.page - 4][i])->setText(QString::fromUtf8(c.texts[i]));
        }
        click(c.page == 4 ? "MBtn" : "BBtn");
        ASSERT_EQ(questions.refused.size(), 1U) << c.texts[0];
        EXPECT_EQ(questions.refused[0].text.toStdString(), c.message);
        EXPECT_EQ(questions.refused[0].caption, "描画できません");
        EXPECT_EQ(form->renderCount(), 0) << c.texts[0];
        EXPECT_FALSE(previewShows());
        EXPECT_FALSE(form->DrawnPublication.has_value());
    }
}

TEST_F(PublicationPages, AnOptionChangeRedrawsWithTheNewGapAndNoText) {
    openMagazinePage();
    typeMagazine("12345", "06", "7", "580");
    click("MBtn");
    ASSERT_EQ(form->renderCount(), 1);
    const int width = form->drawnPicture()->width;
    get<UpDown>("MAddOnGapUpDown")->step(3);
    EXPECT_EQ(form->renderCount(), 2);
    EXPECT_EQ(form->drawnPicture()->width, width + 3 * 2) << "three modules wider";
    EXPECT_EQ(form->Publications.of(PublicationPage::Magazine).gap, 10);

    get<QCheckBox>("MCheck1")->click();
    EXPECT_EQ(form->renderCount(), 3);
    bool anyText = false;
    for (const auto& element : form->drawnPicture()->primitives) {
        anyText |= std::holds_alternative<PlacedText>(element);
    }
    EXPECT_FALSE(anyText) << "文字なし leaves no text";
    EXPECT_EQ(ClipboardReads(), "EAN-13:4910123450674\nEAN-5:00580\n");
}

// The symbols are JAN-13s printed with the JAN-13 page's print options; a reduction that
// this page's magnification cannot take is left out, and the status line says so.
TEST_F(PublicationPages, TheJan13PagesPrintOptionsReachTheMagazine) {
    form->KindOptions(SymbolKind::J).Dpi = 600;
    form->KindOptions(SymbolKind::J).Bwr = 40;
    openMagazinePage();
    typeMagazine("12345", "06", "7", "580");
    click("MBtn");
    ASSERT_TRUE(form->drawnPicture().has_value());
    EXPECT_EQ(form->drawnPicture()->device, DeviceAtResolution(600));
    EXPECT_GT(form->drawnPicture()->fineness, 1) << "narrowed bars are recorded finer";
    EXPECT_EQ(ClipboardReads(), "EAN-13:4910123450674\nEAN-5:00580\n");
    EXPECT_TRUE(form->Status->RuleStatus->text().isEmpty())
        << form->Status->RuleStatus->text().toStdString();

    // 200 µm is more than half a module at 50 %.
    form->KindOptions(SymbolKind::J).Bwr = 200;
    form->Publications.of(PublicationPage::Magazine).symbol.CopyRate = 50;
    click("MBtn");
    ASSERT_TRUE(form->drawnPicture().has_value());
    EXPECT_EQ(form->drawnPicture()->fineness, 1) << "drawn without the reduction";
    EXPECT_TRUE(form->Status->RuleStatus->text().contains("縮小なしで描きました"))
        << form->Status->RuleStatus->text().toStdString();
}

TEST_F(PublicationPages, ThePagesOptionsAndThePageOnViewPersistWhenTheSettingsAtExitAreKept) {
    form.reset();
    store.values[QStringLiteral("lastwrite")] = QStringLiteral("1");
    startAgain();
    openBookPage();
    get<UpDown>("BTierGapUpDown")->step(6);
    get<UpDown>("BCopyRateUpDown")->step(-20);
    clickTab(4);
    get<UpDown>("MAddOnGapUpDown")->step(2);
    clickTab(0);
    get<UpDown>("JAddOnGapUpDown")->step(1);
    clickTab(5);
    reopen();

    EXPECT_EQ(store.text("Mode"), "0") << "Mode keeps to the four kinds' pages";
    EXPECT_EQ(store.text("PublicationPage"), "2");
    EXPECT_EQ(form->PageControl1->currentIndex(), 5) << "reopened on the book page";
    EXPECT_EQ(focusName(), "BIsbnEdit");
    EXPECT_EQ(text("BTierGapEdit"), "10");
    EXPECT_EQ(text("BCopyRateEdit"), "80");
    EXPECT_EQ(text("MAddOnGapEdit"), "9");
    EXPECT_EQ(text("JAddOnGapEdit"), "8");
    EXPECT_EQ(form->Publications.of(PublicationPage::Book).gap, 10);
    EXPECT_EQ(form->Publications.of(PublicationPage::Book).symbol.CopyRate, 80);
    EXPECT_EQ(form->Publications.jan13AddOnGap, 8);
}

TEST_F(PublicationPages, AnOlderStoreLoadsUnchangedWithFactoryValuesForThePages) {
    // A store as the four-page version left it: no value of the new pages.
    store.values = {{QStringLiteral("lastwrite"), QStringLiteral("1")},
                    {QStringLiteral("mode"), QStringLiteral("3")},
                    {QStringLiteral("jbh"), QStringLiteral("80")},
                    {QStringLiteral("ecopyrate"), QStringLiteral("150")}};
    form.reset();
    startAgain();
    EXPECT_EQ(form->Mode, 3);
    EXPECT_EQ(form->PageControl1->currentIndex(), 3);
    EXPECT_EQ(form->KindOptions(SymbolKind::J).Bh, 80);
    EXPECT_EQ(form->KindOptions(SymbolKind::E).CopyRate, 150);
    EXPECT_EQ(form->Publications.of(PublicationPage::Magazine),
              FactoryPublicationOptions(PublicationPage::Magazine));
    EXPECT_EQ(form->Publications.of(PublicationPage::Book),
              FactoryPublicationOptions(PublicationPage::Book));
    EXPECT_EQ(text("MAddOnGapEdit"), "7");
    EXPECT_EQ(text("BTierGapEdit"), QString::number(kDefaultTierGap));

    // Closed on the magazine page, the old values keep their names and meaning.
    clickTab(4);
    form->close();
    EXPECT_EQ(store.text("Mode"), "0");
    EXPECT_EQ(store.text("JBh"), "80");
    EXPECT_EQ(store.text("ECopyRate"), "150");
    EXPECT_EQ(store.text("PublicationPage"), "1");
}

TEST_F(PublicationPages, StoredValuesOutOfRangeLoadAsFactoryValues) {
    store.values = {{QStringLiteral("maddongap"), QStringLiteral("13")},
                    {QStringLiteral("btiergap"), QStringLiteral("-1")},
                    {QStringLiteral("jaddongap"), QStringLiteral("6")},
                    {QStringLiteral("mcopyrate"), QStringLiteral("501")},
                    {QStringLiteral("publicationpage"), QStringLiteral("3")},
                    {QStringLiteral("lastwrite"), QStringLiteral("1")}};
    form.reset();
    startAgain();
    EXPECT_EQ(form->Publications.of(PublicationPage::Magazine),
              FactoryPublicationOptions(PublicationPage::Magazine));
    EXPECT_EQ(form->Publications.of(PublicationPage::Book),
              FactoryPublicationOptions(PublicationPage::Book));
    EXPECT_EQ(form->Publications.jan13AddOnGap, 7);
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
}

TEST_F(PublicationPages, TheMenuOpensThePagesAndAskesBeforeADrawnCodeIsDiscarded) {
    trigger("MagazineM");
    EXPECT_EQ(form->PageControl1->currentIndex(), 4);
    typeMagazine("12345", "06", "7", "580");
    click("MBtn");
    questions.answer = false;
    trigger("BookM");
    EXPECT_EQ(questions.asked.size(), 1U);
    EXPECT_EQ(form->PageControl1->currentIndex(), 4);
    questions.answer = true;
    trigger("BookM");
    EXPECT_EQ(form->PageControl1->currentIndex(), 5);
    EXPECT_EQ(text("MEdit1"), "") << "the page left is emptied";
    EXPECT_FALSE(previewShows());
    EXPECT_EQ(focusName(), "BIsbnEdit");
}

}  // namespace

// zelba-cli's --set for a magazine or a book takes exactly the values the page's spinners
// take in the window: the magazine's right margin of 5 modules among them.
TEST_F(PublicationPages, ZelbaCliTakesTheRangesOfThePagesSpinners) {
    const struct {
        PublicationPage page;
        std::vector<std::string> drawn;
    } pages[] = {
        {PublicationPage::Magazine,
         {"draw", "magazine", "--code", "12345", "--issue", "06", "--year", "6", "--price", "580"}},
        {PublicationPage::Book,
         {"draw", "book", "--isbn", "4061234560", "--c-code", "0093", "--price", "1500"}},
    };
    const QTemporaryDir folder;
    const std::string file = folder.filePath(QStringLiteral("page.svg")).toStdString();
    int checked = 0;
    for (const auto& p : pages) {
        for (const PublicationOptionField& field : PublicationOptionFields(p.page)) {
            if (field.isFlag() || field.isGap()) {
                continue;  // a check box, and a gap that has its own option
            }
            const std::string name = PageLetter(p.page) + std::string(field.name) + "UpDown";
            const UpDown* spinner = get<UpDown>(name.c_str());
            const struct {
                int value;
                int status;
            } values[] = {{spinner->minimum() - 1, 2},
                          {spinner->minimum(), 0},
                          {spinner->maximum(), 0},
                          {spinner->maximum() + 1, 2}};
            for (const auto& v : values) {
                std::vector<std::string> args = p.drawn;
                const std::string setting = std::string(field.name) + "=" + std::to_string(v.value);
                args.insert(args.end(), {"--set", setting, "-o", file});
                const zelba::testing::Result r = zelba::testing::RunCli(args);
                EXPECT_EQ(r.status, v.status) << name << " " << setting << ": " << r.err;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 2 * 5 * 4);  // the magnification and four margins of each page
    EXPECT_EQ(get<UpDown>("MRMgUpDown")->minimum(), 5);
}

}  // namespace zelba::testing_support
