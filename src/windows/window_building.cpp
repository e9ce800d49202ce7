// The main window's controls, built from the per-kind descriptions of the pages.
#include "windows/window_building.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QMenuBar>
#include <QScrollArea>

#include "base/product_names.h"
#include "base/window_fonts.h"
#include "render_qt/symbol_preview.h"
#include "widgets/error_guard.h"
#include "windows/Zelba02U.h"
#include "windows/control_making.h"
#include "windows/gs1_size_entry.h"
#include "windows/kind_sheet.h"
#include "windows/publication_sheet.h"
#include "windows/status_line.h"
#include "windows/window_pages.h"

namespace zelba {

namespace {

using window_fonts::kGothic;
using window_fonts::kPGothic;

// The window's client area at its least size, below the menu bar: the pages and the
// preview, then the status line.
constexpr int kClientWidth = 446, kClientHeight = 354 + StatusLine::kHeight;

// The preview's place at the window's least size; it takes what the window grows by.
constexpr QRect kPreviewPlace{8, 160, 425, 185};

// What the window's first size adds to its least, all of it to the preview: room for every
// page's picture at its factory options whole. The tallest is the book's two tiers, 408
// pixels; the widest the ITF-16's 345. The preview is then 425 × 425, and the window, some
// 730 pixels high with its frame, fits a 1280 × 1024 screen less its task bar.
constexpr QSize kFirstSizeGrowth{0, 240};

// The captions of the two pages' tabs, after the four kinds'.
const char* const kPageCaptions[] = {"雑誌", "書籍"};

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

class WindowBuilder {
  public:
    explicit WindowBuilder(TForm1& form) : form_(form) {}

    void build() {
        createWindow();
        form_.Pages = std::make_unique<WindowPages>(
            *form_.PageControl1, WindowPagesState{form_.CodeDigits, form_.BarPattern, form_.Mode,
                                                  [form = &form_] { form->clearPreview(); }});
        for (SymbolKind kind : kAllKinds) {
            createPage(kind);
        }
        createPublicationPages();
        form_.Status = std::make_unique<StatusLine>(form_.centralWidget());
        createMenus();
        form_.setMinimumSize(kClientWidth, kClientHeight + form_.menuBar()->sizeHint().height());
        form_.resize(FirstWindowSize(form_));
    }

  private:
    // Runs a handler of the window inside the error guard.
    template <typename Handler>
    auto guarded(Handler handler) {
        return [form = &form_, handler](auto... arguments) {
            Guarded(form, [&] { handler(arguments...); });
        };
    }
    // The same for a menu command, which takes none of its signal's arguments.
    template <typename Handler>
    auto command(Handler handler) {
        return [form = &form_, handler] { Guarded(form, [&] { handler(); }); };
    }

    void createWindow();
    static void PlaceResizingControls(TForm1& form, QSize client);
    void createPage(SymbolKind kind);
    void connectPage(SymbolKind kind, KindSheet* sheet);
    void createPublicationPages();
    void createMenus();
    void createFileMenu();

