#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <stdexcept>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "options/option_description.h"
#include "store/fake_option_store.h"
#include "widgets/controls.h"
#include "widgets/questions.h"
#include "windows/SetDlgU.h"
#include "windows/option_builder.h"
#include "windows/page_descriptions.h"

namespace zelba {
namespace {

using testing_support::FakeOptionStore;
using testing_support::FakeStoreData;

// A control of `root`'s own window (the dialog's controls below the main window are passed
// over).
template <typename T = QWidget>
T* Find(QWidget* root, const QString& name) {
    for (T* control : root->findChildren<T*>(name)) {
        if (control->window() == root->window()) {
            return control;
        }
    }
    throw std::logic_error("no control " + name.toStdString());
}

// The store as the dialog sees it, with writes of chosen names failing as a store that
// cannot be written does.
class FailingStore : public FakeOptionStore {
  public:
    FailingStore(FakeStoreData& data, const std::set<QString>& failing)
        : FakeOptionStore(data), failing_(failing) {}

    // The store saves its writes at Close; the name "*" makes that fail.
    void Close() override {
        FakeOptionStore::Close();
        if (failing_.count("*") != 0) {
            throw PlatformError("'RegWrite' の設定に失敗しました");
        }
    }

    void WriteInteger(const QString& name, std::int32_t value) override {
        if (failing_.count(name) != 0) {
            throw PlatformError(FormatMessage("'%s' の設定に失敗しました", name.toStdString()));
        }
        FakeOptionStore::WriteInteger(name, value);
    }

  private:
    const std::set<QString>& failing_;
};

// A main window with the option controls of the four pages, built as the main window
// builds them and holding the factory values. Its "handlers" record every change made to
// those controls; the layout handler also applies the main window's own rule for "標準"
// (gap open, text size greyed), so that the dialog's states can be seen to win over it.
class FakeHost : public QWidget, public DialogHost {
  public:
    FakeStoreData store;
    std::set<QString> failingWrites;
    StartupFlags flags;
    int page = 0;
    std::vector<int> shownPages;
    bool hasCode = false;
    int discards = 0;
    std::vector<QString> handlerCalls;

    FakeHost() {
        setObjectName(QStringLiteral("Form1"));
        for (SymbolKind kind : kAllKinds) {
            OptionHandles& c = handles_[static_cast<std::size_t>(kind)];
            c = BuildOptionControls(new QWidget(this), kind, OptionPageOf(kind));
            for (const OptionDescription& option : OptionsOf(kind)) {
                Record(c, kind, option);
            }
        }
    }

    QWidget* MainWindow() override { return this; }
    const OptionHandles& OptionControls(SymbolKind kind) override {
        return handles_[static_cast<std::size_t>(kind)];
    }
    StartupFlags& Flags() override { return flags; }
    int CurrentPage() const override { return page; }
    void ShowPage(int index) override {
        page = index;
        shownPages.push_back(index);
    }
    bool HasCode() const override { return hasCode; }
    void DiscardCode() override {
        hasCode = false;
        ++discards;
    }
    std::unique_ptr<OptionStore> OpenStore() override {
        return std::make_unique<FailingStore>(store, failingWrites);
    }

    template <typename T = QWidget>
    T* control(const QString& name) {
        return Find<T>(this, name);
    }

  private:
    void Record(const OptionHandles& c, SymbolKind kind, const OptionDescription& option) {
        const std::int32_t factory = option.factoryOf(kind);
        if (ValueEdit* edit = c.edit(option)) {
            edit->setText(QString::number(factory));
            connect(edit, &QLineEdit::textChanged, this, [this, edit](const QString& text) {
                handlerCalls.push_back(edit->objectName() + "=" + text);
            });
            return;
        }
        if (option.control == OptionControl::Layout) {
            c.radio1->setChecked(factory != 0);
            connect(c.radio1, &QRadioButton::toggled, this, [this, c](bool on) {
                if (on) {
                    handlerCalls.push_back(c.radio1->objectName());
                    SetGreyed(c.textSize, true);
                    SetGreyed(c.gap, false);
                }
            });
            connect(c.radio2, &QRadioButton::toggled, this, [this, c](bool on) {
                if (on) {
                    handlerCalls.push_back(c.radio2->objectName());
                }
            });
            return;
        }
        QAbstractButton* box = c.button(option);
        box->setChecked(factory != 0);
        connect(box, &QAbstractButton::toggled, this, [this, box](bool on) {
            handlerCalls.push_back(box->objectName() + (on ? "=1" : "=0"));
        });
    }

