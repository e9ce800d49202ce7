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
#include "render/symbol_preview.h"
#include "widgets/error_guard.h"
#include "widgets/help_window.h"
#include "windows/Zelba02U.h"
#include "windows/page_descriptions.h"

namespace zelba {

namespace {

using window_fonts::kGothic;
using window_fonts::kPGothic;

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

template <typename Widget>
Widget* Named(Widget* widget, const QString& name, const QRect& place) {
    widget->setObjectName(name);
    widget->setGeometry(place);
    return widget;
}

QRect ToQRect(const Place& p) {
    return {p.x, p.y, p.w, p.h};
}

// The window's client area at its first and least size, below the menu bar: the pages and
// the preview, then the status line.
constexpr int kClientWidth = 446, kClientHeight = 354 + TForm1::kStatusLineHeight;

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
    for (SymbolKind kind : kAllKinds) {
        KindOptions(kind) = FactoryOptions(kind);
    }
    createWindow();
    for (SymbolKind kind : kAllKinds) {
        createPage(kind);
    }
    createPublicationPages();
    createStatusLine();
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
    if (SizeStatus != nullptr) {
        SizeStatus->setGeometry(kSizeStatusPlace.translated(0, taller).adjusted(0, 0, wider, 0));
        ScanStatus->setGeometry(kScanStatusPlace.translated(0, taller).adjusted(0, 0, wider, 0));
        RuleStatus->setGeometry(kRuleStatusPlace.translated(0, taller).adjusted(0, 0, wider, 0));
    }
}

void TForm1::createPage(SymbolKind kind) {
    auto* sheet = new QWidget();
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(static_cast<int>(kind) + 1));
    sheet->setFont(PixelFont(kGothic, 12));
    sheet->setAutoFillBackground(true);
    page(kind).sheet = sheet;
    createEntryRow(kind, sheet);
    createOptionControls(kind, sheet);
    if (kind == SymbolKind::J) {
        // Last in the page's tab chain: the entry's own order runs on to the draw button.
        createAddOnEntry(sheet, PixelFont(kGothic, 19, true));
    }
    PageControl1->addTab(sheet, QString::fromUtf8(Kind(kind).caption));
}

void TForm1::createAddOnEntry(QWidget* sheet, const QFont& entryFont) {
    // Between the draw button and the conversion buttons, the one place of the JAN-13
    // page's entry row that is free; its caption below it, as the "Ｃ" buttons stand below
    // the code edits.
    JAddOnEdit = Named(new CodeEdit(5, sheet), QStringLiteral("JAddOnEdit"), QRect(196, 6, 54, 27));
    QFont font = entryFont;
    font.setPixelSize(16);  // five digits in the room there is
    JAddOnEdit->setFont(font);
    JAddOnEdit->setToolTip(QStringLiteral("2 桁か 5 桁。空ならアドオンなし"));
    connect(JAddOnEdit, &QLineEdit::textChanged, this,
            [this] { Guarded(this, [&] { AddOnEditChange(); }); });
    auto* label = Named(new QLabel(QStringLiteral("アドオン"), sheet),
                        QStringLiteral("JAddOnLabel"), QRect(198, 38, 50, 14));
    label->setFont(PixelFont(kGothic, 11));

    // The gap before the add-on, beside "標準" where the option rows leave room.
    auto* gapLabel = Named(new QLabel(QStringLiteral("アドオン間隔"), sheet),
                           QStringLiteral("JAddOnGapLabel"), QRect(62, 59, 68, 14));
    gapLabel->setFont(PixelFont(kGothic, 11));
    JAddOnGapEdit = Named(new ValueEdit(false, sheet), QStringLiteral("JAddOnGapEdit"),
                          QRect(130, 56, kValueEditWidth, kValueEditHeight));
    JAddOnGapEdit->setToolTip(QStringLiteral("JAN とアドオンの間のモジュール数（") +
                              QString::fromStdString(RangeText(kMinAddOnGap, kMaxAddOnGap)) +
                              QStringLiteral("）"));
    auto* upDown = Named(new UpDown(JAddOnGapEdit, kMinAddOnGap, kMaxAddOnGap, sheet),
                         QStringLiteral("JAddOnGapUpDown"),
                         QRect(130 + kValueEditWidth, 56, kUpDownWidth, kValueEditHeight));
    (void)upDown;
    JAddOnGapEdit->setText(QString::number(Publications.jan13AddOnGap));
    connect(JAddOnGapEdit, &QLineEdit::textChanged, this,
            [this] { Guarded(this, [&] { AddOnGapEditChange(); }); });
}