    TForm1& form_;
};

void WindowBuilder::createWindow() {
    form_.setObjectName(QStringLiteral("Form1"));
    form_.setWindowTitle(QString::fromUtf8(product::kTitle));
    // A sizeable border: system menu, minimise, maximise and close box.
    form_.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    form_.setFont(PixelFont(kPGothic, 12));

    auto* client = new ClientArea(&form_);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setMinimumSize(kClientWidth, kClientHeight);
    // The builder is gone by then: the resize places the controls of the window itself.
    client->resized = [form = &form_](QSize size) { PlaceResizingControls(*form, size); };
    form_.setCentralWidget(client);

    PageControl* pages =
        Named(new PageControl(client), QStringLiteral("PageControl1"), QRect(2, 0, 439, 153));
    form_.PageControl1 = pages;
    TForm1* form = &form_;
    pages->changing = [form] {
        bool allowed = false;
        Guarded(form, [&] { allowed = form->PageControl1Changing(); });
        return allowed;
    };
    pages->changed = guarded([form] { form->PageControl1Change(); });

    auto* scrollBox = Named(new QScrollArea(client), QStringLiteral("ScrollBox1"), kPreviewPlace);
    form_.ScrollBox1 = scrollBox;
    scrollBox->setFrameShape(QFrame::NoFrame);
    scrollBox->setWidgetResizable(false);
    scrollBox->setFont(PixelFont("OCRB", 12));
    scrollBox->setFocusPolicy(Qt::NoFocus);
    form_.Image1 = new SymbolPreview();
    form_.Image1->setObjectName(QStringLiteral("Image1"));
    form_.Image1->setFixedSize(105, 105);
    scrollBox->setWidget(form_.Image1);
}

void WindowBuilder::PlaceResizingControls(TForm1& form, QSize client) {
    // Every control keeps its place from the top left; the preview grows by what the
    // client area has beyond its first size, and the status line stays below it.
    const int wider = std::max(client.width() - kClientWidth, 0);
    const int taller = std::max(client.height() - kClientHeight, 0);
    form.ScrollBox1->setGeometry(kPreviewPlace.adjusted(0, 0, wider, taller));
    if (form.Status != nullptr) {
        form.Status->place(wider, taller);
    }
}

void WindowBuilder::createPage(SymbolKind kind) {
    TForm1* form = &form_;
    auto* sheet =
        new KindSheet(kind, {form->CodeDigits, form->BarPattern, form->AddOn,
                             form->Publications.jan13AddOnGap, form->KindOptions(kind),
                             [form] { form->RenderSymbol(); }, [form] { form->clearPreview(); }});
    form_.Pages->setSheet(kind, sheet);
    connectPage(kind, sheet);
    form_.PageControl1->addTab(sheet, QString::fromUtf8(Kind(kind).caption));
}

// Each control of the page runs the window's handler of its name.
void WindowBuilder::connectPage(SymbolKind kind, KindSheet* sheet) {
    TForm1* form = &form_;
    const auto on = [this, sheet](auto signal, auto handler) {
        QObject::connect(sheet, signal, &form_, guarded(handler));
    };
    on(&KindSheet::codeEditChanged, [form, kind](int field) { form->CodeEditChange(kind, field); });
    on(&KindSheet::codeEditPasted,
       [form, kind](const QString& text) { form->CodeEditPaste(kind, text); });
    on(&KindSheet::drawClicked, [form, kind] { form->DrawButtonClick(kind); });
    on(&KindSheet::clearClicked, [form, kind](int field) { form->ClearButtonClick(kind, field); });
    on(&KindSheet::allClearClicked, [form, kind] { form->AllClearButtonClick(kind); });
    on(&KindSheet::conversionClicked,
       [form, kind](SymbolKind target) { form->ConversionClick(kind, target); });
    // The JAN-13's add-on entry, beside the controls the window's handlers stand for.
    on(&KindSheet::addOnEditChanged, [sheet] { sheet->changeAddOn(); });
    on(&KindSheet::addOnGapEditChanged, [sheet] { sheet->changeAddOnGap(); });
    on(&KindSheet::valueEditChanged, [form, kind](const OptionField& field, ValueEdit* edit) {
        form->ValueEditChange(kind, field, edit);
    });
    on(&KindSheet::radio1Clicked, [form, kind] { form->Radio1Click(kind); });
    on(&KindSheet::radio2Clicked, [form, kind] { form->Radio2Click(kind); });
    on(&KindSheet::check1Clicked, [form, kind] { form->Check1Click(kind); });
    on(&KindSheet::check2Clicked, [form, kind] { form->Check2Click(kind); });
}

void WindowBuilder::createPublicationPages() {
    TForm1* form = &form_;
    for (PublicationPage page : kPublicationPages) {
        auto* s = new PublicationSheet(page);
        s->setObjectName(QStringLiteral("TabSheet%1").arg(WindowPages::IndexOf(page) + 1));
        s->setFont(PixelFont(kGothic, 12));
        s->setAutoFillBackground(true);
        // The pages are beside the kinds' that the window's handlers stand for: each of
        // their controls does its page's work directly.
        s->entryChanged = guarded([s](int edit) { s->changeEntry(edit); });
        s->entryPasted = guarded([s](int edit, const QString& text) { s->pasteEntry(edit, text); });
        s->drawClicked = guarded([s] { s->draw(); });
        s->allClearClicked = guarded([s] { s->clearAll(); });
        s->optionChanged = guarded([s](const PublicationOptionField& field, const QString& text) {
            s->changeOption(field, text);
        });
        s->attach({form->CodeDigits, form->BarPattern, form->DrawnPublication,
                   form->Publications.of(page), [form] { form->RenderSymbol(); },
                   [form] { form->clearPreview(); },
                   [form, page] { return form->Pages->publicationOnView() == page; }});
        s->gs1Size->changed = [s](std::int32_t module) { s->changeGs1Size(module); };
        s->gs1Size->presetClicked = [s] { s->choosePreset(); };
        s->showOptions(form->Publications.of(page));
        form_.Pages->setSheet(page, s);
        form_.PageControl1->addTab(
            s, QString::fromUtf8(kPageCaptions[static_cast<std::size_t>(page)]));
    }
}

void WindowBuilder::createMenus() {
    const auto addEntry = [this](QMenu* menu, const char* name, const char* caption,
                                 std::function<void()> handler) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        QObject::connect(action, &QAction::triggered, &form_, command(handler));
    };
    const auto addSeparator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QString::fromUtf8(name));
    };
    using enum SymbolKind;
    TForm1* form = &form_;

    createFileMenu();
    QMenu* barcode = form_.menuBar()->addMenu(QStringLiteral("バーコード(&B)"));
    barcode->setObjectName(QStringLiteral("B1"));
    addEntry(barcode, "JAN13M", "JAN(13桁)(&J)", [form] { form->KindMenuClick(J); });
    addEntry(barcode, "JAN8M", "JAN(8桁)(&S)", [form] { form->KindMenuClick(S); });
    addEntry(barcode, "ITF14M", "ITF(14桁)(&I)", [form] { form->KindMenuClick(I); });
    addEntry(barcode, "ITF16M", "ITF(16桁)(&E)", [form] { form->KindMenuClick(E); });
    addEntry(barcode, "MagazineM", "雑誌(&M)",
             [form] { form->PageMenuClick(WindowPages::IndexOf(PublicationPage::Magazine)); });
    addEntry(barcode, "BookM", "書籍(&K)",
             [form] { form->PageMenuClick(WindowPages::IndexOf(PublicationPage::Book)); });
    addSeparator(barcode, "N2");
    addEntry(barcode, "N4", "コード入力欄のクリア(&A)", [form] { form->N4Click(); });
    addSeparator(barcode, "N3");
    addEntry(barcode, "JAN13RM", "JAN13に移植(&R)", [form] { form->ConversionMenuClick(J); });
    addEntry(barcode, "JAN8UM", "JAN8に移植(&U)", [form] { form->ConversionMenuClick(S); });
    addEntry(barcode, "ITF14PM", "ITF14に移植(&P)", [form] { form->ConversionMenuClick(I); });
    addEntry(barcode, "ITF16TM", "ITF16に移植(&T)", [form] { form->ConversionMenuClick(E); });
    addSeparator(barcode, "N1");
    addEntry(barcode, "Exit1", "終了(&X)", [form] { form->Exit1Click(); });

    QMenu* help = form_.menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("Help1"));
    addEntry(help, "T1", "ヘルプを開く(&T)", [form] { form->T1Click(); });
    addSeparator(help, "N5");
    addEntry(help, "S1", "設定(&S)", [form] { form->S1Click(); });
    addSeparator(help, "N6");
    addEntry(help, "Erase1", "レジストリの消去(&E)", [form] { form->Erase1Click(); });
}

