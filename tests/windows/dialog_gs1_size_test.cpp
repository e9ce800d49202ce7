// The settings dialog's GS1 sizes, on the print options' panel of each kind's page: shown,
// stored and applied as the other options are.
#include "windows/dialog_fixture.h"

namespace zelba {
namespace {

class DialogGs1Size : public SettingsDialog {
  protected:
    Gs1SizeEntry* mainSize(SymbolKind kind) { return host.OptionControls(kind).gs1Size; }
    // The controls on a page's print panel, a window of its own.
    template <typename T>
    T* onPanel(const char* name) {
        const QString letter = QString::fromUtf8(name).left(1);
        auto* panel = dialog->findChild<QWidget*>(letter + QStringLiteral("PrintPanel"));
        T* control = panel != nullptr ? panel->findChild<T*>(QString::fromUtf8(name)) : nullptr;
        if (control == nullptr) {
            throw std::logic_error(std::string("no control ") + name);
        }
        return control;
    }
    QCheckBox* check(const char* name) { return onPanel<QCheckBox>(name); }
    Gs1SizeBox* box(const char* name) { return onPanel<Gs1SizeBox>(name); }
};

// In the stored-settings mode the dialog shows the stored sizes (one the use does not allow
// as not set), its OK stores every page's and the main window takes them through its own
// handler.
TEST_F(DialogGs1Size, TheStoredSizesAreShownStoredAndApplied) {
    storedSettingsMode();
    host.store.values = {{"jgs1module", "305250"}, {"igs1module", "660000"}, {"sgs1module", "100"}};
    mainSize(SymbolKind::E)->show(800'000);  // changed since: not shown
    dialog->show();
    EXPECT_TRUE(check("JGs1Check")->isChecked());
    EXPECT_DOUBLE_EQ(box("JGs1Edit")->value(), 92.5);
    EXPECT_DOUBLE_EQ(box("IGs1Edit")->value(), 0.660);
    EXPECT_FALSE(check("SGs1Check")->isChecked()) << "outside GS1's range: not set";
    EXPECT_FALSE(check("EGs1Check")->isChecked());

    check("EGs1Check")->click();  // the nominal 1.016 mm
    host.handlerCalls.clear();
    ok();
    EXPECT_EQ(stored("JGs1Module"), "305250");
    EXPECT_EQ(stored("SGs1Module"), "0");
    EXPECT_EQ(stored("IGs1Module"), "660000");
    EXPECT_EQ(stored("EGs1Module"), "1016000");
    EXPECT_EQ(stored("BGs1Module"), "0") << "the book's page as the main window holds it";
    for (const char* call : {"JGs1=305250", "IGs1=660000", "EGs1=1016000"}) {
        EXPECT_NE(std::find(host.handlerCalls.begin(), host.handlerCalls.end(), call),
                  host.handlerCalls.end())
            << call;
    }
    EXPECT_EQ(mainSize(SymbolKind::J)->module(), 305'250);
    EXPECT_EQ(mainSize(SymbolKind::E)->module(), 1'016'000);
}

// In the other modes the dialog shows the main window's sizes, and its factory values have
// none.
TEST_F(DialogGs1Size, TheMainWindowsSizesAreShownAndTheFactoryValuesHaveNone) {
    host.flags = {.PosWrite = false, .RegWrite = true, .LastWrite = true};
    mainSize(SymbolKind::S)->show(400'000);
    dialog->show();
    EXPECT_TRUE(check("SGs1Check")->isChecked());
    EXPECT_DOUBLE_EQ(box("SGs1Edit")->value(), 121.2);
    EXPECT_FALSE(check("JGs1Check")->isChecked());

    questions.answers = {true};
    button("DefBtn")->click();
    EXPECT_FALSE(check("SGs1Check")->isChecked());
    EXPECT_FALSE(box("SGs1Edit")->isEnabled());
    host.handlerCalls.clear();
    ok();
    EXPECT_EQ(mainSize(SymbolKind::S)->module(), kGs1NotSet);
    EXPECT_EQ(host.handlerCalls, std::vector<QString>{"SGs1=0"});
}

}  // namespace
}  // namespace zelba
