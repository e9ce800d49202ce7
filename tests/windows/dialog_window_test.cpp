#include <gtest/gtest.h>

#include <QTimer>

#include "options/symbol_options.h"
#include "picture/publication_layout.h"
#include "store/fake_option_store.h"
#include "widgets/controls.h"
#include "windows/SetDlgU.h"
#include "windows/window_fixture.h"

namespace zelba {
namespace {

using testing_support::FakeOptionStore;
using testing_support::FakeStoreData;
using testing_support::WindowTest;

// The settings dialog over the real main window, both on one in-memory store.
class DialogOnWindow : public WindowTest {
  protected:
    FakeStoreData data;
    std::unique_ptr<TForm2> dialog;

    TForm1::StoreOpener opener() override { return FakeOptionStore::Opener(data); }
    void SetUp() override {
        WindowTest::SetUp();
        dialog = std::make_unique<TForm2>(*form, form.get());
    }
    void TearDown() override {
        dialog.reset();
        WindowTest::TearDown();
    }

    template <typename T = QWidget>
    T* inDialog(const char* name) {
        T* widget = dialog->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void clickInDialog(const char* name) { inDialog<QAbstractButton>(name)->click(); }
    // The main window's own control, not the dialog's of the same name.
    template <typename T = QWidget>
    T* inWindow(const char* name) {
        for (T* widget : form->findChildren<T*>(QString::fromUtf8(name))) {
            if (widget->window() == form.get()) {
                return widget;
            }
        }
        ADD_FAILURE() << name;
        return nullptr;
    }
};

TEST_F(DialogOnWindow, OkAppliesTheDialogsValuesThroughTheWindowsOwnHandlers) {
    dialog->show();
    clickInDialog("RadioButton1");
    clickInDialog("SRadio2");
    inDialog<QLineEdit>("SEdit8")->setText("25");
    clickInDialog("ICheck1");  // frame off
    inDialog<PageControl>("PageControl1")->selectPage(2);
    clickInDialog("OKBtn");

    EXPECT_FALSE(form->KindOptions(SymbolKind::S).RBtn);
    EXPECT_EQ(form->KindOptions(SymbolKind::S).Gp, 25);
    EXPECT_FALSE(form->KindOptions(SymbolKind::I).Fr);
    EXPECT_TRUE(inWindow<QAbstractButton>("SRadio2")->isChecked());
    EXPECT_TRUE(inWindow<ValueEdit>("IEdit4")->isGreyed());
    EXPECT_EQ(form->Mode, 2);
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    EXPECT_EQ(data.text("SGp"), "25");
    EXPECT_EQ(data.text("Mode"), "2");
    EXPECT_TRUE(form->flags.RegWrite);
    EXPECT_FALSE(form->flags.LastWrite);
}

TEST_F(DialogOnWindow, TheMagazineAndBookPagesOptionsAreShownStoredAndApplied) {
    // A book drawn on its page, its tier gap changed in the window.
    clickTab(5);
    typeInto("BIsbnEdit", "9784061234567");
    typeInto("BEdit2", "0093");
    pressKey(Qt::Key_Return);
    ASSERT_EQ(form->renderCount(), 1);
    inWindow<UpDown>("BTierGapUpDown")->step(2);
    ASSERT_EQ(form->renderCount(), 2);

    dialog->show();
    EXPECT_EQ(inDialog<PageControl>("PageControl1")->currentIndex(), 5);
    EXPECT_EQ(inDialog<QLineEdit>("BTierGapEdit")->text(), "6") << "the window's value";
    clickInDialog("RadioButton1");
    inDialog<UpDown>("BTierGapUpDown")->step(3);
    inDialog<UpDown>("MAddOnGapUpDown")->step(5);
    clickInDialog("OKBtn");

    EXPECT_EQ(data.text("BTierGap"), "9");
    EXPECT_EQ(data.text("MAddOnGap"), "12");
    EXPECT_EQ(data.text("Mode"), "0") << "Mode keeps to the four kinds' pages";
    EXPECT_EQ(inWindow<QLineEdit>("BTierGapEdit")->text(), "9");
    EXPECT_EQ(form->Publications.of(PublicationPage::Book).gap, 9);
    EXPECT_EQ(form->Publications.of(PublicationPage::Magazine).gap, 12);
    EXPECT_EQ(form->renderCount(), 3) << "the drawn book redrawn with the new gap";
    EXPECT_EQ(form->PageControl1->currentIndex(), 5);

    // The factory button puts the pages' factory values back too.
    dialog->show();
    questions.answer = true;
    clickInDialog("DefBtn");
    EXPECT_EQ(inDialog<QLineEdit>("BTierGapEdit")->text(), QString::number(kDefaultTierGap));
    EXPECT_EQ(inDialog<QLineEdit>("MAddOnGapEdit")->text(), "7");
    clickInDialog("CanBtn");
}

// The print options (BWR, 解像度, the quiet-zone marks) persist as every other option does,
// in each start-up mode and from each place they are set in: the main window's print panel
// and the dialog's. The bar height, set at the same place, shows what the mode keeps.
TEST_F(DialogOnWindow, PrintOptionsPersistAsTheOtherOptionsInEveryModeFromEveryPlace) {
    const char* const modes[] = {"RadioButton1", "RadioButton2", "RadioButton3"};
    for (const char* mode : modes) {
        for (const bool inTheDialog : {false, true}) {
            const std::string label = std::string(mode) + (inTheDialog ? ", dialog" : ", window");
            dialog.reset();  // before the window it stands over
            data = {};
            form = std::make_unique<TForm1>(opener());
            form->show();
            dialog = std::make_unique<TForm2>(*form, form.get());
            // The mode chosen first, with the factory values.
            dialog->show();
            clickInDialog(mode);
            clickInDialog("OKBtn");
            const auto set = [&](auto find) {
                find.template operator()<QLineEdit>("JEdit6")->setText("50");    // bar height
                find.template operator()<QLineEdit>("JEdit13")->setText("20");   // BWR
                find.template operator()<QLineEdit>("JEdit14")->setText("300");  // 解像度
                find.template operator()<QAbstractButton>("JCheck3")->setChecked(true);  // marks
            };
            if (inTheDialog) {
                dialog->show();
                clickInDialog(mode);
                set([this]<typename T>(const char* name) { return inDialog<T>(name); });
                clickInDialog("OKBtn");
            } else {
                // The main window's own, on its print panel: a window of its own, and not
                // within the dialog, which is the main window's child.
                set([this]<typename T>(const char* name) {
                    for (T* widget : form->findChildren<T*>(QString::fromUtf8(name))) {
                        bool ofTheDialog = false;
                        for (QObject* up = widget; up != nullptr; up = up->parent())
                            ofTheDialog = ofTheDialog || up == dialog.get();
                        if (!ofTheDialog)
                            return widget;
                    }
                    ADD_FAILURE() << name;
                    return static_cast<T*>(nullptr);
                });
            }
            ASSERT_EQ(form->KindOptions(SymbolKind::J).Bwr, 20) << label << ": applied";
            dialog.reset();
            form->close();
            form = std::make_unique<TForm1>(opener());
            form->show();
            const SymbolOptions& next = form->KindOptions(SymbolKind::J);
            const bool kept = next.Bh == 50;
            EXPECT_EQ(kept, std::string(mode) != "RadioButton3" &&
                                (inTheDialog || std::string(mode) == "RadioButton2"))
                << label;
            EXPECT_EQ(next.Bwr, kept ? 20 : 0) << label;
            EXPECT_EQ(next.Dpi, kept ? 300 : 0) << label;
            EXPECT_EQ(next.Marks, kept) << label;
        }
    }
}

TEST_F(DialogOnWindow, FactoryValuesThenOkPutEveryOptionBackInTheWindow) {
    inWindow<UpDown>("JUpDown3")->step(5);
    inWindow<QAbstractButton>("ECheck2")->click();
    inWindow<QAbstractButton>("SRadio2")->click();
    ASSERT_NE(form->KindOptions(SymbolKind::J), FactoryOptions(SymbolKind::J));
    dialog->show();
    questions.answer = true;
    clickInDialog("DefBtn");
    clickInDialog("OKBtn");
    for (SymbolKind kind : kAllKinds) {
        EXPECT_EQ(form->KindOptions(kind), FactoryOptions(kind)) << Kind(kind).letter;
    }
    // "標準" left in the dialog greys the gap in the window as well.
    EXPECT_TRUE(inWindow<ValueEdit>("JEdit8")->isGreyed());
    EXPECT_FALSE(form->flags.RegWrite);
    EXPECT_FALSE(form->flags.LastWrite);
}

TEST_F(DialogOnWindow, OpeningWithADrawnCodeDiscardsItAfterTheQuestion) {
    drawJan13();
    ASSERT_FALSE(form->CodeDigits.empty());
    questions.answer = true;
    bool shown = false;
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        shown = dialog->isVisible();
        dialog->reject();
    });
    closer.start(0);
    OpenSettings(*form, *dialog);
    EXPECT_TRUE(shown);
    EXPECT_EQ(questions.asked.size(), 1u);
    EXPECT_TRUE(form->CodeDigits.empty());
    EXPECT_TRUE(form->BarPattern.empty());
    EXPECT_EQ(text("JEdit1"), "");
    EXPECT_FALSE(previewShows());
}

}  // namespace
}  // namespace zelba
