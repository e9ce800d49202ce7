// The pages' GS1 size as a user sets it: its edit's range and form from the use, typed and
// stepped sizes, a refused size keeping the one in use, the store's round trip, "GS1 標準",
// and the status line's advice at GS1's sizes.
#include <regex>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "options/gs1_size.h"
#include "store/fake_option_store.h"
#include "window_fixture.h"
#include "windows/gs1_size_entry.h"
#include "windows/publication_sheet.h"
#include "windows/window_pages.h"

namespace zelba::testing_support {
namespace {

class Gs1Size : public WindowTest {
  protected:
    FakeStoreData store;
    TForm1::StoreOpener opener() override { return FakeOptionStore::Opener(store); }

    Gs1SizeBox* box(const char* letter) {
        return get<Gs1SizeBox>((std::string(letter) + "Gs1Edit").c_str());
    }
    QCheckBox* check(const char* letter) {
        return get<QCheckBox>((std::string(letter) + "Gs1Check").c_str());
    }
    // Types a size into the edit and ends it with Enter, as a user does.
    void typeSize(const char* letter, const QString& text) {
        Gs1SizeBox* edit = box(letter);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    std::string sizeLine() const { return form->Status->SizeStatus->text().toStdString(); }
    std::string scanLine() const { return form->Status->ScanStatus->text().toStdString(); }
    void reopen() {
        form->close();
        form = std::make_unique<TForm1>(opener());
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

// The edit's ends are the use's range as the engine states it, in the form the use states
// sizes in; the arrows stop at them.
TEST_F(Gs1Size, EachPagesEditHasItsUsesFormAndRange) {
    struct Case {
        const char* letter;
        SymbolKind use;
        int decimals;
        const char* unitRange;  // the range the engine writes for the use
    };
    const std::vector<Case> cases{
        {"J", SymbolKind::J, 1, "80.0～200.0 %"},   {"S", SymbolKind::S, 1, "80.0～200.0 %"},
        {"I", SymbolKind::I, 3, "0.495～1.016 mm"}, {"E", SymbolKind::E, 3, "0.495～1.016 mm"},
        {"M", SymbolKind::J, 1, "80.0～200.0 %"},   {"B", SymbolKind::J, 1, "80.0～200.0 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        const Gs1SizeRange& range = Gs1SizeRangeOf(c.use);
        const bool percent = c.decimals == 1;
        const auto shown = [&](std::int32_t module) {
            return percent ? Gs1PercentOf(c.use, module) : module / 1e6;
        };
        Gs1SizeBox* edit = box(c.letter);
        EXPECT_FALSE(check(c.letter)->isChecked()) << "not set at start";
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_EQ(edit->decimals(), c.decimals);
        EXPECT_EQ(edit->toolTip().toStdString(),
                  percent ? Gs1PercentRangeText(c.use, "～") : Gs1ModuleRangeText(c.use, "～"));
        EXPECT_EQ(edit->toolTip().toStdString(), c.unitRange);
        EXPECT_DOUBLE_EQ(edit->value(), shown(range.nominal));
        edit->setValue(shown(range.least));
        edit->stepBy(-1);
        EXPECT_NEAR(edit->value(), shown(range.least), 1e-9) << "the arrows stop at the least";
        edit->stepBy(-10);
        EXPECT_NEAR(edit->value(), shown(range.least), 1e-9);
        edit->setValue(shown(range.most));
        edit->stepBy(10);
        EXPECT_NEAR(edit->value(), shown(range.most), 1e-9) << "and at the most";
    }
}

// A size set fixes the module exactly, whatever 倍率; typed and stepped sizes alike, with
// one decimal of percent for JAN and three of millimetres for ITF.
TEST_F(Gs1Size, TypedAndSteppedSizesFixTheModule) {
    drawJan13();
    const SymbolOptions& jan13 = form->KindOptions(SymbolKind::J);
    click("JGs1Check");
    EXPECT_EQ(jan13.Gs1Module, 330'000) << "checked: the nominal 100 %";
    EXPECT_TRUE(box("J")->isEnabled());
    EXPECT_NE(sizeLine().find("モジュール 0.330 mm（GS1 標準の 100.0 %）"), std::string::npos)
        << sizeLine();

    typeSize("J", "92.5");
    EXPECT_EQ(jan13.Gs1Module, 305'250);
    EXPECT_NE(sizeLine().find("モジュール 0.305 mm（GS1 標準の 92.5 %）"), std::string::npos)
        << sizeLine();
    box("J")->stepBy(1);
    EXPECT_EQ(jan13.Gs1Module, 305'580) << "a step is a tenth of a percent";
    box("J")->stepBy(-2);
    EXPECT_EQ(jan13.Gs1Module, 304'920);

    // 倍率 now scales the screen alone: the size in millimetres stays.
    const std::string before = sizeLine();
    edit("CopyJEdit")->setText("200");
    EXPECT_EQ(sizeLine(), before);

    click("JGs1Check");
    EXPECT_EQ(jan13.Gs1Module, kGs1NotSet) << "unchecked: not set, 倍率 sizes it again";
    EXPECT_NE(sizeLine().find("モジュール 1.058 mm"), std::string::npos) << sizeLine();

    trigger("ITF14M");
    typeInto("IEdit1", "1490123456789");
    pressKey(Qt::Key_Return);
    click("IGs1Check");
    typeSize("I", "0.660");
    EXPECT_EQ(form->KindOptions(SymbolKind::I).Gs1Module, 660'000);
    EXPECT_NE(sizeLine().find("モジュール 0.660 mm"), std::string::npos) << sizeLine();
    EXPECT_TRUE(questions.errors.empty());
}

// A typed size outside the use's range is refused with one message; the edit and the
// picture keep the size in use.
TEST_F(Gs1Size, ASizeOutsideTheRangeIsRefusedAndTheSizeInUseKept) {
    struct Case {
        const char* letter;
        const char* page;  // the menu entry that opens it
        const char* typed;
        const char* message;
        std::int32_t inUse;
    };
    const std::vector<Case> cases{
        {"J", "JAN13M", "79.9", "'79.9' は 80.0～200.0 % の範囲にありません", 330'000},
        {"S", "JAN8M", "200.1", "'200.1' は 80.0～200.0 % の範囲にありません", 330'000},
        {"I", "ITF14M", "0.494", "'0.494' は 0.495～1.016 mm の範囲にありません", 1'016'000},
        {"E", "ITF16M", "1.200", "'1.200' は 0.495～1.016 mm の範囲にありません", 1'016'000},
        {"B", "BookM", "50.0", "'50.0' は 80.0～200.0 % の範囲にありません", 330'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        trigger(c.page);
        click((std::string(c.letter) + "Gs1Check").c_str());
        questions.errors.clear();
        const double shown = box(c.letter)->value();
        typeSize(c.letter, c.typed);
        ASSERT_EQ(questions.errors.size(), 1u);
        EXPECT_EQ(questions.errors[0].toStdString(), c.message);
        EXPECT_DOUBLE_EQ(box(c.letter)->value(), shown);
        EXPECT_TRUE(check(c.letter)->isChecked());
    }
    EXPECT_EQ(form->KindOptions(SymbolKind::J).Gs1Module, 330'000);
    EXPECT_EQ(form->KindOptions(SymbolKind::E).Gs1Module, 1'016'000);
    EXPECT_EQ(form->Publications.of(PublicationPage::Book).symbol.Gs1Module, 330'000);
}

// A size whose module would leave the bar width reduction more than half of it is refused
// as a smaller magnification is.
TEST_F(Gs1Size, ASizeTheReductionWouldOvertakeIsRefused) {
    edit("JEdit13")->setText("150");  // BWR 150 µm: more than half of 0.264 mm
    click("JGs1Check");
    EXPECT_EQ(form->KindOptions(SymbolKind::J).Gs1Module, 330'000);
    questions.errors.clear();
    typeSize("J", "80.0");
    ASSERT_EQ(questions.errors.size(), 1u);
    EXPECT_TRUE(questions.errors[0].startsWith("バー幅の縮小"))
        << questions.errors[0].toStdString();
    EXPECT_EQ(form->KindOptions(SymbolKind::J).Gs1Module, 330'000);
    EXPECT_DOUBLE_EQ(box("J")->value(), 100.0);
}

// The settings at exit kept, on a store of an older version that holds no size.
class Gs1SizeAtExit : public Gs1Size {
  protected:
    void SetUp() override {
        store.values = {{"regwrite", "1"}, {"lastwrite", "1"}, {"jcopyrate", "120"}};
        Gs1Size::SetUp();
    }
};

// Kept at exit as the other options are; an older store, which has none, loads them not set.
TEST_F(Gs1SizeAtExit, TheSizesAreStoredPerPageAndLoadedAgain) {
    for (const char* letter : {"J", "S", "I", "E", "M", "B"}) {
        EXPECT_FALSE(check(letter)->isChecked()) << letter;
    }
    EXPECT_EQ(form->KindOptions(SymbolKind::J).CopyRate, 120) << "the older store's options load";
    click("JGs1Check");
    typeSize("J", "92.5");
    trigger("ITF14M");
    click("IGs1Check");
    typeSize("I", "0.660");
    trigger("BookM");
    click("BGs1Check");
    typeSize("B", "150.0");
    reopen();
    EXPECT_EQ(store.text("JGs1Module"), "305250");
    EXPECT_EQ(store.text("SGs1Module"), "0");
    EXPECT_EQ(store.text("IGs1Module"), "660000");
    EXPECT_EQ(store.text("BGs1Module"), "495000");
    EXPECT_EQ(form->KindOptions(SymbolKind::J).Gs1Module, 305'250);
    EXPECT_EQ(form->KindOptions(SymbolKind::I).Gs1Module, 660'000);
    EXPECT_EQ(form->KindOptions(SymbolKind::S).Gs1Module, kGs1NotSet);
    EXPECT_EQ(form->Publications.of(PublicationPage::Book).symbol.Gs1Module, 495'000);
    EXPECT_TRUE(check("J")->isChecked());
    EXPECT_DOUBLE_EQ(box("J")->value(), 92.5);
    EXPECT_DOUBLE_EQ(box("I")->value(), 0.660);
    EXPECT_DOUBLE_EQ(box("B")->value(), 150.0);
    EXPECT_FALSE(check("S")->isChecked());
    EXPECT_FALSE(check("M")->isChecked());
}

// "GS1 標準" puts GS1's nominal symbol into the options and their controls, at the size in
// force or at 100 %, and the picture redraws at it.
TEST_F(Gs1Size, ThePresetShowsGs1sNominalSymbolAndRedraws) {
    drawJan13();
    click("JGs1Btn");
    const SymbolOptions& jan13 = form->KindOptions(SymbolKind::J);
    EXPECT_EQ(jan13.Gs1Module, 330'000);
    EXPECT_EQ(jan13.Bh, 70);
    EXPECT_EQ(jan13.LMg, 11);
    EXPECT_EQ(jan13.RMg, 7);
    EXPECT_FALSE(jan13.RBtn);
    EXPECT_EQ(text("JEdit6"), "70");
    EXPECT_EQ(text("JEdit4"), "11");
    EXPECT_EQ(text("JEdit9"), "0");
    EXPECT_TRUE(get<QRadioButton>("JRadio2")->isChecked());
    EXPECT_TRUE(get<ValueEdit>("JEdit7")->isEnabled()) << "the aligned layout's text size";
    EXPECT_TRUE(check("J")->isChecked());
    EXPECT_DOUBLE_EQ(box("J")->value(), 100.0);
    // GS1's nominal EAN-13: 37.29 × 25.93 mm, here within a drawing unit.
    EXPECT_EQ(sizeLine().rfind("37.29 × 25.91 mm", 0), 0u) << sizeLine();
    EXPECT_EQ(form->Status->RuleStatus->text().toStdString(),
              "用途の規則: POS 用 JAN の規則を満たす");

    // At a size already set the preset keeps it; ITF's bars reach GS1's 31.75 mm.
    trigger("ITF14M");
    typeInto("IEdit1", "1490123456789");
    pressKey(Qt::Key_Return);
    click("IGs1Check");
    typeSize("I", "0.495");
    click("IGs1Btn");
    const SymbolOptions& itf14 = form->KindOptions(SymbolKind::I);
    EXPECT_EQ(itf14.Gs1Module, 495'000);
    EXPECT_EQ(itf14.Bh, 65);
    EXPECT_TRUE(itf14.Fr);
    EXPECT_EQ(itf14.Mg, 10);
    EXPECT_EQ(text("IEdit6"), "65");
    EXPECT_TRUE(get<QCheckBox>("ICheck1")->isChecked());
    EXPECT_DOUBLE_EQ(box("I")->value(), 0.495);

    // The magazine: its add-on 7 modules on, 5 modules of quiet zone after it.
    trigger("MagazineM");
    typeInto("MEdit1", "12345067");
    typeInto("MPriceEdit", "580");
    pressKey(Qt::Key_Return);
    click("MGs1Btn");
    const PublicationOptions& magazine = form->Publications.of(PublicationPage::Magazine);
    EXPECT_EQ(magazine.symbol.Gs1Module, 330'000);
    EXPECT_EQ(magazine.symbol.RMg, 5);
    EXPECT_EQ(magazine.gap, 7);
    EXPECT_EQ(text("MRMgEdit"), "5");
    EXPECT_NE(sizeLine().find("モジュール 0.330 mm（GS1 標準の 100.0 %）"), std::string::npos)
        << sizeLine();
    EXPECT_TRUE(questions.errors.empty());
}

// The percents of GS1's nominal that a status line names: the size's own and every one its
// advice offers ("倍率 50 %" as the module it gives, "GS1 標準の 102.6 %").
std::vector<double> NamedGs1Percents(const std::string& line) {
    std::vector<double> named;
    static const std::regex gs1("GS1 標準の ([0-9.]+) %");
    static const std::regex rate("倍率 ([0-9]+) %");
    for (std::sregex_iterator m(line.begin(), line.end(), gs1), end; m != end; ++m) {
        named.push_back(std::stod((*m)[1]));
    }
    for (std::sregex_iterator m(line.begin(), line.end(), rate), end; m != end; ++m) {
        // 倍率 N: a module of N / 50 pixels at 96 dpi.
        named.push_back(Gs1PercentOf(SymbolKind::J, std::stoi((*m)[1]) * 25'400'000 / 96 / 50));
    }
    return named;
}

// At GS1's own sizes the advice keeps to them: at 倍率 62 (GS1's 99.3 %) the raster's
// 1.24-pixel module fails while the exact picture reads, and the line says so and names
// a resolution, never a size under GS1's 80 %; the same with a GS1 size of 100 % set and
// no resolution.
TEST_F(Gs1Size, TheAdviceAtGs1SizesNamesNoSizeOutsideGs1sRange) {
    drawJan13();
    struct Case {
        const char* what;
        const char* rate;
        bool gs1Size;
    };
    for (const Case& c : {Case{"倍率 62", "62", false}, Case{"GS1 100 % at 倍率 62", "62", true},
                          Case{"GS1 100 % at 倍率 100", "100", true}}) {
        SCOPED_TRACE(c.what);
        if (check("J")->isChecked() != c.gs1Size) {
            click("JGs1Check");
        }
        edit("CopyJEdit")->setText(c.rate);
        const std::string scan = scanLine();
        for (const std::string& line : {sizeLine(), scan}) {
            for (double percent : NamedGs1Percents(line)) {
                EXPECT_GE(percent, 80.0) << line;
                EXPECT_LE(percent, 200.0) << line;
            }
        }
        EXPECT_EQ(scan.find("倍率 50 %"), std::string::npos) << scan;
        if (std::string(c.rate) == "62") {
            EXPECT_NE(scan.find("SVG・EMF・PDF は正確で、読み取れます"), std::string::npos) << scan;
            EXPECT_NE(scan.find("印刷の解像度を"), std::string::npos) << scan;
        } else {
            EXPECT_EQ(scan.rfind("読み取り確認: OK", 0), 0u) << scan;
        }
    }
    EXPECT_NE(sizeLine().find("GS1 標準の 100.0 %"), std::string::npos) << sizeLine();
}

}  // namespace
}  // namespace zelba::testing_support
