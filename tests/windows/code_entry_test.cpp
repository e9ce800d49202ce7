#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

#include "encoding/code_digits.h"
#include "window_fixture.h"

namespace zelba::testing_support {
namespace {

using CodeEntry = WindowTest;

TEST_F(CodeEntry, FullEditsPassTheFocusOnAndTheCompleteCodeShowsItsCheckDigit) {
    typeInto("JEdit1", "49");
    EXPECT_EQ(focusName(), "JEdit2");
    typeKeys("01234");
    EXPECT_EQ(focusName(), "JEdit3");
    EXPECT_EQ(form->CodeDigits, "");
    typeKeys("56789");
    EXPECT_EQ(form->CodeDigits, "000490123456789");
    EXPECT_EQ(caption("JBtn"), "4");
    EXPECT_EQ(focusName(), "JBtn");
}

TEST_F(CodeEntry, EveryKindBuildsItsCodeDigits) {
    struct Case {
        SymbolKind kind;
        const char* menu;
        std::vector<const char*> keys;  // typed into the first edit, the focus moves on
        const char* codeDigits;
        const char* button;
    };
    const std::vector<Case> cases{
        {SymbolKind::S, "JAN8M", {"4901234"}, "000000004901234", "SBtn"},
        {SymbolKind::I, "ITF14M", {"1", "4901234", "56789"}, "001490123456789", "IBtn"},
        {SymbolKind::E, "ITF16M", {"12", "4901234", "56789"}, "012490123456789", "EBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        trigger(c.menu);
        for (const char* keys : c.keys) {
            typeKeys(keys);
        }
        EXPECT_EQ(form->CodeDigits, c.codeDigits);
        EXPECT_EQ(caption(c.button), QString::number(CalcCheckDigit(c.codeDigits)));
        EXPECT_EQ(focusName(), c.button);
        click((std::string(1, Kind(c.kind).letter) + "ACBtn").c_str());
    }
    // The examples: JAN-8 4901234 has 7, ITF-14 1 4901234 56789 has 1.
    EXPECT_EQ(CalcCheckDigit("000000004901234"), 7);
    EXPECT_EQ(CalcCheckDigit("001490123456789"), 1);
}

TEST_F(CodeEntry, EditsFilledOutOfOrderEndOnTheDrawButton) {
    typeInto("JEdit3", "56789");
    EXPECT_EQ(focusName(), "JEdit3");
    typeInto("JEdit2", "01234");
    EXPECT_EQ(focusName(), "JEdit3");
    typeInto("JEdit1", "49");
    EXPECT_EQ(form->CodeDigits, "000490123456789");
    EXPECT_EQ(focusName(), "JBtn");
}

TEST_F(CodeEntry, OnlyDigitsAndBackspaceGetThroughTheKeyFilter) {
    trigger("JAN8M");
    typeKeys("4a9 -.");
    EXPECT_EQ(text("SEdit1"), "49");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(text("SEdit1"), "49");
    pressKey(Qt::Key_Backspace);
    EXPECT_EQ(text("SEdit1"), "4");
    // Backspace in an empty edit stays there.
    trigger("JAN13M");
    edit("JEdit2")->setFocus();
    pressKey(Qt::Key_Backspace);
    EXPECT_EQ(focusName(), "JEdit2");
}

TEST_F(CodeEntry, TextFromAnInputMethodPassesTheKeyFilterToo) {
    trigger("JAN8M");
    CodeEdit* sEdit1 = get<CodeEdit>("SEdit1");
    EXPECT_FALSE(sEdit1->testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodEvent composing(QStringLiteral("４９"), {});
    QApplication::sendEvent(sEdit1, &composing);
    QInputMethodEvent commit;
    // Full-width digits, as a Japanese input method commits them, go in as digits.
    commit.setCommitString(QStringLiteral("４9０1a"));
    QApplication::sendEvent(sEdit1, &commit);
    EXPECT_EQ(text("SEdit1"), "4901");
    typeKeys("234");
    EXPECT_EQ(text("SEdit1"), "4901234");
    EXPECT_EQ(caption("SBtn"), QString::number(CalcCheckDigit("000000004901234")));
    EXPECT_TRUE(questions.errors.empty());
}

// An input method in full-width mode may send each digit as a key of its own.
TEST_F(CodeEntry, TypedFullWidthDigitsGoInAsDigits) {
    const struct {
        const char* menu;
        const char* edit;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"JAN8M", "SEdit1", "４９０１２３４", "4901234"},
        {"JAN13M", "JEdit1", "４ａ９", "49"},
        {"ITF14M", "IEdit1", "１", "1"},
    };
    for (const auto& c : cases) {
        trigger(c.menu);
        // Each character a key of its own, its text as the input method sends it.
        for (QChar typed : QString::fromUtf8(c.typed)) {
            QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key_unknown, QString(typed),
                                Qt::NoModifier);
        }
        EXPECT_EQ(text(c.edit), c.shown) << c.typed;
        if (std::string(c.menu) == "JAN8M") {
            EXPECT_EQ(form->CodeDigits, "000000004901234") << "a complete entry";
        }
    }
    EXPECT_TRUE(questions.errors.empty());
}

TEST_F(CodeEntry, KeysThatTypeNoCharacterStillEdit) {
    trigger("JAN8M");
    typeKeys("4901");
    pressKey(Qt::Key_Home);
    // X11 gives the Delete key the text DEL; it is still a key that types nothing.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    QApplication::sendEvent(focus(), &del);
    EXPECT_EQ(text("SEdit1"), "901");
    pressKey(Qt::Key_Right);
    pressKey(Qt::Key_Backspace);
    EXPECT_EQ(text("SEdit1"), "01");
    pressKey(Qt::Key_End);
    typeKeys("5");
    EXPECT_EQ(text("SEdit1"), "015");
}

TEST_F(CodeEntry, EnterOnTheDrawButtonDrawsOntoTheClipboardAndThePreview) {
    drawJan13();
    EXPECT_EQ(form->renderCount(), 1);
    EXPECT_FALSE(form->BarPattern.empty());
    EXPECT_TRUE(previewShows());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    // At 100 % the JAN-13 picture of the factory options is 226 × 178.
    EXPECT_EQ(form->Image1->size(), QSize(226, 178));
    pressKey(Qt::Key_Space);
    EXPECT_EQ(form->renderCount(), 2);
}

TEST_F(CodeEntry, APictureThatCannotBeMadeLeavesThePreviewAndTheClipboardAsTheyWere) {
    drawJan13();
    ASSERT_TRUE(previewShows());
    const QMimeData* before = QGuiApplication::clipboard()->mimeData();
    const QByteArray svgBefore = before->data(QStringLiteral("image/svg+xml"));
    ASSERT_FALSE(svgBefore.isEmpty());

    // A magnification no control offers: the picture would be too large to create.
    form->KindOptions(SymbolKind::J).CopyRate = 100000;
    get<UpDown>("JUpDown3")->step(1);
    ASSERT_EQ(questions.errors.size(), 1u) << "the failure reaches the error box";
    EXPECT_EQ(form->renderCount(), 1);
    EXPECT_TRUE(previewShows());
    EXPECT_EQ(form->Image1->size(), QSize(226, 178));
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml")),
              svgBefore);
}

TEST_F(CodeEntry, ADrawButtonWithoutCaptionDoesNothing) {
    typeInto("JEdit1", "49");
    click("JBtn");
    EXPECT_EQ(form->renderCount(), 0);
    EXPECT_TRUE(form->BarPattern.empty());
}

TEST_F(CodeEntry, DeletingADigitDiscardsTheCodeButKeepsThePicture) {
    drawJan13();
    edit("JEdit2")->setFocus();
    edit("JEdit2")->end(false);
    pressKey(Qt::Key_Backspace);
    EXPECT_EQ(form->CodeDigits, "");
    EXPECT_EQ(form->BarPattern, "");
    EXPECT_EQ(caption("JBtn"), "");
    EXPECT_EQ(focusName(), "JEdit2");
    EXPECT_TRUE(previewShows());

    // Typed again, the code is complete but not drawn: option changes draw nothing.
    typeKeys("4");
    EXPECT_EQ(caption("JBtn"), "4");
    get<UpDown>("JUpDown3")->step(1);
    EXPECT_EQ(form->renderCount(), 1);
    pressKey(Qt::Key_Return);
    get<UpDown>("JUpDown3")->step(1);
    EXPECT_EQ(form->renderCount(), 3);
}

TEST_F(CodeEntry, ClearButtonsEmptyTheirEditsTheCodeAndThePreview) {
    drawJan13();
    click("JCBtn2");
    EXPECT_EQ(text("JEdit1"), "49");
    EXPECT_EQ(text("JEdit2"), "");
    EXPECT_EQ(text("JEdit3"), "56789");
    EXPECT_EQ(focusName(), "JEdit2");
    EXPECT_FALSE(previewShows());
    EXPECT_EQ(form->Image1->size(), QSize(226, 178));  // the area keeps its size

    // "Ｃ" on an empty edit still discards the drawing.
    form->BarPattern = "x";
    click("JCBtn2");
    EXPECT_EQ(form->BarPattern, "");

    click("JACBtn");
    for (const char* name : {"JEdit1", "JEdit2", "JEdit3"}) {
        EXPECT_EQ(text(name), "") << name;
    }
    EXPECT_EQ(focusName(), "JEdit1");
}

TEST_F(CodeEntry, TheMenuClearEmptiesThePageOnViewOnly) {
    drawJan13();
    trigger("N4");
    EXPECT_EQ(text("JEdit1"), "");
    EXPECT_EQ(form->CodeDigits, "");
    EXPECT_FALSE(previewShows());
    EXPECT_EQ(focusName(), "JEdit1");

    edit("IEdit1")->setText("5");  // left behind, as the settings dialog can leave it
    trigger("JAN8M");
    typeKeys("123");
    trigger("N4");
    EXPECT_EQ(text("SEdit1"), "");
    EXPECT_EQ(text("IEdit1"), "5");
}

TEST_F(CodeEntry, APastedNonDigitIsReportedAndNothingBreaks) {
    typeInto("JEdit1", "49");
    typeKeys("01234");
    edit("JEdit3")->setText("5678x");
    ASSERT_EQ(questions.errors.size(), 1U);
    EXPECT_EQ(questions.errors[0], "'x' は整数ではありません");
    EXPECT_EQ(caption("JBtn"), "");
    click("JBtn");
    EXPECT_EQ(questions.errors.size(), 2U);
    EXPECT_EQ(form->renderCount(), 0);
    // The window goes on working.
    edit("JEdit3")->setText("56789");
    EXPECT_EQ(caption("JBtn"), "4");
}

TEST_F(CodeEntry, AProgramTextRunsTheChangeHandlerOnlyWhenItDiffers) {
    drawJan13();
    edit("JEdit1")->setText("49");  // the same text: the drawing stays
    EXPECT_FALSE(form->BarPattern.empty());
    edit("JEdit1")->setText("48");
    EXPECT_TRUE(form->BarPattern.empty());
}

// A whole code pasted into any edit of a page fills the page as typing it would.
struct PasteCase {
    const char* menu;
    const char* into;
    const char* pasted;
    std::vector<const char*> edits;  // the page's edits afterwards
    const char* button;              // empty: refused, the edits stay as they were
    const char* check;
};

TEST_F(CodeEntry, PastingAWholeCodeFillsThePageOrIsRefusedWithOneMessage) {
    const std::vector<PasteCase> cases{
        {"JAN13M", "JEdit1", "490123456789", {"49", "01234", "56789"}, "JBtn", "4"},
        {"JAN13M", "JEdit3", "4901234567894", {"49", "01234", "56789"}, "JBtn", "4"},
        {"JAN13M", "JEdit2", "49 01234 56789 4\n", {"49", "01234", "56789"}, "JBtn", "4"},
        {"JAN13M", "JEdit1", "49-01234-56789", {"49", "01234", "56789"}, "JBtn", "4"},
        {"JAN13M", "JEdit1", "４９０１２３４５６７８９４", {"49", "01234", "56789"}, "JBtn", "4"},
        {"JAN8M", "SEdit1", "49012347", {"4901234"}, "SBtn", "7"},
        {"ITF14M", "IEdit2", "14901234567891", {"1", "4901234", "56789"}, "IBtn", "1"},
        {"ITF16M", "EEdit1", "0121234567890121", {"12", "1234567", "89012"}, "EBtn", "1"},
        {"JAN13M", "JEdit1", "4901234567890", {"1", "", "3"}, "", ""},
        {"JAN13M", "JEdit2", "コード", {"1", "", "3"}, "", ""},
        {"JAN13M", "JEdit2", "49012345678", {"1", "", "3"}, "", ""},
        {"JAN13M", "JEdit2", "", {"1", "", "3"}, "", ""},
    };
    const char* names[4][3] = {{"JEdit1", "JEdit2", "JEdit3"},
                               {"SEdit1"},
                               {"IEdit1", "IEdit2", "IEdit3"},
                               {"EEdit1", "EEdit2", "EEdit3"}};
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(std::string(c.pasted) + " into " + c.into);
        trigger(c.menu);
        if (std::string(c.menu) == "JAN13M") {
            edit("JEdit1")->setText("1");
            edit("JEdit3")->setText("3");
        }
        questions.refused.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        edit(c.into)->setFocus();
        pressKey(Qt::Key_V, Qt::ControlModifier);
        const auto& pageNames = names[form->Mode];
        for (std::size_t i = 0; i < c.edits.size(); ++i) {
            EXPECT_EQ(text(pageNames[i]), QString::fromUtf8(c.edits[i])) << pageNames[i];
        }
        if (*c.button != '\0') {
            EXPECT_TRUE(questions.refused.empty());
            EXPECT_EQ(caption(c.button), c.check);
            EXPECT_EQ(focusName(), c.button);
            EXPECT_FALSE(form->CodeDigits.empty());
        } else {
            ASSERT_EQ(questions.refused.size(), 1U);
            EXPECT_EQ(questions.refused[0].caption, "貼り付けできません");
            EXPECT_EQ(focusName(), c.into);
            EXPECT_TRUE(form->CodeDigits.empty());
        }
    }
    EXPECT_TRUE(questions.errors.empty());
}

