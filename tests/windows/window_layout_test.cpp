#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>

#include "window_fixture.h"

namespace zelba::testing_support {
namespace {

using Window = WindowTest;

TEST_F(Window, HasItsTitleAndItsLeastClientArea) {
    EXPECT_EQ(form->windowTitle(), "ラミスタ Version 0.2");
    form->resize(form->minimumSize());
    QApplication::processEvents();
    // The status line below the preview makes the window taller; nothing else moves.
    EXPECT_EQ(form->centralWidget()->size(), QSize(446, 440));
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form->PageControl1->geometry(), QRect(2, 0, 439, 153));
    EXPECT_EQ(form->ScrollBox1->geometry(), QRect(8, 160, 425, 185));
    EXPECT_EQ(form->Image1->size(), QSize(105, 105));
    EXPECT_EQ(form->Status->SizeStatus->geometry(), QRect(8, 348, 430, 30));
    EXPECT_EQ(form->Status->ScanStatus->geometry(), QRect(8, 378, 430, 30));
    EXPECT_EQ(form->Status->RuleStatus->geometry(), QRect(8, 408, 430, 30));
    const QStringList tabs{"JAN(13桁)", "JAN(8桁)", "ITF(14桁)", "ITF(16桁)"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form->PageControl1->tabText(i), tabs[i]);
        EXPECT_EQ(form->PageControl1->widget(i)->objectName(), QString("TabSheet%1").arg(i + 1));
    }
}

// At its first size only the preview is taller than at the least size.
TEST_F(Window, OpensWithThePreviewTallerThanAtItsLeastSize) {
    EXPECT_EQ(form->centralWidget()->size(), QSize(446, 680));
    EXPECT_EQ(form->size(), form->minimumSize() + QSize(0, 240));
    EXPECT_EQ(form->PageControl1->geometry(), QRect(2, 0, 439, 153));
    EXPECT_EQ(form->ScrollBox1->geometry(), QRect(8, 160, 425, 425));
    EXPECT_EQ(form->Status->SizeStatus->geometry(), QRect(8, 588, 430, 30));
    EXPECT_EQ(form->Status->ScanStatus->geometry(), QRect(8, 618, 430, 30));
    EXPECT_EQ(form->Status->RuleStatus->geometry(), QRect(8, 648, 430, 30));
}

