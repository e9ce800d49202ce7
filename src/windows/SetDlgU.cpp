// The settings dialog: its window and controls, the enabling handlers, its placing over
// the main window, and the main window's command that opens it.
#include "windows/SetDlgU.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "base/window_fonts.h"
#include "widgets/controls.h"
#include "widgets/error_guard.h"
#include "widgets/questions.h"
#include "windows/dialog_pages.h"
#include "windows/enabling_rules.h"
#include "windows/option_builder.h"

namespace zelba {

namespace {

constexpr int kClientWidth = 330;
constexpr int kClientHeight = 282;

}  // namespace

TForm2::TForm2(DialogHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("設定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(PixelFont(window_fonts::kPGothic, 12));
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
    setAutoFillBackground(true);

    buildPages();
    buildStartupGroup();
    buildButtons();
    connectEnablingRules();
    SetDefaultValues();
}

void TForm2::buildPages() {
    PageControl1 = new PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(2, 8, 327, 161);
    for (SymbolKind kind : kAllKinds) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheet%1").arg(static_cast<int>(kind) + 1));
        page->setFont(PixelFont(window_fonts::kGothic, 12));
        pages_[static_cast<std::size_t>(kind)] =
            BuildOptionControls(page, kind, DialogPageLayout(kind));
        PageControl1->addTab(page, QString::fromUtf8(Kind(kind).caption));
    }
    buildPublicationPages();
}

// The start-up mode and the saving of the window position, below the pages.
void TForm2::buildStartupGroup() {
    const auto makeRadio = [this](const char* name, const QString& caption, int top, int width) {
        auto* radio = new QRadioButton(caption, this);
        radio->setObjectName(QString::fromLatin1(name));
        radio->setGeometry(48, top, width, 17);
        return radio;
    };
    RadioButton1 =
        makeRadio("RadioButton1", QStringLiteral("起動時に上記設定を適用する"), 176, 177);
    RadioButton2 = makeRadio("RadioButton2", QStringLiteral("終了時の設定で起動する"), 192, 153);
    RadioButton3 = makeRadio("RadioButton3", QStringLiteral("常に初期値で起動する"), 208, 137);
    // The start-up buttons exclude only one another, not the layout buttons on the pages
    // below the same window.
    auto* startupModes = new QButtonGroup(this);
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3}) {
        startupModes->addButton(radio);
    }
    CheckBox1 = new QCheckBox(QStringLiteral("終了時のフォームの位置を保存する"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(48, 224, 209, 17);
}

void TForm2::buildButtons() {
    const auto makeButton = [this](const char* name, const QString& caption, int left) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, 248, 89, 25);
        return button;
    };
    OKBtn = makeButton("OKBtn", QStringLiteral("OK(&O)"), 16);
    CanBtn = makeButton("CanBtn", QStringLiteral("キャンセル(&C)"), 120);
    DefBtn = makeButton("DefBtn", QStringLiteral("初期値(&B)"), 224);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TForm2::onOk);
    connect(CanBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(DefBtn, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { DefBtnClick(); }); });
}

// The dialog's own enabling rules run whenever a layout, "文字なし" or "枠あり" changes,
// by the user or by the program.
void TForm2::connectEnablingRules() {
    for (SymbolKind kind : kAllKinds) {
        const OptionHandles& c = options(kind);
        if (c.radio1 != nullptr) {
            connect(c.radio1, &QRadioButton::toggled, this, [this, kind](bool on) {
                if (on) {
                    Radio1Click(kind);
                }
            });
            connect(c.radio2, &QRadioButton::toggled, this, [this, kind](bool on) {
                if (on) {
                    Radio2Click(kind);
                }
            });
        }
        connect(c.check1, &QCheckBox::toggled, this, [this, kind] { Check1Click(kind); });
        if (!Kind(kind).isJan()) {
            connect(c.check2, &QCheckBox::toggled, this, [this, kind] { Check2Click(kind); });
        }
    }
}

void TForm2::selectLayout(SymbolKind kind, bool standard) {
    const OptionHandles& c = options(kind);
    (standard ? c.radio1 : c.radio2)->setChecked(true);
}

void TForm2::selectPage(int index) {
    PageControl1->selectPage(index);
}

// --- enabling rules ---------------------------------------------------------------------

void TForm2::Radio1Click(SymbolKind kind) {
    form2_rules::StandardChosen(options(kind));
}

void TForm2::Radio2Click(SymbolKind kind) {
    form2_rules::AlignedChosen(options(kind));
}

void TForm2::Check1Click(SymbolKind kind) {
    if (Kind(kind).isJan()) {
        form2_rules::JanNoTextChanged(options(kind));
    } else {
        FrameChanged(options(kind));
    }
}

void TForm2::Check2Click(SymbolKind kind) {
    ItfNoTextChanged(options(kind));
}

void TForm2::applyEnablingRules(SymbolKind kind) {
    if (!Kind(kind).isJan()) {
        Check1Click(kind);
        Check2Click(kind);
        return;
    }
    if (options(kind).radio1->isChecked()) {
        Radio1Click(kind);
        return;
    }
    selectLayout(kind, false);
    Radio2Click(kind);
    Check1Click(kind);
}

// --- showing ----------------------------------------------------------------------------

void TForm2::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        if (!placed_) {
            placeOverMainWindow();
            placed_ = true;
        }
        Guarded(this, [this] { FormShow(); });
    }
    QDialog::showEvent(event);
}

void TForm2::placeOverMainWindow() {
    const QRect owner = host_.MainWindow()->frameGeometry();
    const QSize own = frameGeometry().size();
    move(std::max(0, owner.x() + (owner.width() - own.width()) / 2),
         std::max(0, owner.y() + (owner.height() - own.height()) / 2));
}

// --- the main window's command ----------------------------------------------------------

void OpenSettings(DialogHost& host, TForm2& dialog) {
    if (host.HasCode()) {
        const Question question{
            QStringLiteral("データを破棄して設定ダイアログを表示してもよろしいですか？"),
            QStringLiteral("データは破棄されますがよろしいですか？"), false};
        if (!Questions::current().confirm(host.MainWindow(), question)) {
            return;
        }
        host.DiscardCode();
    }
    dialog.exec();
}

}  // namespace zelba
