#include <QLabel>

#include "options/symbol_options.h"
#include "picture/publication_layout.h"
#include "window_fixture.h"

namespace zelba::testing_support {
namespace {

using AddOnEntry = WindowTest;

TEST_F(AddOnEntry, AJan13WithAnAddOnIsDrawnWithItAndBothAreReadBack) {
    typeInto("JAddOnEdit", "12345");
    drawJan13();
    ASSERT_TRUE(form->drawnPicture().has_value());
    PublicationPicture expected;
    expected.codeDigits = form->CodeDigits;
    expected.addOn = "12345";
    EXPECT_EQ(form->drawnPicture()->width,
              PublicationWidth(expected, FactoryOptions(SymbolKind::J)));
    EXPECT_TRUE(
        form->Status->ScanStatus->text().startsWith("読み取り確認: OK（4901234567894 12345）"))
        << form->Status->ScanStatus->text().toStdString();
    EXPECT_TRUE(questions.refused.empty());
}

TEST_F(AddOnEntry, AnEmptyAddOnDrawsTheSymbolAloneAndAnIncompleteOneIsRefused) {
    drawJan13();
    ASSERT_TRUE(form->drawnPicture().has_value());
    EXPECT_EQ(form->drawnPicture()->width,
              PictureWidth(SymbolKind::J, FactoryOptions(SymbolKind::J)));

    typeInto("JAddOnEdit", "123");
    // The add-on's change leaves the code complete; the draw is refused.
    click("JBtn");
    ASSERT_EQ(questions.refused.size(), 1U);
    EXPECT_EQ(questions.refused[0].text, "アドオンは 2 桁か 5 桁です: '123'");
    EXPECT_EQ(form->renderCount(), 1);
}

TEST_F(AddOnEntry, AFullAddOnAfterACompleteCodeMovesOnToTheDrawButton) {
    typeInto("JEdit1", "49");
    typeKeys("0123456789");
    typeInto("JAddOnEdit", "00580");
    EXPECT_EQ(QApplication::focusWidget(), get("JBtn"));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(form->drawnPicture().has_value());
    EXPECT_EQ(form->AddOn, "00580");
}

TEST_F(AddOnEntry, AllClearEmptiesTheAddOnToo) {
    typeInto("JAddOnEdit", "12");
    drawJan13();
    click("JACBtn");
    EXPECT_EQ(edit("JAddOnEdit")->text(), "");
}

}  // namespace
}  // namespace zelba::testing_support
