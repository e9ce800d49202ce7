#pragma once

// The settings dialog over a stand-in main window: its option controls built as the main
// window builds them, its handlers recording what reaches them, a store in memory whose
// writes can fail, and questions answered by the test.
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
#include "windows/gs1_size_entry.h"
#include "windows/option_builder.h"
#include "windows/page_descriptions.h"
#include "windows/publication_sheet.h"

namespace zelba {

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
            c.gs1Size->changed = [this, kind](std::int32_t module) {
                handlerCalls.push_back(
                    QStringLiteral("%1Gs1=%2").arg(QChar(Kind(kind).letter)).arg(module));
            };
        }
        for (PublicationPage page : kPublicationPages) {
            auto* sheet = new PublicationSheet(page, PublicationSheet::Window::Main, this);
            sheet->showOptions(FactoryPublicationOptions(page));
            sheets_[static_cast<std::size_t>(page)] = sheet;
        }
    }

    QWidget* MainWindow() override { return this; }
    const OptionHandles& OptionControls(SymbolKind kind) override {
        return handles_[static_cast<std::size_t>(kind)];
    }
    PublicationSheet& PublicationControls(PublicationPage page) override {
        return *sheets_[static_cast<std::size_t>(page)];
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
    std::array<PublicationSheet*, 2> sheets_{};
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
// stored-settings mode: the kinds', then the magazine and book pages', then every page's GS1
// size.
inline const std::vector<QString> kStoredModeWrites{
    "JRBtn",      "JChar",      "JHead",      "JLMg",       "JRMg",       "JBh",        "JCopyRate",
    "JFh",        "JGp",        "JTMg",       "JBMg",       "SRBtn",      "SChar",      "SHead",
    "SLMg",       "SRMg",       "SBh",        "SCopyRate",  "SFh",        "SGp",        "STMg",
    "SBMg",       "IFr",        "IChar",      "IFrW",       "IMg",        "IBh",        "ICopyRate",
    "IFh",        "IGp",        "ITMg",       "IBMg",       "ILMg",       "IRMg",       "EFr",
    "EChar",      "EFrW",       "EMg",        "EBh",        "ECopyRate",  "EFh",        "EGp",
    "ETMg",       "EBMg",       "ELMg",       "ERMg",       "JBwr",       "JDpi",       "JMarks",
    "SBwr",       "SDpi",       "SMarks",     "IBwr",       "IDpi",       "EBwr",       "EDpi",
    "MCopyRate",  "MLMg",       "MRMg",       "MTMg",       "MBMg",       "MChar",      "MAddOnGap",
    "BCopyRate",  "BLMg",       "BRMg",       "BTMg",       "BBMg",       "BChar",      "BTierGap",
    "JGs1Module", "SGs1Module", "IGs1Module", "EGs1Module", "MGs1Module", "BGs1Module", "Mode",
    "RegWrite",   "LastWrite"};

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

}  // namespace zelba
