#include <QFrame>

#include "window_fixture.h"

namespace zelba::testing_support {
namespace {

using Options = WindowTest;

// The looks the enabling rules give: which controls are enabled, which edits open.
struct JanLook {
    bool check1Enabled, check1Checked, check2Enabled, textSizeOpen, gapOpen;
};

class JanStates : public WindowTest {
  protected:
    JanLook look(char k) {
        const std::string l(1, k);
        auto* check1 = get<QCheckBox>((l + "Check1").c_str());
        auto* check2 = get<QCheckBox>((l + "Check2").c_str());
        auto* size = get<ValueEdit>((l + "Edit7").c_str());
        auto* gap = get<ValueEdit>((l + "Edit8").c_str());
        const bool sizeOpen = size->isEnabled() && size->upDown()->isEnabled() && !size->isGreyed();
        const bool gapOpen = gap->isEnabled() && gap->upDown()->isEnabled() && !gap->isGreyed();
        return {check1->isEnabled(), check1->isChecked(), check2->isEnabled(), sizeOpen, gapOpen};
    }
};

void ExpectLook(const JanLook& got, const JanLook& want) {
    EXPECT_EQ(got.check1Enabled, want.check1Enabled);
    EXPECT_EQ(got.check1Checked, want.check1Checked);
    EXPECT_EQ(got.check2Enabled, want.check2Enabled);
    EXPECT_EQ(got.textSizeOpen, want.textSizeOpen);
    EXPECT_EQ(got.gapOpen, want.gapOpen);
}

TEST_F(JanStates, EveryLayoutChoiceGivesItsEnablingStates) {
    for (char k : {'J', 'S'}) {
        SCOPED_TRACE(k);
        const std::string l(1, k);
        const SymbolOptions& options = form->Options[k == 'J' ? 0 : 1];
        // "標準" at start.
        ExpectLook(look(k), {false, false, false, false, true});
        // "バーを揃える", "文字なし" unchecked.
        click((l + "Radio2").c_str());
        ExpectLook(look(k), {true, false, true, true, true});
        EXPECT_FALSE(options.RBtn);
        // "バーを揃える", "文字なし" checked.
        click((l + "Check1").c_str());
        ExpectLook(look(k), {true, true, false, false, false});
        EXPECT_TRUE(options.Char);
        // "標準" while "文字なし" is checked unchecks it.
        click((l + "Radio1").c_str());
        ExpectLook(look(k), {false, false, false, false, true});
        EXPECT_TRUE(options.RBtn);
        EXPECT_FALSE(options.Char);
        trigger(k == 'J' ? "JAN8M" : "JAN13M");
    }
}

TEST_F(Options, TheHeadMarkKeepsItsValueThroughTheStandardLayout) {
    click("JRadio2");
    click("JCheck2");
    EXPECT_TRUE(form->Options[0].Head);
    click("JRadio1");
    EXPECT_TRUE(get<QCheckBox>("JCheck2")->isChecked());
    EXPECT_FALSE(get<QCheckBox>("JCheck2")->isEnabled());
    EXPECT_TRUE(form->Options[0].Head);
    click("JRadio2");
    EXPECT_TRUE(get<QCheckBox>("JCheck2")->isEnabled());
    EXPECT_TRUE(form->Options[0].Head);
}

TEST_F(Options, ItfCheckBoxesGreyTheirEdits) {
    trigger("ITF14M");
    auto* frameWidth = get<ValueEdit>("IEdit4");
    EXPECT_TRUE(get<QCheckBox>("ICheck1")->isChecked());  // factory: with frame
    EXPECT_FALSE(frameWidth->isGreyed());
    click("ICheck1");
    EXPECT_TRUE(frameWidth->isGreyed());
    EXPECT_FALSE(frameWidth->upDown()->isEnabled());
    EXPECT_FALSE(form->Options[2].Fr);
    for (const char* open :
         {"IEdit5", "IEdit6", "IEdit9", "IEdit10", "IEdit11", "IEdit12", "CopyIEdit"}) {
        EXPECT_FALSE(get<ValueEdit>(open)->isGreyed()) << open;
    }
    click("ICheck2");
    EXPECT_TRUE(get<ValueEdit>("IEdit7")->isGreyed());
    EXPECT_TRUE(get<ValueEdit>("IEdit8")->isGreyed());
    EXPECT_TRUE(form->Options[2].Char);
    click("ICheck2");
    EXPECT_FALSE(get<ValueEdit>("IEdit7")->isGreyed());
    EXPECT_FALSE(get<ValueEdit>("IEdit8")->isGreyed());
}

TEST_F(Options, EveryValueEditWritesItsField) {
    struct Case {
        const char* menu;
        const char* upDown;
        int kind;
        std::int32_t SymbolOptions::*int32;
        std::uint8_t SymbolOptions::*byte;
    };
    using O = SymbolOptions;
    const std::vector<Case> cases{
        {"JAN13M", "JUpDown1", 0, nullptr, &O::LMg},
        {"JAN13M", "JUpDown2", 0, nullptr, &O::RMg},
        {"JAN13M", "JUpDown3", 0, nullptr, &O::Bh},
        {"JAN13M", "JUpDown4", 0, &O::CopyRate, nullptr},
        {"JAN13M", "JUpDown6", 0, nullptr, &O::Gp},
        {"JAN13M", "JUpDown7", 0, nullptr, &O::TMg},
        {"JAN13M", "JUpDown8", 0, nullptr, &O::BMg},
        {"JAN8M", "SUpDown3", 1, nullptr, &O::Bh},
        {"ITF14M", "IUpDown1", 2, nullptr, &O::FrW},
        {"ITF14M", "IUpDown2", 2, nullptr, &O::Mg},
        {"ITF14M", "IUpDown5", 2, nullptr, &O::Fh},
        {"ITF14M", "IUpDown9", 2, nullptr, &O::LMg},
        {"ITF14M", "IUpDown10", 2, nullptr, &O::RMg},
        {"ITF16M", "EUpDown4", 3, &O::CopyRate, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upDown);
        trigger(c.menu);
        auto* upDown = get<UpDown>(c.upDown);
        upDown->step(1);
        const int shown = upDown->edit()->text().toInt();
        const SymbolOptions& options = form->Options[c.kind];
        EXPECT_EQ(c.int32 != nullptr ? options.*c.int32 : options.*c.byte, shown);
    }
}

TEST_F(Options, SpinnersStopAtTheEndsOfTheirRange) {
    auto* rate = get<ValueEdit>("CopyJEdit");
    rate->setFocus();
    for (int i = 0; i < 50; ++i) {
        get<UpDown>("JUpDown4")->step(10);
    }
    EXPECT_EQ(rate->text(), "500");
    pressKey(Qt::Key_Up);
    EXPECT_EQ(rate->text(), "500");
    EXPECT_EQ(form->Options[0].CopyRate, 500);
    pressKey(Qt::Key_Down);
    EXPECT_EQ(rate->text(), "499");
}

TEST_F(Options, ADrawnCodeIsRedrawnByEveryOptionAndOnlyThen) {
    // Nothing entered: fields change, nothing is drawn.
    click("JRadio2");
    get<UpDown>("JUpDown3")->step(1);
    EXPECT_EQ(form->renderCount(), 0);

    drawJan13();
    ASSERT_EQ(form->renderCount(), 1);
    int expected = 1;
    for (const char* upDown : {"JUpDown1", "JUpDown2", "JUpDown3", "JUpDown4", "JUpDown5",
                               "JUpDown6", "JUpDown7", "JUpDown8"}) {
        get<UpDown>(upDown)->step(1);
        EXPECT_EQ(form->renderCount(), ++expected) << upDown;
    }
    click("JCheck2");
    EXPECT_EQ(form->renderCount(), ++expected);
    const int before = form->renderCount();
    click("JRadio2");  // already chosen: nothing runs
    EXPECT_EQ(form->renderCount(), before);
    // The magnification scales the picture.
    get<ValueEdit>("CopyJEdit")->setText("100");
    const QSize full = form->Image1->size();
    get<ValueEdit>("CopyJEdit")->setText("200");
    EXPECT_EQ(form->Image1->size(), full * 2);
}

TEST_F(Options, ATypedGapIsStoredOrRefused) {
    drawJan13();
    const int drawn = form->renderCount();
    auto* gap = get<ValueEdit>("JEdit8");
    gap->setText("25");  // beyond the spinner but a byte: taken as typed
    EXPECT_EQ(form->Options[0].Gp, 25);
    EXPECT_EQ(form->renderCount(), drawn + 1);

    gap->setText("300");
    ASSERT_EQ(questions.errors.size(), 1U);
    EXPECT_EQ(questions.errors.back(), "'300' は 0～255 の範囲にありません");
    EXPECT_EQ(form->Options[0].Gp, 25);
    EXPECT_EQ(gap->text(), "25") << "the edit shows the value in use";
    EXPECT_EQ(form->renderCount(), drawn + 1);

    gap->setText("");
    ASSERT_EQ(questions.errors.size(), 2U);
    EXPECT_EQ(questions.errors.back(), "'' は整数ではありません");
    gap->setText("abc");
    EXPECT_EQ(questions.errors.back(), "'abc' は整数ではありません");
    gap->setText("-1");
    EXPECT_EQ(questions.errors.back(), "'-1' は 0～255 の範囲にありません");
    EXPECT_EQ(form->Options[0].Gp, 25);
    EXPECT_EQ(gap->text(), "25");
    EXPECT_EQ(form->renderCount(), drawn + 1);

    // Typing goes through the same handler: 30 is taken, the third digit refused and
    // taken back.
    gap->selectAll();
    gap->setFocus();
    typeKeys("7");
    EXPECT_EQ(form->Options[0].Gp, 7);
    gap->selectAll();
    typeKeys("300");
    EXPECT_EQ(form->Options[0].Gp, 30);
    EXPECT_EQ(gap->text(), "30");
    EXPECT_EQ(questions.errors.back(), "'300' は 0～255 の範囲にありません");
}

// The print options stand on the panel "印刷..." opens; a reduction that a smaller
// magnification would let take more than half a module is refused, and the edit shows the
// value the picture still uses.
TEST_F(Options, ThePrintPanelHoldsThePrintOptionsAndAnExcessiveReductionIsRefused) {
    auto* panel = form->findChild<QFrame*>("JPrintPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    click("JPrintBtn");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isAncestorOf(get("JEdit13")));
    edit("JEdit13")->setText("100");
    edit("JEdit14")->setText("600");
    click("JCheck3");
    EXPECT_EQ(form->Options[0].Bwr, 100);
    EXPECT_EQ(form->Options[0].Dpi, 600);
    EXPECT_TRUE(form->Options[0].Marks);
    EXPECT_TRUE(questions.errors.empty());
    panel->hide();

    // At 600 dpi 100 µm are 2 dots: half the 4 dots of a module at 30 %, more than half the
    // 3 at 20 %.
    edit("CopyJEdit")->setText("30");
    EXPECT_EQ(form->Options[0].CopyRate, 30);
    EXPECT_TRUE(questions.errors.empty());
    edit("CopyJEdit")->setText("20");
    ASSERT_EQ(questions.errors.size(), 1u);
    EXPECT_EQ(questions.errors.back(),
              "バー幅の縮小 100 µm はモジュール 0.127 mm の半分を超えます（細いバーがモジュールの"
              "半分より細くなります）");
    EXPECT_EQ(form->Options[0].CopyRate, 30);
    EXPECT_EQ(text("CopyJEdit"), "30");

    // A resolution or a reduction is typed, within its spinner's range.
    edit("CopyJEdit")->setText("100");
    edit("JEdit14")->setText("203");
    EXPECT_EQ(form->Options[0].Dpi, 203);
    edit("JEdit14")->setText("2401");
    EXPECT_EQ(questions.errors.back(), "'2401' は 0～2400 の範囲にありません");
    EXPECT_EQ(form->Options[0].Dpi, 203);
    EXPECT_EQ(text("JEdit14"), "203");
    edit("JEdit13")->setText("201");
    EXPECT_EQ(questions.errors.back(), "'201' は 0～200 の範囲にありません");
    EXPECT_EQ(form->Options[0].Bwr, 100);
    EXPECT_FALSE(edit("JEdit14")->isReadOnly());

    // ITF has no marks; its panel holds the reduction and the resolution.
    EXPECT_EQ(form->findChild<QCheckBox*>("ICheck3"), nullptr);
    EXPECT_TRUE(form->findChild<QFrame*>("IPrintPanel")->isAncestorOf(get("IEdit14")));
}

}  // namespace
}  // namespace zelba::testing_support