void TForm1::createEntryRow(SymbolKind kind, QWidget* sheet) {
    const EntryRow& row = EntryRowOf(kind);
    const QString letter(QChar(Kind(kind).letter));
    const QFont entryFont = PixelFont(kGothic, 19, true);
    KindPage& controls = page(kind);

    if (row.fixedDigit) {
        // ITF-16 codes begin with a fixed 0, shown but not editable.
        auto* panel = Named(new QLabel(QStringLiteral("0"), sheet), QStringLiteral("Panel1"),
                            ToQRect(*row.fixedDigit));
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFont(entryFont);
    }

    const auto fields = Kind(kind).fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto* edit = Named(new CodeEdit(fields[i].maxLength, sheet),
                           QString::fromUtf8(fields[i].name), ToQRect(row.edits[i]));
        edit->setFont(entryFont);
        const int field = static_cast<int>(i);
        connect(edit, &QLineEdit::textChanged, this,
                [this, kind, field] { Guarded(this, [&] { CodeEditChange(kind, field); }); });
        connect(edit, &CodeEdit::pasteRequested, this, [this, kind](const QString& text) {
            Guarded(this, [&] { CodeEditPaste(kind, text); });
        });
        controls.codeEdits.push_back(edit);
    }

    controls.drawButton =
        Named(new DrawButton(sheet), letter + QStringLiteral("Btn"), ToQRect(row.drawButton));
    controls.drawButton->setFont(entryFont);
    connect(controls.drawButton, &QPushButton::clicked, this,
            [this, kind] { Guarded(this, [&] { DrawButtonClick(kind); }); });

    const QFont clearFont = PixelFont(kGothic, 12, true);
    for (std::size_t i = 0; i < row.clearButtons.size(); ++i) {
        if (!row.clearButtons[i]) {
            continue;
        }
        auto* button = Named(new ToolButton(sheet), letter + QStringLiteral("CBtn%1").arg(i + 1),
                             ToQRect(*row.clearButtons[i]));
        button->setText(QStringLiteral("Ｃ"));
        button->setFont(clearFont);
        SetTextColour(button, QColor(0, 0, 128));  // navy
        const int field = static_cast<int>(i);
        connect(button, &QToolButton::clicked, this,
                [this, kind, field] { Guarded(this, [&] { ClearButtonClick(kind, field); }); });
    }
    auto* allClear =
        Named(new ToolButton(sheet), letter + QStringLiteral("ACBtn"), ToQRect(row.allClearButton));
    allClear->setText(QStringLiteral("ＡＣ"));
    allClear->setFont(clearFont);
    SetTextColour(allClear, Qt::red);
    connect(allClear, &QToolButton::clicked, this,
            [this, kind] { Guarded(this, [&] { AllClearButtonClick(kind); }); });

    for (std::size_t i = 0; i < row.conversionTargets.size(); ++i) {
        const SymbolKind target = row.conversionTargets[i];
        const QString targetName = QString::fromUtf8(ConversionName(target));
        auto* button = Named(new ToolButton(sheet), letter + targetName + QStringLiteral("Btn"),
                             ToQRect(kConversionButtonPlaces[i]));
        button->setText(targetName + QStringLiteral("に移植"));
        button->setFont(PixelFont(kPGothic, 11));
        SetTextColour(button, QColor(0, 128, 0));  // green
        connect(button, &QToolButton::clicked, this,
                [this, kind, target] { Guarded(this, [&] { ConversionClick(kind, target); }); });
    }
}

void TForm1::createOptionControls(SymbolKind kind, QWidget* sheet) {
    KindPage& c = page(kind);
    static_cast<OptionHandles&>(c) = BuildOptionControls(sheet, kind, OptionPageOf(kind));
    if (c.radio1 != nullptr) {
        // The start value of the form, before any handler may run.
        const QSignalBlocker quiet(c.radio1);
        c.radio1->setChecked(true);
    }
    connectOptionControls(kind);

    const auto order = TabOrderOverrideOf(kind);
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(c.edit(OptionOf(kind, order[i - 1])), c.edit(OptionOf(kind, order[i])));
    }
}

void TForm1::connectOptionControls(SymbolKind kind) {
    const KindPage& c = page(kind);
    if (c.radio1 != nullptr) {
        connect(c.radio1, &QRadioButton::toggled, this, [this, kind](bool on) {
            if (on) {
                Guarded(this, [&] { Radio1Click(kind); });
            }
        });
        connect(c.radio2, &QRadioButton::toggled, this, [this, kind](bool on) {
            if (on) {
                Guarded(this, [&] { Radio2Click(kind); });
            }
        });
    }
    connect(c.check1, &QCheckBox::toggled, this,
            [this, kind] { Guarded(this, [&] { Check1Click(kind); }); });
    connect(c.check2, &QCheckBox::toggled, this,
            [this, kind] { Guarded(this, [&] { Check2Click(kind); }); });
    for (const OptionDescription& option : OptionsOf(kind)) {
        if (ValueEdit* edit = c.edit(option)) {
            connect(edit, &QLineEdit::textChanged, this, [this, kind, &option, edit] {
                Guarded(this, [&] { ValueEditChange(kind, option.field, edit); });
            });
        }
        // A check box that no other option depends on (the quiet-zone marks): its field
        // and a redraw.
        QAbstractButton* button = c.button(option);
        if (option.control == OptionControl::Check && button != c.check1 && button != c.check2) {
            connect(button, &QAbstractButton::toggled, this, [this, kind, &option](bool on) {
                Guarded(this, [&] {
                    option.field.set(KindOptions(kind), on ? 1 : 0);
                    conditionalRedraw();
                });
            });
        }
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
