// The main window's life: its making, its first showing, its closing, the store it works
// on, help and exit, and what the settings dialog may ask of it.
#include "windows/Zelba02U.h"
#include "windows/kind_sheet.h"
#include "windows/publication_sheet.h"
#include "windows/window_building.h"
#include "windows/window_pages.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "base/platform_error.h"
#include "render_qt/symbol_preview.h"
#include "widgets/error_guard.h"
#include "widgets/help_window.h"

namespace zelba {

namespace {

// A store that holds nothing: every read gives its default, writes are dropped.
class EmptyOptionStore final : public OptionStore {
  public:
    std::int32_t ReadInteger(const QString&, std::int32_t defaultValue) override {
        return defaultValue;
    }
    bool ReadBool(const QString&, bool defaultValue) override { return defaultValue; }
    void WriteInteger(const QString&, std::int32_t) override {}
    void WriteBool(const QString&, bool) override {}
    bool KeyExists(const QString&) override { return false; }
    void EraseSection(const QString&) override {}
};

}  // namespace

TForm1::TForm1(StoreOpener openStore, QWidget* parent) : QMainWindow(parent) {
    if (!openStore) {
        openStore = [] { return std::make_unique<EmptyOptionStore>(); };
    }
    openStore_ = std::move(openStore);
    Files = std::make_unique<DrawnPictureFiles>(this, [this] { return OpenStore(); });
    for (SymbolKind kind : kAllKinds) {
        KindOptions(kind) = FactoryOptions(kind);
    }
    BuildMainWindow(*this);
    Guarded(this, [this] { FormCreate(); });
}

TForm1::~TForm1() = default;

std::unique_ptr<OptionStore> TForm1::OpenStore() {
    return openStore_();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        Guarded(this, [this] { FormShow(); });
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The one way out, whether by the menu, the close box or Alt+F4.
    Guarded(this, [this] { FormClose(); });
    if (helpWindow_) {
        helpWindow_->close();
    }
    event->accept();
}

void TForm1::Exit1Click() {
    close();
}

QString TForm1::HelpFileOf(const QString& programFile) {
    const QFileInfo program(programFile);
    return program.dir().filePath(program.completeBaseName() + QStringLiteral(".hlp"));
}

void TForm1::T1Click() {
    const QString programFile =
        programFile_.isEmpty() ? QCoreApplication::applicationFilePath() : programFile_;
    const QString helpFile = FindHelpFile(HelpFileOf(programFile));
    if (!QFileInfo(helpFile).isFile()) {
        throw PlatformError(FormatMessage("ヘルプファイル %s が見つかりません",
                                          QDir::toNativeSeparators(helpFile).toStdString()));
    }
    if (!helpWindow_) {
        helpWindow_ = new HelpWindow(this);
    }
    helpWindow_->openContents(helpFile);
}

bool TForm1::HasCode() const {
    return !CodeDigits.empty() || !BarPattern.empty();
}

void TForm1::DiscardCode() {
    Pages->emptyAll();
    CodeDigits.clear();
    BarPattern.clear();
    clearPreview();
}

const OptionHandles& TForm1::OptionControls(SymbolKind kind) {
    return Pages->kind(kind).options();
}

PublicationSheet& TForm1::PublicationControls(PublicationPage page) {
    return Pages->publication(page);
}

int TForm1::CurrentPage() const {
    return PageControl1->currentIndex();
}

void TForm1::ShowPage(int index) {
    Pages->show(index);
}

}  // namespace zelba