    std::array<OptionHandles, 4> handles_{};
};

class FakeQuestions : public Questions {
  public:
    std::deque<bool> answers;
    std::vector<Question> asked;
    std::vector<QString> errors;

    bool confirm(QWidget*, const Question& question) override {
        asked.push_back(question);
        if (answers.empty()) {
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void refuse(QWidget*, const Refusal&) override {}
    void showError(QWidget*, const QString& message) override { errors.push_back(message); }
};

// The written value names in the order the dialog's OK writes them in the
// stored-settings mode.
const std::vector<QString> kStoredModeWrites{
    "JRBtn", "JChar", "JHead", "JLMg",      "JRMg",      "JBh",      "JCopyRate",
    "JFh",   "JGp",   "JTMg",  "JBMg",      "SRBtn",     "SChar",    "SHead",
    "SLMg",  "SRMg",  "SBh",   "SCopyRate", "SFh",       "SGp",      "STMg",
    "SBMg",  "IFr",   "IChar", "IFrW",      "IMg",       "IBh",      "ICopyRate",
    "IFh",   "IGp",   "ITMg",  "IBMg",      "ILMg",      "IRMg",     "EFr",
    "EChar", "EFrW",  "EMg",   "EBh",       "ECopyRate", "EFh",      "EGp",
    "ETMg",  "EBMg",  "ELMg",  "ERMg",      "Mode",      "RegWrite", "LastWrite"};

class SettingsDialog : public ::testing::Test {
  protected:
    FakeQuestions questions;
    FakeHost host;
    std::unique_ptr<TForm2> dialog;

    void SetUp() override {
        Questions::install(&questions);
        host.setGeometry(100, 100, 446, 354);
        host.show();
        dialog = std::make_unique<TForm2>(host, &host);
    }
    void TearDown() override {
        dialog.reset();
        Questions::install(nullptr);
    }

    template <typename T = QWidget>
    T* in(const QString& name) {
        return Find<T>(dialog.get(), name);
    }
    QAbstractButton* button(const QString& name) { return in<QAbstractButton>(name); }
    ValueEdit* edit(const QString& name) { return in<ValueEdit>(name); }
    PageControl* pages() { return in<PageControl>("PageControl1"); }

    void storedSettingsMode() {
        host.flags.RegWrite = true;
        host.flags.LastWrite = false;
    }
    void ok() { button("OKBtn")->click(); }
    QString stored(const char* name) const { return host.store.text(name); }
};

// --- the window -------------------------------------------------------------------------

TEST_F(SettingsDialog, IsAFixedDialogWithItsCaptionFontsAndPages) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("設定"));
    EXPECT_EQ(dialog->minimumSize(), QSize(330, 282));
    EXPECT_EQ(dialog->maximumSize(), QSize(330, 282));
    EXPECT_EQ(dialog->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(dialog->font().pixelSize(), 12);
    EXPECT_EQ(pages()->geometry(), QRect(2, 8, 327, 161));
    const QStringList captions{"JAN(13桁)", "JAN(8桁)", "ITF(14桁)", "ITF(16桁)"};
    ASSERT_EQ(pages()->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pages()->tabText(i), captions[i]);
        EXPECT_EQ(pages()->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
        EXPECT_EQ(pages()->widget(i)->font().family(), QStringLiteral("ＭＳ ゴシック"));
    }
}

// The option controls of each page, '%' standing for the page's kind letter.
const std::vector<QString> kJanControls{"%Radio1", "%Radio2", "%Check1", "%Check2",
                                        "%Edit4",  "%Edit5",  "%Edit6",  "Copy%Edit",
                                        "%Edit7",  "%Edit8",  "%Edit9",  "%Edit10"};
const std::vector<QString> kItfControls{"%Check1", "%Check2",   "%Edit4",  "%Edit5",
                                        "%Edit6",  "Copy%Edit", "%Edit7",  "%Edit8",
                                        "%Edit9",  "%Edit10",   "%Edit11", "%Edit12"};

QString Named(QString pattern, SymbolKind kind) {
    return pattern.replace('%', QChar(Kind(kind).letter));
}

TEST_F(SettingsDialog, EveryOptionHasItsControlOnItsKindsPage) {
    for (SymbolKind kind : kAllKinds) {
        for (const QString& pattern : Kind(kind).isJan() ? kJanControls : kItfControls) {
            const QString name = Named(pattern, kind);
            EXPECT_EQ(in(name)->parentWidget(), pages()->widget(static_cast<int>(kind))) << name.toStdString();
        }
    }
}

struct PlaceCase {
    const char* name;
    QRect geometry;
    const char* caption;  // buttons only
};

TEST_F(SettingsDialog, ControlsStandWhereTheLayoutPutsThem) {
    const PlaceCase cases[] = {
        {"JRadio1", {8, 8, 49, 17}, "標準"},
        {"SRadio2", {8, 24, 97, 17}, "バーを揃える"},
        {"JCheck2", {16, 60, 113, 17}, "頭に\"T\"をつける"},
        {"SCheck2", {16, 60, 113, 17}, "頭に\"F\"をつける"},
        {"ICheck1", {8, 10, 57, 17}, "枠あり"},
        {"ECheck2", {8, 28, 73, 17}, "文字なし"},
        {"CopyJEdit", {224, 4, 25, 20}, nullptr},
        {"JUpDown4", {249, 4, 15, 20}, nullptr},
        {"SEdit6", {72, 80, 33, 20}, nullptr},
        {"JEdit8", {248, 104, 25, 20}, nullptr},
        {"IEdit11", {151, 64, 25, 20}, nullptr},
        {"EUpDown10", {291, 64, 15, 20}, nullptr},
        {"IEdit8", {136, 96, 25, 20}, nullptr},
        {"RadioButton1", {48, 176, 177, 17}, "起動時に上記設定を適用する"},
        {"RadioButton2", {48, 192, 153, 17}, "終了時の設定で起動する"},
        {"RadioButton3", {48, 208, 137, 17}, "常に初期値で起動する"},
        {"CheckBox1", {48, 224, 209, 17}, "終了時のフォームの位置を保存する"},
        {"OKBtn", {16, 248, 89, 25}, "OK(&O)"},
        {"CanBtn", {120, 248, 89, 25}, "キャンセル(&C)"},
        {"DefBtn", {224, 248, 89, 25}, "初期値(&B)"},
    };
    for (const PlaceCase& c : cases) {
        QWidget* control = in(c.name);
        EXPECT_EQ(control->geometry(), c.geometry) << c.name;
        if (c.caption != nullptr) {
            EXPECT_EQ(qobject_cast<QAbstractButton*>(control)->text(), QString::fromUtf8(c.caption))
                << c.name;
        }
    }
    EXPECT_TRUE(in<QPushButton>("OKBtn")->isDefault());
}

TEST_F(SettingsDialog, LabelsNameTheEdits) {
    QStringList texts;
    for (QLabel* label : pages()->widget(2)->findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const char* text : {"枠幅", "倍率", "％", "上", "左", "内", "右", "下", "バーの高さ",
                             "文字サイズ", "バーとテキストの間隔", "マージン"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
}

struct RangeCase {
    const char* spinner;
    int minimum;
    int maximum;
};

TEST_F(SettingsDialog, StartupButtonsAndLayoutButtonsDoNotExcludeEachOther) {
    dialog->show();
    for (const char* mode : {"RadioButton1", "RadioButton2", "RadioButton3"}) {
        button(mode)->click();
        EXPECT_TRUE(button(mode)->isChecked()) << mode;
        EXPECT_TRUE(button("JRadio1")->isChecked()) << mode;
        EXPECT_TRUE(button("SRadio1")->isChecked()) << mode;
    }
    button("SRadio2")->click();
    EXPECT_TRUE(button("RadioButton3")->isChecked());
    EXPECT_TRUE(button("JRadio1")->isChecked()) << "each page's pair excludes within its page";
}

TEST_F(SettingsDialog, SpinnersHaveTheirRangesAndOnlyGapEditsTakeTyping) {
    const RangeCase cases[] = {{"JUpDown1", 11, 30},  {"SUpDown1", 7, 30},   {"JUpDown3", 10, 100},
                               {"SUpDown4", 10, 500}, {"JUpDown5", 10, 28},  {"SUpDown6", 0, 20},
                               {"IUpDown1", 2, 15},   {"EUpDown2", 10, 100}, {"IUpDown10", 0, 20}};
    for (const RangeCase& c : cases) {
        auto* upDown = in<UpDown>(c.spinner);
        EXPECT_EQ(upDown->minimum(), c.minimum) << c.spinner;
        EXPECT_EQ(upDown->maximum(), c.maximum) << c.spinner;
    }
    for (SymbolKind kind : kAllKinds) {
        for (const QString& pattern : Kind(kind).isJan() ? kJanControls : kItfControls) {
            if (pattern.contains("Edit")) {
                const QString name = Named(pattern, kind);
                EXPECT_EQ(edit(name)->isReadOnly(), pattern != "%Edit8") << name.toStdString();
            }
        }
    }
}

TEST_F(SettingsDialog, FirstShowingIsCentredOverTheMainWindowLaterOnesKeepTheirPlace) {
    dialog->show();
    const QRect owner = host.frameGeometry();
    const QRect own = dialog->frameGeometry();
    EXPECT_EQ(own.x(), owner.x() + (owner.width() - own.width()) / 2);
    EXPECT_EQ(own.y(), owner.y() + (owner.height() - own.height()) / 2);
    dialog->hide();
    dialog->move(20, 30);
    dialog->show();
    EXPECT_EQ(dialog->frameGeometry().topLeft(), QPoint(20, 30));
}

TEST_F(SettingsDialog, CentringNeverPutsTheDialogAboveOrLeftOfTheScreen) {
    host.setGeometry(0, 0, 100, 80);
    TForm2 other(host, &host);
    other.show();
    EXPECT_EQ(other.frameGeometry().topLeft(), QPoint(0, 0));
}

// --- enabling rules ---------------------------------------------------------------------

struct JanLook {
    bool noTextTicked;
    bool noTextEnabled;
    bool headEnabled;
    bool textSizeGreyed;
    bool gapGreyed;
};

TEST_F(SettingsDialog, JanEnablingRulesFollowLayoutAndNoText) {
    dialog->show();
    for (const char* k : {"J", "S"}) {
        const QString p = QString::fromLatin1(k);
        const auto look = [&] {
            return JanLook{button(p + "Check1")->isChecked(), button(p + "Check1")->isEnabled(),
                           button(p + "Check2")->isEnabled(), edit(p + "Edit7")->isGreyed(),
                           edit(p + "Edit8")->isGreyed()};
        };
        const auto expect = [&](JanLook want, const char* step) {
            const JanLook got = look();
            EXPECT_EQ(got.noTextTicked, want.noTextTicked) << k << " " << step;
            EXPECT_EQ(got.noTextEnabled, want.noTextEnabled) << k << " " << step;
            EXPECT_EQ(got.headEnabled, want.headEnabled) << k << " " << step;
            EXPECT_EQ(got.textSizeGreyed, want.textSizeGreyed) << k << " " << step;
            EXPECT_EQ(got.gapGreyed, want.gapGreyed) << k << " " << step;
            // A greyed edit's spinner is disabled with it.
            EXPECT_EQ(in(p + "UpDown5")->isEnabled(), !want.textSizeGreyed) << k << " " << step;
            EXPECT_EQ(in(p + "UpDown6")->isEnabled(), !want.gapGreyed) << k << " " << step;
        };
        expect({false, false, false, true, true}, "standard");
        button(p + "Radio2")->click();
        expect({false, true, true, false, false}, "aligned");
        button(p + "Check1")->click();
        expect({true, true, false, true, true}, "aligned, no text");
        button(p + "Radio1")->click();
        expect({false, false, false, true, true}, "back to standard clears no text");
    }
}

TEST_F(SettingsDialog, ItfEnablingRulesFollowFrameAndNoText) {
    dialog->show();
    for (const char* k : {"I", "E"}) {
        const QString p = QString::fromLatin1(k);
        EXPECT_FALSE(edit(p + "Edit4")->isGreyed()) << k;
        button(p + "Check1")->click();  // frame off
        EXPECT_TRUE(edit(p + "Edit4")->isGreyed()) << k;
        EXPECT_FALSE(in(p + "UpDown1")->isEnabled()) << k;
        EXPECT_FALSE(edit(p + "Edit5")->isGreyed()) << k << ": the inner margin stays open";
        button(p + "Check2")->click();  // no text
        EXPECT_TRUE(edit(p + "Edit7")->isGreyed()) << k;
        EXPECT_TRUE(edit(p + "Edit8")->isGreyed()) << k;
        button(p + "Check2")->click();
        button(p + "Check1")->click();
        EXPECT_FALSE(edit(p + "Edit4")->isGreyed()) << k;
        EXPECT_FALSE(edit(p + "Edit7")->isGreyed()) << k;
        EXPECT_FALSE(edit(p + "Edit8")->isGreyed()) << k;
    }
}

// --- factory-values and settings-at-exit modes ---------------------------------------------

TEST_F(SettingsDialog, FactoryModeShowsTheMainWindowsControlsAndOkWritesOnlyTheFlags) {
    host.flags = {.PosWrite = true, .RegWrite = false, .LastWrite = false};
    host.page = 2;
    host.control<QLineEdit>("JEdit6")->setText("80");
    host.control<QAbstractButton>("SRadio2")->setChecked(true);
    host.control<QAbstractButton>("SCheck1")->setChecked(true);
    host.control<QAbstractButton>("ICheck1")->setChecked(false);
    host.control<QLineEdit>("CopyEEdit")->setText("250");

    dialog->show();
    EXPECT_EQ(host.store.opens, 0) << "nothing is read from the store";
    EXPECT_EQ(edit("JEdit6")->text(), "80");
    EXPECT_TRUE(button("SRadio2")->isChecked());
    EXPECT_TRUE(button("SCheck1")->isChecked());
    EXPECT_TRUE(edit("SEdit7")->isGreyed());
    EXPECT_FALSE(button("ICheck1")->isChecked());
    EXPECT_TRUE(edit("IEdit4")->isGreyed());
    EXPECT_EQ(edit("CopyEEdit")->text(), "250");
    EXPECT_EQ(pages()->currentIndex(), 2);
    EXPECT_TRUE(button("RadioButton3")->isChecked());
    EXPECT_TRUE(button("CheckBox1")->isChecked());

    host.handlerCalls.clear();
    button("CheckBox1")->click();
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(host.store.writes, (std::vector<QString>{"RegWrite", "LastWrite"}));
    EXPECT_EQ(stored("RegWrite"), "0");
    EXPECT_EQ(stored("LastWrite"), "0");
    EXPECT_FALSE(host.flags.PosWrite);
    EXPECT_FALSE(host.flags.RegWrite);
    EXPECT_FALSE(host.flags.LastWrite);
    EXPECT_EQ(host.handlerCalls, std::vector<QString>{}) << "the main window held these values";
    EXPECT_EQ(host.shownPages, std::vector<int>{2});
}

TEST_F(SettingsDialog, SettingsAtExitModeIsShownAndKeptByOk) {
    host.flags = {.PosWrite = false, .RegWrite = false, .LastWrite = true};
    dialog->show();
    EXPECT_TRUE(button("RadioButton2")->isChecked());
    EXPECT_FALSE(button("CheckBox1")->isChecked());
    ok();
    EXPECT_EQ(host.store.writes, (std::vector<QString>{"RegWrite", "LastWrite"}));
    EXPECT_EQ(stored("RegWrite"), "1");
    EXPECT_EQ(stored("LastWrite"), "1");
    EXPECT_TRUE(host.flags.RegWrite);
    EXPECT_TRUE(host.flags.LastWrite);
}

TEST_F(SettingsDialog, ChoosingStoredSettingsStoresEveryOptionInOrder) {
    dialog->show();
    button("RadioButton1")->click();
    pages()->selectPage(2);
    ok();
    EXPECT_EQ(host.store.writes, kStoredModeWrites);
    EXPECT_EQ(host.store.closes, host.store.opens) << "every opening is closed";
    EXPECT_EQ(stored("Mode"), "2");
    EXPECT_EQ(stored("JBh"), "72");
    EXPECT_EQ(stored("JRBtn"), "1");
    EXPECT_EQ(stored("IFr"), "1");
    EXPECT_EQ(stored("RegWrite"), "1");
    EXPECT_EQ(stored("LastWrite"), "0");
    EXPECT_EQ(host.shownPages, std::vector<int>{2});
    EXPECT_EQ(host.page, 2);
}

// --- stored-settings mode -----------------------------------------------------------------

TEST_F(SettingsDialog, StoredModeShowsTheStoredValuesAndOkAppliesThem) {
    storedSettingsMode();
    host.store.values = {{"jbh", "90"},        {"srbtn", "0"}, {"schar", "1"}, {"ifr", "0"},
                         {"ecopyrate", "250"}, {"mode", "3"},  {"jgp", "abc"}};
    host.control<QLineEdit>("JEdit9")->setText("15");  // changed since: not shown

    dialog->show();
    EXPECT_EQ(host.store.opens, 1);
    EXPECT_EQ(edit("JEdit6")->text(), "90");
    EXPECT_EQ(edit("JEdit9")->text(), "3");
    EXPECT_EQ(edit("JEdit8")->text(), "2") << "no whole number stored: the factory value";
    EXPECT_TRUE(button("SRadio2")->isChecked());
    EXPECT_TRUE(button("SCheck1")->isChecked());
    EXPECT_FALSE(button("SCheck2")->isEnabled());
    EXPECT_TRUE(edit("SEdit8")->isGreyed());
    EXPECT_TRUE(edit("IEdit4")->isGreyed());
    EXPECT_EQ(edit("CopyEEdit")->text(), "250");
    EXPECT_EQ(pages()->currentIndex(), 3);
    EXPECT_TRUE(button("RadioButton1")->isChecked());

    host.handlerCalls.clear();
    ok();
    EXPECT_EQ(host.store.writes, kStoredModeWrites);
    EXPECT_EQ(stored("JBh"), "90");
    EXPECT_EQ(stored("SRBtn"), "0");
    EXPECT_EQ(stored("SChar"), "1");
    EXPECT_EQ(stored("Mode"), "3");
    const std::vector<QString> applied{"JEdit6=90", "JEdit9=3",  "SRadio2",
                                       "SCheck1=1", "ICheck1=0", "CopyEEdit=250"};
    EXPECT_EQ(host.handlerCalls, applied);
    EXPECT_EQ(host.control<QLineEdit>("JEdit6")->text(), "90");
    EXPECT_TRUE(host.control<QAbstractButton>("SRadio2")->isChecked());
    EXPECT_EQ(host.page, 3);
}

TEST_F(SettingsDialog, StoredNoTextUnderStandardIsShownClearedAndStoredFalse) {
    storedSettingsMode();
    host.store.values = {{"jrbtn", "1"}, {"jchar", "1"}, {"jhead", "1"}};
    dialog->show();
    EXPECT_TRUE(button("JRadio1")->isChecked());
    EXPECT_FALSE(button("JCheck1")->isChecked());
    EXPECT_FALSE(button("JCheck1")->isEnabled());
    EXPECT_TRUE(button("JCheck2")->isChecked()) << "the head mark keeps its tick while disabled";
    EXPECT_FALSE(button("JCheck2")->isEnabled());
    ok();
    EXPECT_EQ(stored("JChar"), "0");
    EXPECT_EQ(stored("JHead"), "1");
}

TEST_F(SettingsDialog, StoredPageNumberOutsideThePagesShowsTheFirstPage) {
    for (const char* mode : {"7", "-1", "257"}) {
        storedSettingsMode();
        host.store.values = {{"mode", mode}};
        host.store.writes.clear();
        dialog->show();
        EXPECT_EQ(pages()->currentIndex(), 0) << mode;
        ok();
        EXPECT_EQ(stored("Mode"), "0") << mode;
        EXPECT_EQ(host.page, 0) << mode;
    }
}

TEST_F(SettingsDialog, StoredValueOfAWrongTypeStopsTheFillingWithTheErrorBox) {
    storedSettingsMode();
    host.store.values = {{"jbh", "90"}, {"jlmg", "20"}};
    host.store.wrongType = {"jlmg"};
    dialog->show();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(questions.errors, std::vector<QString>{"'JLMg' のデータ型が不正です"});
    EXPECT_EQ(edit("JEdit6")->text(), "90") << "read before the failure";
    EXPECT_EQ(edit("JEdit4")->text(), "11") << "not filled";
}

// --- typed gaps ---------------------------------------------------------------------------

TEST_F(SettingsDialog, TypedGapBeyondTheSpinnersRangeIsStoredAndAppliedAsTyped) {
    storedSettingsMode();
    dialog->show();
    ValueEdit* gap = edit("JEdit8");
    button("JRadio2")->click();
    gap->selectAll();
    QTest::keyClicks(gap, "25");
    ASSERT_EQ(gap->text(), "25");
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(stored("JGp"), "25");
    EXPECT_EQ(host.control<QLineEdit>("JEdit8")->text(), "25");
}

struct BadGap {
    const char* text;
    const char* message;
};

TEST_F(SettingsDialog, GapThatCannotBeStoredIsRefusedAndNothingIsStoredOrApplied) {
    const BadGap cases[] = {
        {"abc", "'abc' は整数ではありません"},       {"", "'' は整数ではありません"},
        {"2.5", "'2.5' は整数ではありません"},       {"300", "'300' は 0～255 の範囲にありません"},
        {"-1", "'-1' は 0～255 の範囲にありません"},
    };
    for (const BadGap& c : cases) {
        storedSettingsMode();
        host.flags.PosWrite = false;
        host.store.writes.clear();
        host.handlerCalls.clear();
        questions.errors.clear();
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        button("CheckBox1")->click();
        button("ICheck1")->click();  // a change that OK would apply
        pages()->selectPage(0);
        edit("IEdit8")->setText(QString::fromUtf8(c.text));

        ok();
        EXPECT_TRUE(dialog->isVisible()) << c.text;
        EXPECT_EQ(questions.errors, std::vector<QString>{QString::fromUtf8(c.message)}) << c.text;
        EXPECT_EQ(host.store.writes, std::vector<QString>{}) << c.text;
        EXPECT_EQ(host.handlerCalls, std::vector<QString>{}) << c.text;
        EXPECT_FALSE(host.flags.PosWrite) << c.text;
        EXPECT_EQ(pages()->currentIndex(), 2) << c.text;
        EXPECT_EQ(dialog->focusWidget(), edit("IEdit8")) << c.text;
        EXPECT_TRUE(host.shownPages.empty()) << c.text;
        dialog->reject();
    }
}

TEST_F(SettingsDialog, RefusedGapCanBeMendedAndOkThenGoesThrough) {
    storedSettingsMode();
    dialog->show();
    button("SRadio2")->click();
    edit("SEdit8")->setText("x");
    ok();
    ASSERT_TRUE(dialog->isVisible());
    edit("SEdit8")->setText(" +7");
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(stored("SGp"), "7");
    EXPECT_EQ(host.control<QLineEdit>("SEdit8")->text(), "7") << "given as plain decimal";
}

// --- a failing store --------------------------------------------------------------------

TEST_F(SettingsDialog, FailedWriteStopsOkThereAndTheDialogCloses) {
    storedSettingsMode();
    host.failingWrites = {"SChar"};
    dialog->show();
    button("CheckBox1")->click();
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(questions.errors, std::vector<QString>{"'SChar' の設定に失敗しました"});
    std::vector<QString> written(kStoredModeWrites.begin(), kStoredModeWrites.begin() + 11);
    written.push_back("SRBtn");
    EXPECT_EQ(host.store.writes, written) << "stopped at the failing value";
    EXPECT_TRUE(host.flags.PosWrite) << "set before the failure";
    EXPECT_FALSE(host.flags.LastWrite);
    EXPECT_TRUE(host.handlerCalls.empty()) << "nothing applied";
    EXPECT_TRUE(host.shownPages.empty());
}

TEST_F(SettingsDialog, StoreThatCannotBeSavedStopsOkBeforeApplyingAndTheDialogCloses) {
    host.failingWrites = {"*"};
    dialog->show();
    button("RadioButton2")->click();
    button("SRadio2")->click();
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(questions.errors, std::vector<QString>{"'RegWrite' の設定に失敗しました"});
    EXPECT_TRUE(host.handlerCalls.empty()) << "nothing applied";
    EXPECT_TRUE(host.shownPages.empty());
}

TEST_F(SettingsDialog, FailedFlagWriteLeavesTheFlagsSetBeforeIt) {
    host.failingWrites = {"LastWrite"};
    dialog->show();
    button("RadioButton2")->click();
    ok();
    EXPECT_TRUE(host.flags.RegWrite);
    EXPECT_TRUE(host.flags.LastWrite) << "set just before its write";
    EXPECT_EQ(host.store.writes, std::vector<QString>{"RegWrite"});
}

// --- applying to the main window ----------------------------------------------------------

TEST_F(SettingsDialog, OkCopiesLayoutStatesAndLooksIntoTheMainWindow) {
    dialog->show();
    button("SRadio2")->click();
    button("SCheck2")->click();
    button("ECheck1")->click();  // frame off
    host.handlerCalls.clear();
    ok();

    EXPECT_TRUE(host.control<QAbstractButton>("SRadio2")->isChecked());
    EXPECT_TRUE(host.control<QAbstractButton>("SCheck2")->isChecked());
    EXPECT_TRUE(host.control<QAbstractButton>("SCheck1")->isEnabled());
    EXPECT_FALSE(host.control<ValueEdit>("SEdit7")->isGreyed());
    EXPECT_FALSE(host.control<ValueEdit>("SEdit8")->isGreyed());
    EXPECT_FALSE(host.control<QAbstractButton>("ECheck1")->isChecked());
    EXPECT_TRUE(host.control<ValueEdit>("EEdit4")->isGreyed());
    EXPECT_FALSE(host.control<QWidget>("EUpDown1")->isEnabled());
    EXPECT_EQ(host.handlerCalls, (std::vector<QString>{"SRadio2", "SCheck2=1", "ECheck1=0"}));

    // A JAN kind left in "標準" takes the dialog's greyed gap although the main window's
    // own rule opens it.
    host.control<QAbstractButton>("JRadio2")->setChecked(true);
    host.control<QAbstractButton>("JRadio1")->setChecked(true);
    ASSERT_FALSE(host.control<ValueEdit>("JEdit8")->isGreyed());
    dialog->show();
    ok();
    EXPECT_TRUE(host.control<ValueEdit>("JEdit8")->isGreyed());
    EXPECT_FALSE(host.control<QWidget>("JUpDown6")->isEnabled());
    EXPECT_FALSE(host.control<QAbstractButton>("JCheck1")->isEnabled());
}

// --- factory values -----------------------------------------------------------------------

TEST_F(SettingsDialog, FactoryValuesThenOkAppliesThemAndChoosesFactoryMode) {
    storedSettingsMode();
    host.flags.PosWrite = true;
    host.control<QLineEdit>("SEdit6")->setText("99");
    host.control<QAbstractButton>("JRadio2")->setChecked(true);
    host.control<QAbstractButton>("ICheck2")->setChecked(true);
    host.store.values = {{"sbh", "99"}, {"jrbtn", "0"}, {"ichar", "1"}, {"mode", "1"}};
    dialog->show();
    questions.answers = {true};
    button("DefBtn")->click();

    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].text,
              QStringLiteral("設定値を初期値(デフォルト値)に戻します。よろしいですか？"));
    EXPECT_EQ(questions.asked[0].caption, QStringLiteral("初期値に戻してよろしいですか？"));
    EXPECT_TRUE(questions.asked[0].okIsDefault);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(edit("SEdit6")->text(), "60");
    EXPECT_EQ(edit("SEdit4")->text(), "7");
    EXPECT_EQ(edit("JEdit4")->text(), "11");
    EXPECT_TRUE(button("JRadio1")->isChecked());
    EXPECT_TRUE(edit("JEdit8")->isGreyed());
    EXPECT_FALSE(button("ICheck2")->isChecked());
    EXPECT_FALSE(edit("IEdit8")->isGreyed());
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_TRUE(button("RadioButton3")->isChecked());
    EXPECT_FALSE(button("CheckBox1")->isChecked());
    EXPECT_TRUE(host.store.writes.empty()) << "nothing stored before OK";

    ok();
    EXPECT_EQ(host.store.writes, (std::vector<QString>{"RegWrite", "LastWrite"}));
    EXPECT_FALSE(host.flags.RegWrite);
    EXPECT_FALSE(host.flags.PosWrite);
    EXPECT_EQ(host.control<QLineEdit>("SEdit6")->text(), "60");
    EXPECT_TRUE(host.control<QAbstractButton>("JRadio1")->isChecked());
    EXPECT_FALSE(host.control<QAbstractButton>("ICheck2")->isChecked());
    EXPECT_EQ(host.page, 0);
}

TEST_F(SettingsDialog, FactoryValuesThenCancelChangesNothing) {
    host.flags.PosWrite = true;
    host.control<QLineEdit>("SEdit6")->setText("99");
    dialog->show();
    questions.answers = {true};
    button("DefBtn")->click();
    host.handlerCalls.clear();
    button("CanBtn")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(host.store.writes.empty());
    EXPECT_TRUE(host.handlerCalls.empty());
    EXPECT_TRUE(host.flags.PosWrite);
    EXPECT_EQ(host.control<QLineEdit>("SEdit6")->text(), "99");
}

TEST_F(SettingsDialog, FactoryValuesRefusedKeepTheShownValues) {
    host.control<QLineEdit>("SEdit6")->setText("99");
    dialog->show();
    questions.answers = {false};
    button("DefBtn")->click();
    EXPECT_EQ(edit("SEdit6")->text(), "99");
}

// --- the main window's command ------------------------------------------------------------

class OpenSettingsCommand : public SettingsDialog {
  protected:
    bool dialogWasShown = false;

