// The main window's controls, built from the per-kind descriptions of the pages.
#include <algorithm>
#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>

#include "base/product_names.h"
#include "base/window_fonts.h"
#include "encoding/addon.h"
#include "encoding/conversion.h"
#include "options/symbol_options.h"
#include "render_qt/symbol_preview.h"
#include "widgets/error_guard.h"
#include "widgets/help_window.h"
#include "windows/Zelba02U.h"
#include "windows/control_making.h"
#include "windows/kind_sheet.h"
#include "windows/publication_sheet.h"
#include "windows/status_line.h"

namespace zelba {

namespace {

using window_fonts::kGothic;
using window_fonts::kPGothic;

// The window's client area at its first and least size, below the menu bar: the pages and
// the preview, then the status line.
constexpr int kClientWidth = 446, kClientHeight = 354 + StatusLine::kHeight;

// The client area, which tells its new size: the preview takes what the window gains.
class ClientArea : public QWidget {
  public:
    using QWidget::QWidget;
    std::function<void(QSize)> resized;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (resized) {
            resized(size());
        }
    }
};

}  // namespace

TForm1::TForm1(StoreOpener openStore, QWidget* parent) : QMainWindow(parent) {
    setStoreOpener(std::move(openStore));
    Files = std::make_unique<DrawnPictureFiles>(this, [this] { return OpenStore(); });
    for (SymbolKind kind : kAllKinds) {
        KindOptions(kind) = FactoryOptions(kind);
    }
    createWindow();
    for (SymbolKind kind : kAllKinds) {
        createPage(kind);
    }
    createPublicationPages();
    Status = std::make_unique<StatusLine>(centralWidget());
    createMenus();
    setMinimumSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    resize(minimumSize());
    Guarded(this, [this] { FormCreate(); });
}

void TForm1::createWindow() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(product::kTitle));
    // A sizeable border: system menu, minimise, maximise and close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(PixelFont(kPGothic, 12));

    auto* client = new ClientArea(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setMinimumSize(kClientWidth, kClientHeight);
    client->resized = [this](QSize size) { placeResizingControls(size); };
    setCentralWidget(client);

    PageControl1 =
        Named(new PageControl(client), QStringLiteral("PageControl1"), QRect(2, 0, 439, 153));
    PageControl1->changing = [this] {
        bool allowed = false;
        Guarded(this, [&] { allowed = PageControl1Changing(); });
        return allowed;
    };
    PageControl1->changed = [this] { Guarded(this, [this] { PageControl1Change(); }); };

    ScrollBox1 = Named(new QScrollArea(client), QStringLiteral("ScrollBox1"), kPreviewPlace);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setFont(PixelFont("OCRB", 12));
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    Image1 = new SymbolPreview();
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(105, 105);
    ScrollBox1->setWidget(Image1);
}

void TForm1::placeResizingControls(QSize client) {
    // Every control keeps its place from the top left; the preview grows by what the
    // client area has beyond its first size, and the status line stays below it.
    const int wider = std::max(client.width() - kClientWidth, 0);
    const int taller = std::max(client.height() - kClientHeight, 0);
    ScrollBox1->setGeometry(kPreviewPlace.adjusted(0, 0, wider, taller));
    if (Status != nullptr) {
        Status->place(wider, taller);
    }
}

void TForm1::createPage(SymbolKind kind) {
    auto* sheet = new KindSheet(
        kind, {CodeDigits, BarPattern, AddOn, Publications.jan13AddOnGap, KindOptions(kind),
               [this] { RenderSymbol(); }, [this] { clearPreview(); }});
    pages_[static_cast<std::size_t>(kind)] = sheet;
    connectPage(kind);
    PageControl1->addTab(sheet, QString::fromUtf8(Kind(kind).caption));
}

// Each control of the page runs the window's handler of its name.
void TForm1::connectPage(SymbolKind kind) {
    KindSheet* sheet = &page(kind);
    const auto on = [this, sheet](auto signal, auto handler) {
        connect(sheet, signal, this, [this, handler](auto... arguments) {
            Guarded(this, [&] { handler(arguments...); });
        });
    };
    on(&KindSheet::codeEditChanged, [this, kind](int field) { CodeEditChange(kind, field); });
    on(&KindSheet::codeEditPasted,
       [this, kind](const QString& text) { CodeEditPaste(kind, text); });
    on(&KindSheet::drawClicked, [this, kind] { DrawButtonClick(kind); });
    on(&KindSheet::clearClicked, [this, kind](int field) { ClearButtonClick(kind, field); });
    on(&KindSheet::allClearClicked, [this, kind] { AllClearButtonClick(kind); });
    on(&KindSheet::conversionClicked,
       [this, kind](SymbolKind target) { ConversionClick(kind, target); });
    // The JAN-13's add-on entry, beside the controls the window's handlers stand for.
    on(&KindSheet::addOnEditChanged, [sheet] { sheet->changeAddOn(); });
    on(&KindSheet::addOnGapEditChanged, [sheet] { sheet->changeAddOnGap(); });
    on(&KindSheet::valueEditChanged, [this, kind](const OptionField& field, ValueEdit* edit) {
        ValueEditChange(kind, field, edit);
    });
    on(&KindSheet::radio1Clicked, [this, kind] { Radio1Click(kind); });
    on(&KindSheet::radio2Clicked, [this, kind] { Radio2Click(kind); });
    on(&KindSheet::check1Clicked, [this, kind] { Check1Click(kind); });
    on(&KindSheet::check2Clicked, [this, kind] { Check2Click(kind); });
}

