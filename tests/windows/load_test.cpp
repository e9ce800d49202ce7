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

class WrongType : public StoredValues {
  public:
    WrongType() { data.wrongType = {"ichar"}; }
};

TEST_F(WrongType, TheLoadStopsAtAValueOfTheWrongTypeAndTheWindowStaysInUse) {
    ASSERT_EQ(questions.errors.size(), 1U);
    EXPECT_EQ(questions.errors[0], "'IChar' のデータ型が不正です");
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    EXPECT_EQ(form->Mode, 2);        // the page on view, so that its codes draw as its kind
    EXPECT_EQ(text("IEdit4"), "2");  // not reached: the start value
    EXPECT_EQ(text("JEdit6"), "72");
    edit("IEdit1")->setFocus();
    typeKeys("1490123456789");
    EXPECT_EQ(caption("IBtn"), "1");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(form->renderCount(), 1);
}

}  // namespace
}  // namespace zelba::testing_support
