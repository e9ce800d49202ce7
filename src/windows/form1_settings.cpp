// The main window's moments that use the store besides the option load: its creation
// (position, start-up flags, page), its close (the save by start-up mode), the erase
// command and the settings command.
#include <QGuiApplication>
#include <QScreen>

#include "options/symbol_options.h"
#include "store/window_settings.h"
#include "widgets/error_guard.h"
#include "widgets/questions.h"
#include "windows/SetDlgU.h"
#include "windows/Zelba02U.h"

namespace zelba {

namespace {

QPoint PlaceOnScreens(const std::optional<QPoint>& saved, QSize windowSize) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr) {
        return saved.value_or(QPoint(0, 0));
    }
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.push_back(screen->geometry());
    }
    return PlaceWindow(saved, windowSize, primary->geometry(), screens);
}

}  // namespace

void TForm1::FormCreate() {
    CreationSettings settings;
    // What was read before a failing read stays read; the error box follows once the
    // window has its place.
    std::exception_ptr failure;
    try {
        ReadCreationSettings([this] { return OpenStore(); }, settings);
    } catch (...) {
        failure = std::current_exception();
    }
    flags = settings.flags;
    Mode = settings.mode;
    RegErased = false;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QSize room =
        primary != nullptr ? primary->availableSize() : settings.size.value_or(size());
    resize(WindowSizeToOpen(settings.size, minimumSize(), room));
    move(PlaceOnScreens(settings.position, frameGeometry().size()));
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void TForm1::FormClose() {
    if (RegErased) {
        return;
    }
    const auto store = OpenStore();
    // Mode keeps to the four kinds' pages; the magazine and book pages are stored apart.
    const auto publication = publicationOnView();
    WriteCloseSettings(*store, flags, publication ? 0 : Mode, pos(), size(),
                       [this](SymbolKind kind, const OptionDescription& option) {
                           return option.field.get(KindOptions(kind));
                       });
    Publications.pageOnView = publication;
    WritePublicationSettings(*store, flags, Publications);
    store->Close();
}

void TForm1::Erase1Click() {
    const Question question{
        QStringLiteral(
            "「ＯＫ」をクリックするとラミスタのレジストリをすべて消去し、ラミスタを終了します。"
            "消去すると元に戻すことはできません。ラミスタをアンインストールする場合は、"
            "その後、再起動しないでインストールしたフォルダごと削除してください。"),
        QStringLiteral("レジストリを消去しますか？"), false};
    if (!Questions::current().confirm(this, question)) {
        return;
    }
    {
        const auto store = OpenStore();
        if (store->KeyExists(kSettingsSection)) {
            store->EraseSection(kSettingsSection);
        }
        RegErased = true;
        store->Close();
    }
    close();
}

void TForm1::S1Click() {
    if (Form2 != nullptr) {
        OpenSettings(*this, *Form2);
    }
}

}  // namespace zelba