// The captions of the two pages' tabs, after the four kinds'.
namespace {
const char* const kPageCaptions[] = {"雑誌", "書籍"};
}  // namespace

void TForm1::createPublicationPages() {
    for (PublicationPage page : kPublicationPages) {
        auto* s = new PublicationSheet(page);
        s->setObjectName(QStringLiteral("TabSheet%1").arg(PageIndexOf(page) + 1));
        s->setFont(PixelFont(window_fonts::kGothic, 12));
        s->setAutoFillBackground(true);
        // The pages are beside the kinds' that the window's handlers stand for: each of
        // their controls does its page's work directly.
        s->entryChanged = [this, s](int edit) { Guarded(this, [&] { s->changeEntry(edit); }); };
        s->entryPasted = [this, s](int edit, const QString& text) {
            Guarded(this, [&] { s->pasteEntry(edit, text); });
        };
        s->drawClicked = [this, s] { Guarded(this, [&] { s->draw(); }); };
        s->allClearClicked = [this, s] { Guarded(this, [&] { s->clearAll(); }); };
        s->optionChanged = [this, s](const PublicationOptionField& field, const QString& text) {
            Guarded(this, [&] { s->changeOption(field, text); });
        };
        s->attach({CodeDigits, BarPattern, DrawnPublication, Publications.of(page),
                   [this] { RenderSymbol(); }, [this] { clearPreview(); },
                   [this, page] { return publicationOnView() == page; }});
        s->showOptions(Publications.of(page));
        sheets_[static_cast<std::size_t>(page)] = s;
        PageControl1->addTab(s, QString::fromUtf8(kPageCaptions[static_cast<std::size_t>(page)]));
    }
}

void TForm1::createMenus() {
    const auto addEntry = [this](QMenu* menu, const char* name, const char* caption,
                                 std::function<void()> handler) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        connect(action, &QAction::triggered, this,
                [this, handler] { Guarded(this, [&] { handler(); }); });
    };
    const auto addSeparator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QString::fromUtf8(name));
    };
    using enum SymbolKind;

    createFileMenu();
    QMenu* barcode = menuBar()->addMenu(QStringLiteral("バーコード(&B)"));
    barcode->setObjectName(QStringLiteral("B1"));
    addEntry(barcode, "JAN13M", "JAN(13桁)(&J)", [this] { KindMenuClick(J); });
    addEntry(barcode, "JAN8M", "JAN(8桁)(&S)", [this] { KindMenuClick(S); });
    addEntry(barcode, "ITF14M", "ITF(14桁)(&I)", [this] { KindMenuClick(I); });
    addEntry(barcode, "ITF16M", "ITF(16桁)(&E)", [this] { KindMenuClick(E); });
    addEntry(barcode, "MagazineM", "雑誌(&M)",
             [this] { PageMenuClick(PageIndexOf(PublicationPage::Magazine)); });
    addEntry(barcode, "BookM", "書籍(&K)",
             [this] { PageMenuClick(PageIndexOf(PublicationPage::Book)); });
    addSeparator(barcode, "N2");
    addEntry(barcode, "N4", "コード入力欄のクリア(&A)", [this] { N4Click(); });
    addSeparator(barcode, "N3");
    addEntry(barcode, "JAN13RM", "JAN13に移植(&R)", [this] { ConversionMenuClick(J); });
    addEntry(barcode, "JAN8UM", "JAN8に移植(&U)", [this] { ConversionMenuClick(S); });
    addEntry(barcode, "ITF14PM", "ITF14に移植(&P)", [this] { ConversionMenuClick(I); });
    addEntry(barcode, "ITF16TM", "ITF16に移植(&T)", [this] { ConversionMenuClick(E); });
    addSeparator(barcode, "N1");
    addEntry(barcode, "Exit1", "終了(&X)", [this] { Exit1Click(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("Help1"));
    addEntry(help, "T1", "ヘルプを開く(&T)", [this] { T1Click(); });
    addSeparator(help, "N5");
    addEntry(help, "S1", "設定(&S)", [this] { S1Click(); });
    addSeparator(help, "N6");
    addEntry(help, "Erase1", "レジストリの消去(&E)", [this] { Erase1Click(); });
}

}  // namespace zelba
