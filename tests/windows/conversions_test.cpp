#include "encoding/code_digits.h"
#include "window_fixture.h"

namespace zelba::testing_support {
namespace {

using Conversions = WindowTest;

// A code edit and its text; one without a name is none.
struct Field {
    const char* name = nullptr;
    const char* text = nullptr;
};

struct Entry {
    const char* menu;
    Field fields[3];
};

void Enter(WindowTest& t, TForm1& form, const Entry& entry) {
    form.findChild<QAction*>(entry.menu)->trigger();
    for (const auto& [name, text] : entry.fields) {
        if (name == nullptr) {
            continue;
        }
        form.findChild<QLineEdit*>(name)->setText(text);
    }
    (void)t;
}

struct ConversionCase {
    Entry source;
    const char* button;
    const char* questionText;
    const char* questionCaption;
    Field target[3];
    int mode;
    const char* focus;
    bool complete;
};

TEST_F(Conversions, EveryConversionMovesItsDigitsAfterTheQuestion) {
    const std::array<ConversionCase, 8> cases{{
        {{"JAN13M", {{"JEdit1", "12"}, {"JEdit2", "34567"}, {"JEdit3", "89012"}}},
         "JITF14Btn",
         "JAN13のデータをITF14に移植します。移植後JAN13データは破棄されます。",
         "ITF14に移植してもよろしいですか?",
         {{"IEdit1", ""}, {"IEdit2", "1234567"}, {"IEdit3", "89012"}},
         2,
         "IEdit1",
         false},
        {{"JAN13M", {{"JEdit1", "12"}, {"JEdit2", "34567"}, {"JEdit3", "89012"}}},
         "JITF16Btn",
         "JAN13のデータをITF16に移植します。移植後JAN13データは破棄されます。",
         "ITF16に移植してもよろしいですか?",
         {{"EEdit1", ""}, {"EEdit2", "1234567"}, {"EEdit3", "89012"}},
         3,
         "EEdit1",
         false},
        {{"JAN8M", {{"SEdit1", "1234567"}}},
         "SITF14Btn",
         "JAN8のデータをITF14に移植します。移植後JAN8データは破棄されます。",
         "ITF14に移植してもよろしいですか?",
         {{"IEdit2", "0000012"}, {"IEdit3", "34567"}},
         2,
         "IEdit1",
         false},
        {{"JAN8M", {{"SEdit1", "1234567"}}},
         "SITF16Btn",
         "JAN8のデータをITF16に移植します。移植後JAN8データは破棄されます。",
         "ITF16に移植してもよろしいですか?",
         {{"EEdit1", ""}, {"EEdit2", "0000012"}, {"EEdit3", "34567"}},
         3,
         "EEdit1",
         false},
        {{"ITF14M", {{"IEdit1", "3"}, {"IEdit2", "1234567"}, {"IEdit3", "89012"}}},
         "IJAN13Btn",
         "ITF14のデータをJAN13に移植します。移植後ITF14データは破棄されます。",
         "JAN13に移植してもよろしいですか?",
         {{"JEdit1", "12"}, {"JEdit2", "34567"}, {"JEdit3", "89012"}},
         0,
         "JBtn",
         true},
        {{"ITF14M", {{"IEdit1", "3"}, {"IEdit2", "0000012"}, {"IEdit3", "34567"}}},
         "IJAN8Btn",
         "ITF14のデータをJAN8に移植します。移植後ITF14データは破棄されます。",
         "JAN8に移植してもよろしいですか?",
         {{"SEdit1", "1234567"}},
         1,
         "SBtn",
         true},
        {{"ITF16M", {{"EEdit1", "45"}, {"EEdit2", "0000012"}, {"EEdit3", "34567"}}},
         "EJAN13Btn",
         "ITF16のデータをJAN13に移植します。移植後ITF16データは破棄されます。",
         "JAN13に移植してもよろしいですか?",
         {{"JEdit1", "00"}, {"JEdit2", "00012"}, {"JEdit3", "34567"}},
         0,
         "JBtn",
         true},
        {{"ITF16M", {{"EEdit1", "45"}, {"EEdit2", "0000012"}, {"EEdit3", "34567"}}},
         "EJAN8Btn",
         "ITF16のデータをJAN8に移植します。移植後ITF16データは破棄されます。",
         "JAN8に移植してもよろしいですか?",
         {{"SEdit1", "1234567"}},
         1,
         "SBtn",
         true},
    }};
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.button);
        Enter(*this, *form, c.source);
        pressKey(Qt::Key_Return);  // drawn, so that a redraw would show
        ASSERT_TRUE(previewShows());
        questions.asked.clear();
        click(c.button);
        ASSERT_EQ(questions.asked.size(), 1U);
        EXPECT_EQ(questions.asked[0].text, c.questionText);
        EXPECT_EQ(questions.asked[0].caption, c.questionCaption);
        for (const auto& [name, _] : c.source.fields) {
            if (name != nullptr) {
                EXPECT_EQ(text(name), "") << name;
            }
        }
        for (const auto& [name, expected] : c.target) {
            if (name != nullptr) {
                EXPECT_EQ(text(name), expected) << name;
            }
        }
        EXPECT_EQ(form->Mode, c.mode);
        EXPECT_EQ(form->PageControl1->currentIndex(), c.mode);
        EXPECT_EQ(focusName(), c.focus);
        EXPECT_EQ(!form->CodeDigits.empty(), c.complete);
        EXPECT_TRUE(form->BarPattern.empty());
        EXPECT_FALSE(previewShows());
        // An option change of the target draws nothing until its draw button is pressed.
        const int drawn = form->renderCount();
        form->findChild<UpDown*>(QString(QChar(Kind(SymbolKind(c.mode)).letter)) + "UpDown3")
            ->step(1);
        EXPECT_EQ(form->renderCount(), drawn);
        trigger("N4");
    }
}