TEST_F(CodeEntry, AWrongCheckDigitIsRefusedNamingTheRightOne) {
    QGuiApplication::clipboard()->setText(QStringLiteral("4901234567890"));
    edit("JEdit1")->setFocus();
    pressKey(Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_EQ(questions.refused.size(), 1U);
    EXPECT_EQ(questions.refused[0].text,
              "490123456789 のチェックデジットは 4 です（0 ではありません）");
    EXPECT_EQ(text("JEdit1"), "");
}

TEST_F(CodeEntry, TheContextMenusPastePutsTheWholeCodeAcrossThePage) {
    QGuiApplication::clipboard()->setText(QStringLiteral("490123456789"));
    QLineEdit* first = edit("JEdit1");
    first->setFocus();
    QContextMenuEvent event(QContextMenuEvent::Mouse, first->rect().center(),
                            first->mapToGlobal(first->rect().center()));
    QApplication::sendEvent(first, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(text("JEdit1"), "49");
    EXPECT_EQ(text("JEdit2"), "01234");
    EXPECT_EQ(text("JEdit3"), "56789");
    EXPECT_EQ(caption("JBtn"), "4");
    EXPECT_EQ(focusName(), "JBtn");
}

TEST_F(CodeEntry, PastingTheDrawnCodeAgainCompletesItAsRetypingWould) {
    drawJan13();
    QGuiApplication::clipboard()->setText(QStringLiteral("4901234567894"));
    edit("JEdit2")->setFocus();
    pressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(form->BarPattern.empty());
    EXPECT_EQ(caption("JBtn"), "4");
    EXPECT_EQ(focusName(), "JBtn");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(form->renderCount(), 2);
}

}  // namespace
}  // namespace zelba::testing_support
