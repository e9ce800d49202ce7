#include <gtest/gtest.h>

#include <QScreen>
#include <QScrollArea>

#include "store/fake_option_store.h"
#include "windows/window_fixture.h"

namespace zelba {
namespace {

using testing_support::FakeOptionStore;
using testing_support::FakeStoreData;
using testing_support::WindowTest;

// The main window on an in-memory store prepared by each test.
class WindowOnStore : public WindowTest {
  protected:
    FakeStoreData data;

    TForm1::StoreOpener opener() override { return FakeOptionStore::Opener(data); }

    void closeWindow() {
        data.writes.clear();
        form->close();
    }
    QPoint screenCentreFor(QSize size) const {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        return {std::max(0, (screen.width() - size.width()) / 2),
                std::max(0, (screen.height() - size.height()) / 2)};
    }
};

TEST_F(WindowOnStore, FirstStartIsCentredOnTheFirstPageAndTheCloseWritesFactoryValues) {
    EXPECT_EQ(form->pos(), screenCentreFor(form->size()));
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_EQ(focusName(), "JEdit1");
    // Changing an option does not reach the store in the factory-values mode.
    get<UpDown>("JUpDown3")->step(1);
    closeWindow();
    // The flags, Mode and the 44 options of the four kinds, their 10 print options; then the
    // 14 of the magazine and book pages, the JAN-13's add-on gap and the publication page;
    // the six pages' GS1 sizes, not set.
    EXPECT_EQ(data.writes.size(), 50u + 10u + 16u + 6u);
    EXPECT_EQ(data.text("JGs1Module"), "0");
    EXPECT_EQ(data.text("BGs1Module"), "0");
    EXPECT_EQ(data.writes.front(), "PosWrite");
    EXPECT_EQ(data.text("PosWrite"), "0");
    EXPECT_EQ(data.text("JBh"), "72");
    EXPECT_EQ(data.text("Mode"), "0");
    EXPECT_EQ(data.text("RegWrite"), "0");
    EXPECT_EQ(data.text("LastWrite"), "0");
    EXPECT_EQ(data.text("F1Left"), "") << "no position without PosWrite";
    EXPECT_EQ(data.closes, 1);
}

class SettingsAtExit : public WindowOnStore {
  protected:
    void SetUp() override {
        data.values = {{"regwrite", "1"}, {"lastwrite", "1"}, {"mode", "2"},
                       {"ibh", "44"},     {"ifr", "0"},       {"jcopyrate", "250"}};
        WindowOnStore::SetUp();
    }
};

TEST_F(SettingsAtExit, StoredOptionsAndPageComeBackAndTheCloseStoresTheCurrentOnes) {
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    EXPECT_EQ(form->Mode, 2);
    EXPECT_EQ(focusName(), "IEdit1");
    EXPECT_EQ(text("IEdit6"), "44");
    EXPECT_EQ(form->KindOptions(SymbolKind::I).Bh, 44);
    EXPECT_FALSE(form->KindOptions(SymbolKind::I).Fr);
    EXPECT_EQ(form->KindOptions(SymbolKind::J).CopyRate, 250);

    get<UpDown>("IUpDown3")->step(1);
    trigger("JAN8M");
    closeWindow();
    EXPECT_EQ(data.text("IBh"), "45");
    EXPECT_EQ(data.text("IFr"), "0");
    EXPECT_EQ(data.text("Mode"), "1") << "the page on view at the close";
    EXPECT_EQ(data.text("RegWrite"), "1");
    EXPECT_EQ(data.text("LastWrite"), "1");
}

class StoredSettings : public WindowOnStore {
  protected:
    void SetUp() override {
        data.values = {{"regwrite", "1"}, {"lastwrite", "0"}, {"jbh", "50"}, {"mode", "3"}};
        WindowOnStore::SetUp();
    }
};

TEST_F(StoredSettings, TheCloseLeavesTheStoredOptionsAlone) {
    EXPECT_EQ(form->PageControl1->currentIndex(), 3);
    EXPECT_EQ(text("JEdit6"), "50");
    form->PageControl1->selectPage(0);
    get<UpDown>("JUpDown3")->step(1);
    EXPECT_EQ(form->KindOptions(SymbolKind::J).Bh, 51);
    closeWindow();
    EXPECT_EQ(data.writes, (std::vector<QString>{"PosWrite", "Mode", "RegWrite", "LastWrite"}));
    EXPECT_EQ(data.text("JBh"), "50");
    EXPECT_EQ(data.text("Mode"), "0");
}

class SavedPosition : public WindowOnStore {
  protected:
    void SetUp() override {
        data.values = {{"poswrite", "1"}, {"f1left", "-20"}, {"f1top", "40"}};
        WindowOnStore::SetUp();
    }
};

TEST_F(SavedPosition, IsRestoredWithNegativeEdgesAsZeroAndSavedAgain) {
    EXPECT_EQ(form->pos(), QPoint(0, 40));
    EXPECT_EQ(form->centralWidget()->size(), QSize(446, 680)) << "no size stored: the first size";
    form->move(30, 60);
    form->resize(700, 650);
    closeWindow();
    EXPECT_EQ(data.text("F1Left"), "30");
    EXPECT_EQ(data.text("F1Top"), "60");
    EXPECT_EQ(data.text("F1Width"), "700");
    EXPECT_EQ(data.text("F1Height"), "650");
    EXPECT_EQ(data.text("PosWrite"), "1");
}

class SavedSize : public WindowOnStore {
  protected:
    void SetUp() override {
        data.values = {{"poswrite", "1"},
                       {"f1left", "10"},
                       {"f1top", "20"},
                       {"f1width", "700"},
                       {"f1height", "650"}};
        WindowOnStore::SetUp();
    }
};

TEST_F(SavedSize, OpensAtTheStoredSizeWithThePreviewTakingTheRoom) {
    EXPECT_EQ(form->size(), QSize(700, 650));
    EXPECT_EQ(form->pos(), QPoint(10, 20));
    const QSize client = form->centralWidget()->size();
    EXPECT_EQ(form->ScrollBox1->geometry(),
              QRect(8, 160, 425 + client.width() - 446, 185 + client.height() - 440));
}

// A stored place at either end of the int range: the window is centred, and the close
// saves the centred place rather than the absurd one.
class AbsurdPosition : public WindowOnStore, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        data.values = {{"poswrite", "1"}, {"f1left", GetParam()}, {"f1top", GetParam()}};
        WindowOnStore::SetUp();
    }
};