// The menu "ファイル(&F)" with save, print and print preview, greyed while the preview
// shows no picture, and the label sheets' printing.
void WindowBuilder::createFileMenu() {
    QMenu* file = form_.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("File1"));
    const auto addEntry = [this, file](const char* name, const char* caption,
                                       const QKeySequence& shortcut, void (TForm1::*handler)()) {
        QAction* action = file->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        action->setShortcut(shortcut);
        // The shortcut works from every control of the window, the code edits included.
        action->setShortcutContext(Qt::WindowShortcut);
        TForm1* form = &form_;
        QObject::connect(action, &QAction::triggered, form,
                         command([form, handler] { (form->*handler)(); }));
        return action;
    };
    QAction* save = addEntry("Save1", "名前を付けて保存(&A)...", QKeySequence(Qt::CTRL | Qt::Key_S),
                             &TForm1::Save1Click);
    file->addSeparator()->setObjectName(QStringLiteral("N7"));
    QAction* print =
        addEntry("Print1", "印刷(&P)...", QKeySequence(Qt::CTRL | Qt::Key_P), &TForm1::Print1Click);
    QAction* preview =
        addEntry("Preview1", "印刷プレビュー(&V)...", QKeySequence(), &TForm1::Preview1Click);
    // Label sheets print from a list: the command needs no picture drawn.
    addEntry("LabelSheet1", "ラベル印刷(&L)...", QKeySequence(), &TForm1::LabelSheet1Click);
    // The menu bar only shows the actions; the window owns them so that their shortcuts
    // reach it whichever control has the focus.
    form_.addActions({save, print, preview});

    form_.Files->setCommands({save, print, preview});
}

}  // namespace

void BuildMainWindow(TForm1& form) {
    WindowBuilder(form).build();
}

QSize FirstWindowSize(const TForm1& form) {
    return form.minimumSize() + kFirstSizeGrowth;
}

}  // namespace zelba
