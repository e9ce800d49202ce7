// The main window's life: its first showing, its closing, the store it works on, help
// and exit, and what the settings dialog may ask of it.
#include "windows/Zelba02U.h"
#include "windows/kind_sheet.h"
#include "windows/publication_sheet.h"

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

TForm1::~TForm1() = default;

void TForm1::setStoreOpener(StoreOpener openStore) {
    if (!openStore) {
        openStore = [] { return std::make_unique<EmptyOptionStore>(); };
    }
    openStore_ = std::move(openStore);
}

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
    for (SymbolKind kind : kAllKinds) {
        page(kind).emptyEdits();
    }
    for (PublicationPage publication : kPublicationPages) {
        sheet(publication)->emptyEdits();
    }
    discardDrawing();
    clearPreview();
}

}  // namespace zelba