TEST_P(AbsurdPosition, IsCentredAndTheCentredPlaceIsSaved) {
    const QPoint centre = screenCentreFor(form->size());
    const QString max = QStringLiteral("2147483647");
    if (GetParam() == max) {
        EXPECT_EQ(form->pos(), centre);
    } else {
        EXPECT_EQ(form->pos(), QPoint(0, 0)) << "a negative edge is taken as 0";
    }
    const QPoint placed = form->pos();
    closeWindow();
    EXPECT_EQ(data.text("F1Left"), QString::number(placed.x()));
    EXPECT_EQ(data.text("F1Top"), QString::number(placed.y()));
    EXPECT_NE(data.text("F1Left"), max);
}

INSTANTIATE_TEST_SUITE_P(EndsOfTheIntRange, AbsurdPosition,
                         ::testing::Values("2147483647", "-2147483648"));

class WrongTypeAtCreation : public WindowOnStore {
  protected:
    void SetUp() override {
        data.values = {{"poswrite", "1"}, {"lastwrite", "1"}};
        data.wrongType = {"regwrite"};
        WindowOnStore::SetUp();
    }
};

TEST_F(WrongTypeAtCreation, ShowsTheErrorBoxAndStartsWithWhatWasRead) {
    ASSERT_FALSE(questions.errors.empty());
    EXPECT_EQ(questions.errors.front(), "'RegWrite' のデータ型が不正です");
    EXPECT_TRUE(form->flags.PosWrite);
    EXPECT_FALSE(form->flags.LastWrite);
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
}

TEST_F(WindowOnStore, EraseAsksWithCancelAsDefaultAndCancelChangesNothing) {
    data.values = {{"jbh", "50"}};
    questions.answer = false;
    trigger("Erase1");
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].caption, "レジストリを消去しますか？");
    EXPECT_FALSE(questions.asked[0].okIsDefault);
    EXPECT_FALSE(data.erased);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->RegErased);
}

TEST_F(WindowOnStore, EraseEmptiesTheStoreAndEndsWithoutWriting) {
    data.values = {{"jbh", "50"}};
    data.writes.clear();
    trigger("Erase1");
    EXPECT_TRUE(data.erased);
    EXPECT_TRUE(form->RegErased);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(data.values.empty());
    EXPECT_TRUE(data.writes.empty()) << "the close after the erase writes nothing";
}

}  // namespace
}  // namespace zelba