    // Opens the dialog as the menu command does; while it is up it is cancelled.
    void openAndCancel() {
        QTimer closer;
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            dialogWasShown = dialog->isVisible();
            dialog->reject();
        });
        closer.start(0);
        OpenSettings(host, *dialog);
        closer.stop();
    }
};

TEST_F(OpenSettingsCommand, WithoutACodeOpensTheDialogWithoutAsking) {
    openAndCancel();
    EXPECT_TRUE(dialogWasShown);
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(host.discards, 0);
}

TEST_F(OpenSettingsCommand, WithACodeAsksAndOkDiscardsItBeforeOpening) {
    host.hasCode = true;
    questions.answers = {true};
    openAndCancel();
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].text,
              QStringLiteral("データを破棄して設定ダイアログを表示してもよろしいですか？"));
    EXPECT_EQ(questions.asked[0].caption, QStringLiteral("データは破棄されますがよろしいですか？"));
    EXPECT_FALSE(questions.asked[0].okIsDefault);
    EXPECT_EQ(host.discards, 1);
    EXPECT_TRUE(dialogWasShown);
    EXPECT_FALSE(host.hasCode) << "the code stays discarded after Cancel in the dialog";
}

TEST_F(OpenSettingsCommand, WithACodeCancelKeepsItAndOpensNothing) {
    host.hasCode = true;
    questions.answers = {false};
    OpenSettings(host, *dialog);
    EXPECT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(host.discards, 0);
    EXPECT_TRUE(host.hasCode);
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace zelba