// At the first size every page's picture at its factory options shows whole, without
// scrolling: the magazine's digits and add-on, the book's two tiers with their lines.
TEST_F(Window, ShowsEveryPagesFactoryPictureWholeAtItsFirstSize) {
    struct Entry {
        const char* edit;
        const char* keys;
    };
    struct Case {
        const char* page;
        int tab;
        std::vector<Entry> entries;
    };
    const std::vector<Case> cases{
        {"JAN-13", 0, {{"JEdit1", "490123456789"}}},
        {"JAN-8", 1, {{"SEdit1", "4901234"}}},
        {"ITF-14", 2, {{"IEdit1", "1490123456789"}}},
        {"ITF-16", 3, {{"EEdit1", "12345678901234"}}},
        {"magazine", 4, {{"MEdit1", "12345067"}, {"MPriceEdit", "580"}}},
        {"book", 5, {{"BIsbnEdit", "4-06-123456-0"}, {"BEdit2", "0093"}, {"BPriceEdit", "1500"}}},
    };
    const QSize first = form->size();
    for (const Case& c : cases) {
        clickTab(c.tab);
        for (const Entry& entry : c.entries) {
            typeInto(entry.edit, entry.keys);
        }
        pressKey(Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(previewShows()) << c.page;
        const QRect visible = form->ScrollBox1->viewport()->rect();
        EXPECT_TRUE(visible.contains(form->Image1->geometry()))
            << c.page << ": the picture is " << form->Image1->width() << " × "
            << form->Image1->height() << ", the preview shows " << visible.width() << " × "
            << visible.height();
        EXPECT_FALSE(form->ScrollBox1->horizontalScrollBar()->isVisible()) << c.page;
        EXPECT_FALSE(form->ScrollBox1->verticalScrollBar()->isVisible()) << c.page;
        EXPECT_EQ(form->size(), first) << c.page << ": the window stays at its size";
    }
}

TEST_F(Window, GrowsWithThePreviewTakingTheRoomAndNoControlMoving) {
    const QRect pages = form->PageControl1->geometry();
    const QRect jEdit1 = edit("JEdit1")->geometry();
    form->resize(form->minimumSize() + QSize(300, 200));
    QApplication::processEvents();
    EXPECT_EQ(form->centralWidget()->size(), QSize(746, 640));
    EXPECT_EQ(form->ScrollBox1->geometry(), QRect(8, 160, 725, 385));
    EXPECT_EQ(form->Status->SizeStatus->geometry(), QRect(8, 548, 730, 30));
    EXPECT_EQ(form->Status->ScanStatus->geometry(), QRect(8, 578, 730, 30));
    EXPECT_EQ(form->Status->RuleStatus->geometry(), QRect(8, 608, 730, 30));
    EXPECT_EQ(form->PageControl1->geometry(), pages);
    EXPECT_EQ(edit("JEdit1")->geometry(), jEdit1);

    // A large picture shows without scrolling.
    get<ValueEdit>("CopyJEdit")->setText("200");
    drawJan13();
    EXPECT_LE(form->Image1->width(), form->ScrollBox1->viewport()->width());
    EXPECT_LE(form->Image1->height(), form->ScrollBox1->viewport()->height());

    // It cannot shrink below its least size.
    form->resize(100, 100);
    QApplication::processEvents();
    EXPECT_EQ(form->centralWidget()->size(), QSize(446, 440));
    EXPECT_EQ(form->ScrollBox1->geometry(), QRect(8, 160, 425, 185));
}

TEST_F(Window, ControlsStandWhereAndAsTheyShould) {
    struct Case {
        const char* name;
        QRect place;
        const char* caption;
    };
    const std::vector<Case> cases{
        {"JEdit1", {8, 6, 33, 27}, ""},
        {"JEdit3", {104, 6, 65, 27}, ""},
        {"JBtn", {168, 6, 25, 27}, ""},
        {"JCBtn1", {14, 36, 23, 17}, "Ｃ"},
        {"JACBtn", {152, 36, 41, 17}, "ＡＣ"},
        {"JITF14Btn", {250, 6, 73, 17}, "ITF14に移植"},
        {"JITF16Btn", {250, 22, 73, 17}, "ITF16に移植"},
        {"SEdit1", {8, 6, 89, 27}, ""},
        {"SBtn", {96, 6, 25, 27}, ""},
        {"SACBtn", {32, 36, 41, 17}, "ＡＣ"},
        {"IEdit2", {32, 6, 89, 27}, ""},
        {"IJAN8Btn", {250, 22, 73, 17}, "JAN8に移植"},
        {"Panel1", {8, 6, 25, 27}, "0"},
        {"EEdit1", {32, 6, 33, 27}, ""},
        {"EBtn", {216, 6, 25, 27}, ""},
        {"EACBtn", {192, 36, 41, 17}, "ＡＣ"},
        {"JRadio2", {8, 72, 97, 17}, "バーを揃える"},
        {"SCheck1", {24, 90, 73, 17}, "文字なし"},
        {"JCheck2", {16, 108, 113, 17}, "頭に\"T\"をつける"},
        {"SCheck2", {24, 108, 113, 17}, "頭に\"F\"をつける"},
        {"JEdit6", {240, 56, 33, 20}, nullptr},
        {"JUpDown3", {273, 56, 15, 20}, nullptr},
        {"CopyJEdit", {360, 8, 25, 20}, nullptr},
        {"ICheck1", {8, 58, 57, 17}, "枠あり"},
        {"IEdit12", {384, 80, 25, 20}, nullptr},
        {"EUpDown10", {409, 80, 15, 20}, nullptr},
    };
    for (const Case& c : cases) {
        QWidget* widget = get(c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->geometry(), c.place) << c.name;
        if (c.caption == nullptr) {
            continue;
        }
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            caption = button->text();
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            caption = label->text();
        } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            caption = line->text();
        }
        EXPECT_EQ(caption, c.caption) << c.name;
    }
    EXPECT_EQ(get<CodeEdit>("EEdit2")->maxLength(), 7);
    EXPECT_EQ(get<CodeEdit>("IEdit1")->maxLength(), 1);
    EXPECT_EQ(get<UpDown>("JUpDown1")->minimum(), 11);
    EXPECT_EQ(get<UpDown>("SUpDown1")->minimum(), 7);
    EXPECT_EQ(get<UpDown>("EUpDown4")->maximum(), 500);
    EXPECT_FALSE(get<ValueEdit>("JEdit6")->isReadOnly() == false);
    EXPECT_FALSE(get<ValueEdit>("EEdit8")->isReadOnly());
}

