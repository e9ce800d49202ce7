#include "store/fake_option_store.h"
#include "window_fixture.h"

namespace zelba::testing_support {
namespace {

using EmptyStore = WindowTest;

TEST_F(EmptyStore, EveryControlShowsItsFactoryValueWithItsEnablingState) {
    const std::vector<std::pair<const char*, const char*>> values{
        {"JEdit6", "72"},     {"JEdit4", "11"}, {"JEdit5", "7"},  {"JEdit7", "18"},
        {"CopyJEdit", "100"}, {"JEdit8", "2"},  {"JEdit9", "3"},  {"JEdit10", "3"},
        {"SEdit6", "60"},     {"SEdit4", "7"},  {"IEdit5", "10"}, {"IEdit4", "5"},
        {"IEdit7", "13"},     {"IEdit6", "30"}, {"IEdit11", "3"}, {"EEdit12", "3"}};
    for (const auto& [name, value] : values) {
        EXPECT_EQ(text(name), value) << name;
    }
    for (SymbolKind kind : kAllKinds) {
        EXPECT_EQ(form->Options[static_cast<int>(kind)], FactoryOptions(kind));
    }
    for (const char* jan : {"J", "S"}) {
        const std::string l = jan;
        EXPECT_TRUE(get<QRadioButton>((l + "Radio1").c_str())->isChecked());
        EXPECT_FALSE(get<QCheckBox>((l + "Check1").c_str())->isEnabled());
        EXPECT_FALSE(get<QCheckBox>((l + "Check2").c_str())->isEnabled());
        EXPECT_TRUE(get<ValueEdit>((l + "Edit7").c_str())->isGreyed());
        EXPECT_FALSE(get<ValueEdit>((l + "Edit8").c_str())->isGreyed());
    }
    for (const char* itf : {"I", "E"}) {
        const std::string l = itf;
        EXPECT_TRUE(get<QCheckBox>((l + "Check1").c_str())->isChecked());
        EXPECT_FALSE(get<ValueEdit>((l + "Edit4").c_str())->isGreyed());
    }
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_EQ(form->Mode, 0);
    EXPECT_EQ(focusName(), "JEdit1");
    EXPECT_EQ(form->renderCount(), 0);
}

// A window whose store holds the given values, shown with a given Mode.
class StoredValues : public WindowTest {
  protected:
    FakeStoreData data;
    std::uint8_t mode = 0;
    TForm1::StoreOpener opener() override {
        data.values = stored();
        return FakeOptionStore::Opener(data);
    }
    void beforeShow() override { form->Mode = mode; }
    virtual std::map<QString, QString> stored() { return {}; }
};

class AlignedWithoutText : public StoredValues {
    std::map<QString, QString> stored() override {
        return {{"jrbtn", "0"}, {"jchar", "1"}, {"srbtn", "1"}, {"schar", "1"},
                {"ifr", "0"},   {"echar", "1"}, {"jgp", "25"},  {"scopyrate", "250"}};
    }
};

TEST_F(AlignedWithoutText, StoredCombinationsLoadWithTheirStates) {
    // JAN-13: aligned, without text.
    EXPECT_TRUE(get<QRadioButton>("JRadio2")->isChecked());
    EXPECT_TRUE(get<QCheckBox>("JCheck1")->isChecked());
    EXPECT_TRUE(get<QCheckBox>("JCheck1")->isEnabled());
    EXPECT_FALSE(get<QCheckBox>("JCheck2")->isEnabled());
    EXPECT_TRUE(get<ValueEdit>("JEdit7")->isGreyed());
    EXPECT_TRUE(get<ValueEdit>("JEdit8")->isGreyed());
    EXPECT_FALSE(form->Options[0].RBtn);
    EXPECT_TRUE(form->Options[0].Char);
    EXPECT_EQ(form->Options[0].Gp, 25);
    EXPECT_EQ(text("JEdit8"), "25");
    // JAN-8: standard and without text, a pair the handlers never make: taken as stored.
    EXPECT_TRUE(get<QRadioButton>("SRadio1")->isChecked());
    EXPECT_TRUE(get<QCheckBox>("SCheck1")->isChecked());
    EXPECT_FALSE(get<QCheckBox>("SCheck1")->isEnabled());
    EXPECT_TRUE(get<ValueEdit>("SEdit7")->isGreyed());
    EXPECT_TRUE(get<ValueEdit>("SEdit8")->isGreyed());
    EXPECT_TRUE(form->Options[1].Char);
    EXPECT_EQ(form->Options[1].CopyRate, 250);
    // ITF-14 without frame, ITF-16 without text.
    EXPECT_TRUE(get<ValueEdit>("IEdit4")->isGreyed());
    EXPECT_FALSE(form->Options[2].Fr);
    EXPECT_TRUE(get<ValueEdit>("EEdit7")->isGreyed());
    EXPECT_TRUE(get<ValueEdit>("EEdit8")->isGreyed());
    EXPECT_FALSE(get<ValueEdit>("EEdit4")->isGreyed());
}

class ModeTwo : public StoredValues {
  public:
    ModeTwo() { mode = 2; }
    std::map<QString, QString> stored() override { return {{"jbh", "300"}, {"jlmg", "5"}}; }
};

TEST_F(ModeTwo, ThePageOfModeIsShownWithTheFocusInItsFirstEdit) {
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    EXPECT_EQ(form->Mode, 2);
    EXPECT_EQ(focusName(), "IEdit1");
    // A byte out of its range loads as its factory value; one out of the spinner's range
    // loads as stored.
    EXPECT_EQ(text("JEdit6"), "72");
    EXPECT_EQ(form->Options[0].Bh, 72);
    EXPECT_EQ(text("JEdit4"), "5");
    EXPECT_EQ(form->Options[0].LMg, 5);
}

// A value of the wrong type loads as its factory value and the load goes on: the error
// shows once, every other stored option, the enabling states, the page and the focus are
// all applied, and the close in the settings-at-exit mode writes every good option back.
class WrongType : public StoredValues {
  public:
    WrongType() {
        mode = 2;
        data.wrongType = {"jbh", "ichar"};
    }
    std::map<QString, QString> stored() override {
        return {{"regwrite", "1"}, {"lastwrite", "1"},   {"mode", "2"}, {"jbh", "@"},
                {"sbh", "40"},     {"icopyrate", "200"}, {"efrw", "9"}, {"echar", "1"},
                {"ichar", "@"},    {"jlmg", "15"}};
    }
};

TEST_F(WrongType, LoadsItsFactoryValueAndEveryOtherOptionStillLoads) {
    ASSERT_EQ(questions.errors.size(), 1U) << "one error box for the whole load";
    EXPECT_EQ(questions.errors[0], "'JBh' のデータ型が不正です");
    // The wrong-typed values: factory value in the edit and in the field alike.
    EXPECT_EQ(text("JEdit6"), "72");
    EXPECT_EQ(form->Options[0].Bh, 72);
    EXPECT_FALSE(get<QCheckBox>("ICheck2")->isChecked());
    EXPECT_FALSE(form->Options[2].Char);
    // Every other option, before and after the failures.
    EXPECT_EQ(text("JEdit4"), "15");
    EXPECT_EQ(text("SEdit6"), "40");
    EXPECT_EQ(form->Options[1].Bh, 40);
    EXPECT_EQ(text("CopyIEdit"), "200");
    EXPECT_EQ(form->Options[2].CopyRate, 200);
    EXPECT_EQ(text("EEdit4"), "9");
    EXPECT_EQ(form->Options[3].FrW, 9);
    EXPECT_TRUE(form->Options[3].Char);
    // The enabling rules, the page of Mode and the focus.
    EXPECT_TRUE(get<ValueEdit>("EEdit7")->isGreyed()) << "text off greys the text size";
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    EXPECT_EQ(form->Mode, 2);
    EXPECT_EQ(focusName(), "IEdit1");

    data.writes.clear();
    form->close();
    EXPECT_EQ(data.text("JBh"), "72") << "the wrong-typed value is replaced by what was shown";
    EXPECT_EQ(data.text("JLMg"), "15");
    EXPECT_EQ(data.text("SBh"), "40");
    EXPECT_EQ(data.text("ICopyRate"), "200");
    EXPECT_EQ(data.text("EFrW"), "9");
    EXPECT_EQ(data.text("EChar"), "1");
    EXPECT_EQ(data.text("Mode"), "2");
}

TEST_F(WrongType, TheWindowStaysInUse) {
    typeKeys("1490123456789");
    EXPECT_EQ(caption("IBtn"), "1");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(form->renderCount(), 1);
}

}  // namespace
}  // namespace zelba::testing_support
