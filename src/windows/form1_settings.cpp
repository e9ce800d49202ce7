// The main window's moments that use the store: its creation (position, start-up flags,
// page), its first showing (the option load), its close (the save by start-up mode), the
// erase command and the settings command.
#include <QGuiApplication>
#include <QScreen>

#include "options/symbol_options.h"
#include "store/gs1_settings.h"
#include "store/window_settings.h"
#include "widgets/error_guard.h"
#include "widgets/questions.h"
#include "windows/SetDlgU.h"
#include "windows/Zelba02U.h"
#include "windows/kind_sheet.h"
#include "windows/publication_sheet.h"
#include "windows/window_building.h"
#include "windows/window_pages.h"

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
    resize(WindowSizeToOpen(settings.size, FirstWindowSize(*this), minimumSize(), room));
    move(PlaceOnScreens(settings.position, frameGeometry().size()));
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Every stored option into its control and field, the enabling states that go with them,
// then the page of Mode with the focus in its first code edit. A value stored with the
// wrong type loads as its factory value and the load goes on, so that every edit shows
// what is drawn and the next close writes back every good option; the first such value is
// reported once the window is complete.
void TForm1::FormShow() {
    std::optional<PlatformError> firstFailure;
    {
        std::unique_ptr<OptionStore> store = OpenStore();
        for (SymbolKind kind : kAllKinds) {
            PageControl1->selectPage(static_cast<int>(kind));
            Pages->kind(kind).load(*store, firstFailure);
        }
        Publications = ReadPublicationSettings(*store, firstFailure);
        const Gs1Sizes sizes = ReadGs1Sizes(*store, firstFailure);
        for (SymbolKind kind : kAllKinds) {
            KindOptions(kind).Gs1Module = sizes.kinds[static_cast<std::size_t>(kind)];
            Pages->kind(kind).showGs1Size();
        }
        for (PublicationPage publication : kPublicationPages) {
            Publications.of(publication).symbol.Gs1Module =
                sizes.pages[static_cast<std::size_t>(publication)];
        }
    }
    for (PublicationPage publication : kPublicationPages) {
        Pages->publication(publication).showOptions(Publications.of(publication));
    }
    Pages->kind(SymbolKind::J).showAddOnGap();
    if (Mode >= kAllKinds.size()) {
        Mode = 0;
    }
    // Mode names one of the four kinds' pages; a magazine or book page on view at the
    // close has its own value.
    if (flags.LastWrite && Publications.pageOnView) {
        Mode = static_cast<std::uint8_t>(WindowPages::IndexOf(*Publications.pageOnView));
    }
    PageControl1->selectPage(Mode);
    Pages->focusFirstEdit();
    if (firstFailure) {
        throw *firstFailure;
    }
}

void TForm1::FormClose() {
    if (RegErased) {
        return;
    }
    const auto store = OpenStore();
    // Mode keeps to the four kinds' pages; the magazine and book pages are stored apart.
    const auto publication = Pages->publicationOnView();
    WriteCloseSettings(*store, flags, publication ? 0 : Mode, pos(), size(),
                       [this](SymbolKind kind, const OptionDescription& option) {
                           return option.field.get(KindOptions(kind));
                       });
    Publications.pageOnView = publication;
    WritePublicationSettings(*store, flags, Publications);
    Gs1Sizes sizes;
    for (SymbolKind kind : kAllKinds) {
        sizes.kinds[static_cast<std::size_t>(kind)] = KindOptions(kind).Gs1Module;
    }
    for (PublicationPage page : kPublicationPages) {
        sizes.pages[static_cast<std::size_t>(page)] = Publications.of(page).symbol.Gs1Module;
    }
    WriteCloseGs1Sizes(*store, flags, sizes);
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
    if (Form2 == nullptr && MakeForm2) {
        Form2 = MakeForm2();
    }
    if (Form2 != nullptr) {
        OpenSettings(*this, *Form2);
    }
}

}  // namespace zelba