TEST_F(Window, TheMenuHasEveryEntry) {
    const std::vector<std::pair<const char*, const char*>> entries{
        {"JAN13M", "JAN(13桁)(&J)"},        {"JAN8M", "JAN(8桁)(&S)"},
        {"ITF14M", "ITF(14桁)(&I)"},        {"ITF16M", "ITF(16桁)(&E)"},
        {"N4", "コード入力欄のクリア(&A)"}, {"JAN13RM", "JAN13に移植(&R)"},
        {"JAN8UM", "JAN8に移植(&U)"},       {"ITF14PM", "ITF14に移植(&P)"},
        {"ITF16TM", "ITF16に移植(&T)"},     {"Exit1", "終了(&X)"},
        {"T1", "ヘルプを開く(&T)"},         {"S1", "設定(&S)"},
        {"Erase1", "レジストリの消去(&E)"}};
    for (const auto& [name, text] : entries) {
        auto* action = get<QAction>(name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), text);
        EXPECT_TRUE(action->isEnabled());
    }
    EXPECT_EQ(get<QMenu>("B1")->title(), "バーコード(&B)");
    EXPECT_EQ(get<QMenu>("Help1")->title(), "ヘルプ(&H)");
}

// The controls Tab reaches on a page, in order, from its first code edit.
QStringList TabChain(QWidget* sheet, QWidget* first) {
    QStringList names;
    QWidget* w = first;
    do {
        if (sheet->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) {
            names << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != first);
    return names;
}

TEST_F(Window, TabRunsThroughTheCodeEditsTheDrawButtonAndTheOptions) {
    EXPECT_EQ(TabChain(get("TabSheet1"), get("JEdit1")),
              (QStringList{"JEdit1", "JEdit2", "JEdit3", "JBtn", "JRadio1", "JRadio2", "JCheck1",
                           "JEdit4", "JEdit5", "JEdit6", "CopyJEdit", "JEdit7", "JCheck2", "JEdit8",
                           "JEdit9", "JEdit10", "JPrintBtn", "JAddOnEdit", "JAddOnGapEdit"}));
    EXPECT_EQ(TabChain(get("TabSheet4"), get("EEdit1")),
              (QStringList{"EEdit1", "EEdit2", "EEdit3", "EBtn", "ECheck1", "EEdit4", "ECheck2",
                           "EEdit6", "EEdit5", "CopyEEdit", "EEdit7", "EEdit8", "EEdit9", "EEdit11",
                           "EEdit12", "EEdit10", "EPrintBtn"}));
}

}  // namespace
// The print options' button stands where no other control of any page does.
TEST_F(Window, ThePrintButtonOverlapsNoOtherControl) {
    for (const char* letter : {"J", "S", "I", "E"}) {
        auto* button = get((std::string(letter) + "PrintBtn").c_str());
        QWidget* sheet = button->parentWidget();
        for (QWidget* other : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != button && !other->isWindow()) {
                EXPECT_FALSE(other->geometry().intersects(button->geometry()))
                    << letter << ": " << other->objectName().toStdString() << " "
                    << other->metaObject()->className();
            }
        }
    }
}

}  // namespace zelba::testing_support