TEST_F(Conversions, ItfCodesNotBehindFiveZerosAreRefusedForJan8) {
    for (const char* menu : {"ITF14M", "ITF16M"}) {
        SCOPED_TRACE(menu);
        const bool itf14 = std::string(menu) == "ITF14M";
        Enter(*this, *form,
              {menu,
               {{itf14 ? "IEdit1" : "EEdit1", itf14 ? "3" : "33"},
                {itf14 ? "IEdit2" : "EEdit2", "1234567"},
                {itf14 ? "IEdit3" : "EEdit3", "89012"}}});
        questions.refused.clear();
        questions.asked.clear();
        trigger("JAN8UM");
        ASSERT_EQ(questions.refused.size(), 1U);
        EXPECT_EQ(questions.refused[0].text, itf14 ? "このITF14コードは、JAN8に移植できません。"
                                                   : "このITF16コードは、JAN8に移植できません。");
        EXPECT_EQ(questions.refused[0].caption, "移植できません。");
        EXPECT_TRUE(questions.asked.empty());
        EXPECT_EQ(text(itf14 ? "IEdit2" : "EEdit2"), "1234567");
        EXPECT_EQ(form->Mode, itf14 ? 2 : 3);
        // The same code goes to JAN-13.
        trigger("JAN13RM");
        EXPECT_EQ(text("JEdit1"), "12");
        EXPECT_EQ(text("JEdit3"), "89012");
        trigger("N4");
    }
}

TEST_F(Conversions, CancelIncompleteCodesAndOtherPagesChangeNothing) {
    Enter(*this, *form, {"JAN13M", {{"JEdit1", "12"}, {"JEdit2", "34567"}, {"JEdit3", "89012"}}});
    questions.answer = false;
    click("JITF14Btn");
    EXPECT_EQ(questions.asked.size(), 1U);
    EXPECT_EQ(form->Mode, 0);
    EXPECT_EQ(text("JEdit3"), "89012");
    EXPECT_EQ(text("IEdit2"), "");

    questions.answer = true;
    trigger("JAN13RM");  // a JAN page has no conversion to JAN-13
    trigger("JAN8UM");
    EXPECT_EQ(questions.asked.size(), 1U);
    EXPECT_EQ(form->Mode, 0);

    edit("JEdit3")->setText("8901");
    trigger("ITF14PM");
    click("JITF16Btn");
    EXPECT_EQ(questions.asked.size(), 1U);
    EXPECT_EQ(form->Mode, 0);
}

TEST_F(Conversions, RoundTripsThroughTheMenuRestoreTheJanCode) {
    Enter(*this, *form, {"JAN13M", {{"JEdit1", "12"}, {"JEdit2", "34567"}, {"JEdit3", "89012"}}});
    const std::string jan13 = form->CodeDigits;
    const QString check = caption("JBtn");
    trigger("ITF14PM");
    typeKeys("0");  // the indicator digit
    EXPECT_EQ(caption("IBtn"), "8");
    EXPECT_EQ(caption("IBtn"), check);
    trigger("JAN13RM");
    EXPECT_EQ(form->CodeDigits, jan13);

    click("JACBtn");
    Enter(*this, *form, {"JAN8M", {{"SEdit1", "1234567"}}});
    const std::string jan8 = form->CodeDigits;
    trigger("ITF16TM");
    EXPECT_EQ(text("EEdit2"), "0000012");
    typeKeys("99");
    trigger("JAN8UM");
    EXPECT_EQ(form->CodeDigits, jan8);
    EXPECT_EQ(focusName(), "SBtn");
}

}  // namespace
}  // namespace zelba::testing_support
