#include "settings/SetDlgU.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "encoding/platform_error.h"
#include "settings/dialog_pages.h"
#include "settings/option_table.h"
#include "settings/stored_integer.h"
#include "settings/window_settings.h"
#include "ui/controls.h"
#include "ui/error_guard.h"
#include "ui/questions.h"

namespace zelba {

namespace {

constexpr int kClientWidth = 330;
constexpr int kClientHeight = 282;
constexpr int kPageCount = 4;

// The largest value an option held in one byte can take.
constexpr int kByteMaximum = 255;

QFont WindowFont(const QString& family) {
    QFont font(family);
    font.setPixelSize(12);
    return font;
}

// A control of `root`'s own window by its name; controls of other windows below it (the
// dialog below the main window) are passed over. A missing control is a fault of ours.
template <typename T>
T* Control(const QWidget* root, const QString& name) {
    for (T* control : root->findChildren<T*>(name)) {
        if (control->window() == root->window()) {
            return control;
        }
    }
    throw std::logic_error("no control " + name.toStdString());
}

// What CopyToForm1 takes over of one control.
enum class CopyPart : std::uint8_t {
    Layout,             // the pair of layout radio buttons, named by "標準"
    CheckedAndEnabled,  // a check box's tick and enabled state
    Checked,            // a check box's tick
    Text,               // a value edit's text
    TextAndLook,        // a value edit's text, enabled state and background
    SpinnerEnabled,     // a spinner's enabled state
};

struct CopyRow {
    CopyPart part;
    std::string_view name;  // '%' stands for the kind letter
};

// The JAN pages: the layout first, so that the main window's rules for it run before the
// dialog's enabled states are copied over them.
constexpr std::array<CopyRow, 13> kJanCopy{{
    {CopyPart::Layout, "%Radio1"},
    {CopyPart::CheckedAndEnabled, "%Check1"},
    {CopyPart::CheckedAndEnabled, "%Check2"},
    {CopyPart::Text, "%Edit4"},
    {CopyPart::Text, "%Edit5"},
    {CopyPart::Text, "%Edit6"},
    {CopyPart::Text, "Copy%Edit"},
    {CopyPart::TextAndLook, "%Edit7"},
    {CopyPart::SpinnerEnabled, "%UpDown5"},
    {CopyPart::TextAndLook, "%Edit8"},
    {CopyPart::SpinnerEnabled, "%UpDown6"},
    {CopyPart::Text, "%Edit9"},
    {CopyPart::Text, "%Edit10"},
}};

constexpr std::array<CopyRow, 15> kItfCopy{{
    {CopyPart::Checked, "%Check1"},
    {CopyPart::Checked, "%Check2"},
    {CopyPart::TextAndLook, "%Edit4"},
    {CopyPart::SpinnerEnabled, "%UpDown1"},
    {CopyPart::Text, "%Edit5"},
    {CopyPart::Text, "%Edit6"},
    {CopyPart::Text, "Copy%Edit"},
    {CopyPart::TextAndLook, "%Edit7"},
    {CopyPart::SpinnerEnabled, "%UpDown5"},
    {CopyPart::TextAndLook, "%Edit8"},
    {CopyPart::SpinnerEnabled, "%UpDown6"},
    {CopyPart::Text, "%Edit9"},
    {CopyPart::Text, "%Edit10"},
    {CopyPart::Text, "%Edit11"},
    {CopyPart::Text, "%Edit12"},
}};

std::span<const CopyRow> CopyRows(SymbolKind kind) {
    if (Kind(kind).isJan()) {
        return kJanCopy;
    }
    return kItfCopy;
}

void SetText(QLineEdit* edit, const QString& text) {
    // Only a real change reaches the edit's change handler.
    if (edit->text() != text) {
        edit->setText(text);
    }
}

void CopyLook(const ValueEdit* from, QLineEdit* to) {
    if (auto* valueEdit = qobject_cast<ValueEdit*>(to)) {
        valueEdit->setGreyed(from->isGreyed());
        return;
    }
    to->setEnabled(from->isEnabled());
    QPalette palette = to->palette();
    palette.setColor(QPalette::Base, from->palette().color(QPalette::Base));
    to->setPalette(palette);
}

bool IsLayoutOption(const OptionEntry& entry) {
    return entry.field == "RBtn";
}

}  // namespace

TForm2::TForm2(DialogHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("設定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(WindowFont(QStringLiteral("ＭＳ Ｐゴシック")));
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
    setAutoFillBackground(true);

    BuildPages();
    BuildStartupGroup();
    BuildButtons();
    ConnectEnablingRules();
    SetDefaultValues();
}

void TForm2::BuildPages() {
    PageControl1 = new PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(2, 8, 327, 161);
    for (SymbolKind kind : kAllKinds) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheet%1").arg(static_cast<int>(kind) + 1));
        page->setFont(WindowFont(QStringLiteral("ＭＳ ゴシック")));
        BuildOptionPage(page, kind);
        PageControl1->addTab(page, QString::fromUtf8(Kind(kind).caption));
    }
}

// The start-up mode and the saving of the window position, below the pages.
void TForm2::BuildStartupGroup() {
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

void TForm2::BuildButtons() {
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
    connect(OKBtn, &QPushButton::clicked, this, &TForm2::OnOk);
    connect(CanBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(DefBtn, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { DefBtnClick(); }); });
}

// The dialog's own enabling rules run whenever a layout, "文字なし" or "枠あり" changes,
// by the user or by the program.
void TForm2::ConnectEnablingRules() {
    for (SymbolKind kind : kAllKinds) {
        const auto onToggle = [this, kind](QAbstractButton* button, auto rule, bool onlyOn) {
            connect(button, &QAbstractButton::toggled, this, [this, kind, rule, onlyOn](bool on) {
                if (on || !onlyOn) {
                    (this->*rule)(kind);
                }
            });
        };
        if (Kind(kind).isJan()) {
            onToggle(Button(kind, "%Radio1"), &TForm2::Radio1Click, true);
            onToggle(Button(kind, "%Radio2"), &TForm2::Radio2Click, true);
            onToggle(Button(kind, "%Check1"), &TForm2::JanCheck1Click, false);
        } else {
            onToggle(Button(kind, "%Check1"), &TForm2::ItfCheck1Click, false);
            onToggle(Button(kind, "%Check2"), &TForm2::ItfCheck2Click, false);
        }
    }
}

// --- controls ---------------------------------------------------------------------------

QAbstractButton* TForm2::Button(SymbolKind kind, std::string_view pattern) const {
    return Control<QAbstractButton>(this, ControlName(pattern, kind));
}

ValueEdit* TForm2::Edit(SymbolKind kind, std::string_view pattern) const {
    return Control<ValueEdit>(this, ControlName(pattern, kind));
}

void TForm2::SelectLayout(SymbolKind kind, bool standard) {
    Button(kind, standard ? "%Radio1" : "%Radio2")->setChecked(true);
}

void TForm2::SelectPage(int index) {
    PageControl1->selectPage(index);
}

// --- enabling rules ---------------------------------------------------------------------

void TForm2::Radio1Click(SymbolKind kind) {
    QAbstractButton* noText = Button(kind, "%Check1");
    noText->setChecked(false);
    noText->setEnabled(false);
    Button(kind, "%Check2")->setEnabled(false);
    // Under "標準" the gap is greyed too: the text sits at a fixed place below the bars.
    SetGreyed(Edit(kind, "%Edit7"), true);
    SetGreyed(Edit(kind, "%Edit8"), true);
}

void TForm2::Radio2Click(SymbolKind kind) {
    Button(kind, "%Check1")->setEnabled(true);
    Button(kind, "%Check2")->setEnabled(true);
    SetGreyed(Edit(kind, "%Edit7"), false);
    SetGreyed(Edit(kind, "%Edit8"), false);
}

void TForm2::JanCheck1Click(SymbolKind kind) {
    const bool noText = Button(kind, "%Check1")->isChecked();
    Button(kind, "%Check2")->setEnabled(!noText);
    SetGreyed(Edit(kind, "%Edit7"), noText);
    SetGreyed(Edit(kind, "%Edit8"), noText);
}

void TForm2::ItfCheck1Click(SymbolKind kind) {
    SetGreyed(Edit(kind, "%Edit4"), !Button(kind, "%Check1")->isChecked());
}

void TForm2::ItfCheck2Click(SymbolKind kind) {
    const bool noText = Button(kind, "%Check2")->isChecked();
    SetGreyed(Edit(kind, "%Edit7"), noText);
    SetGreyed(Edit(kind, "%Edit8"), noText);
}

void TForm2::ApplyEnablingRules(SymbolKind kind) {
    if (!Kind(kind).isJan()) {
        ItfCheck1Click(kind);
        ItfCheck2Click(kind);
        return;
    }
    if (Button(kind, "%Radio1")->isChecked()) {
        Radio1Click(kind);
        return;
    }
    SelectLayout(kind, false);
    Radio2Click(kind);
    JanCheck1Click(kind);
}

// --- showing ----------------------------------------------------------------------------

void TForm2::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        if (!placed_) {
            PlaceOverMainWindow();
            placed_ = true;
        }
        Guarded(this, [this] { FormShow(); });
    }
    QDialog::showEvent(event);
}

void TForm2::PlaceOverMainWindow() {
    const QRect owner = host_.MainWindow()->frameGeometry();
    const QSize own = frameGeometry().size();
    move(std::max(0, owner.x() + (owner.width() - own.width()) / 2),
         std::max(0, owner.y() + (owner.height() - own.height()) / 2));
}

void TForm2::FormShow() {
    const StartupFlags& flags = host_.Flags();
    CheckBox1->setChecked(flags.PosWrite);
    if (flags.LastWrite || !flags.RegWrite) {
        CopyFromMainWindow();
        (flags.LastWrite ? RadioButton2 : RadioButton3)->setChecked(true);
    } else {
        ReadFromStore();
    }
    for (SymbolKind kind : kAllKinds) {
        ApplyEnablingRules(kind);
    }
}

void TForm2::CopyFromMainWindow() {
    const QWidget* main = host_.MainWindow();
    for (const OptionEntry& entry : OptionTable()) {
        const QString name = ControlNameOf(entry);
        if (entry.type != OptionType::Bool) {
            Control<ValueEdit>(this, name)->setText(Control<QLineEdit>(main, name)->text());
        } else if (IsLayoutOption(entry)) {
            SelectLayout(entry.kind, Control<QAbstractButton>(main, name)->isChecked());
        } else {
            Control<QAbstractButton>(this, name)
                ->setChecked(Control<QAbstractButton>(main, name)->isChecked());
        }
    }
    SelectPage(host_.CurrentPage());
}

void TForm2::ReadFromStore() {
    const std::unique_ptr<OptionStore> store = host_.OpenStore();
    for (const OptionEntry& entry : OptionTable()) {
        const QString name = ControlNameOf(entry);
        // Shown as the main window would load it, so that OK applies what start-up would.
        const std::int32_t value = ReadOptionValue(*store, entry);
        if (entry.type != OptionType::Bool) {
            Control<ValueEdit>(this, name)->setText(QString::number(value));
            continue;
        }
        const bool on = value != 0;
        if (IsLayoutOption(entry)) {
            SelectLayout(entry.kind, on);
        } else {
            Control<QAbstractButton>(this, name)->setChecked(on);
        }
    }
    // A page number that names no page shows the first page rather than none.
    const std::int32_t mode = store->ReadInteger(value_names::Mode, 0);
    SelectPage(mode >= 0 && mode < kPageCount ? mode : 0);
    RadioButton1->setChecked(true);
    store->Close();
}

// --- OK ---------------------------------------------------------------------------------

void TForm2::OnOk() {
    // Once the values have been found storable the dialog closes whatever happens next,
    // a failed store write included.
    bool close = true;
    Guarded(this, [this, &close] { close = OKBtnClick(); });
    if (close) {
        accept();
    }
}

bool TForm2::CheckEdits() {
    for (const OptionEntry& entry : OptionTable()) {
        if (entry.type == OptionType::Bool) {
            continue;
        }
        ValueEdit* edit = Control<ValueEdit>(this, ControlNameOf(entry));
        const QString text = edit->text();
        const std::optional<std::int32_t> value = ParseStoredInteger(text.toStdString());
        QString refusal;
        try {
            if (!value) {
                WholeNumberOf(text.toStdString());
            } else if (entry.type == OptionType::Byte && (*value < 0 || *value > kByteMaximum)) {
                ThrowOutsideByteRange(text.toStdString());
            }
        } catch (const PlatformError& e) {
            refusal = QString::fromUtf8(e.what());
        }
        if (!refusal.isEmpty()) {
            SelectPage(static_cast<int>(entry.kind));
            Questions::current().showError(this, refusal);
            edit->setFocus();
            edit->selectAll();
            return false;
        }
    }
    // Every edit holds a whole number: the main window's handlers are given it as plain
    // decimal text.
    for (const OptionEntry& entry : OptionTable()) {
        if (entry.type != OptionType::Bool) {
            ValueEdit* edit = Control<ValueEdit>(this, ControlNameOf(entry));
            SetText(edit, QString::number(*ParseStoredInteger(edit->text().toStdString())));
        }
    }
    return true;
}

void TForm2::WriteOptions(OptionStore& store) {
    for (SymbolKind kind : kAllKinds) {
        for (std::string_view field : DialogWriteOrder(kind)) {
            const OptionEntry& entry = FindOption(kind, field);
            const QString name = ControlNameOf(entry);
            const std::int32_t value =
                entry.type == OptionType::Bool
                    ? (Control<QAbstractButton>(this, name)->isChecked() ? 1 : 0)
                    : ParseStoredInteger(Control<ValueEdit>(this, name)->text().toStdString())
                          .value();
            WriteOptionValue(store, entry, value);
        }
    }
}

bool TForm2::OKBtnClick() {
    if (!CheckEdits()) {
        return false;
    }
    StartupFlags& flags = host_.Flags();
    flags.PosWrite = CheckBox1->isChecked();  // stored by the main window's close
    if (RadioButton1->isChecked()) {
        const std::unique_ptr<OptionStore> store = host_.OpenStore();
        WriteOptions(*store);
        store->WriteInteger(value_names::Mode, PageControl1->currentIndex());
        flags.RegWrite = true;
        store->WriteBool(value_names::RegWrite, true);
        flags.LastWrite = false;
        store->WriteBool(value_names::LastWrite, false);
        store->Close();
    } else {
        // The options themselves are stored by the main window's close.
        const std::unique_ptr<OptionStore> store = host_.OpenStore();
        const bool atExit = RadioButton2->isChecked();
        flags.RegWrite = atExit;
        store->WriteBool(value_names::RegWrite, atExit);
        flags.LastWrite = atExit;
        store->WriteBool(value_names::LastWrite, atExit);
        store->Close();
    }
    CopyToForm1();
    return true;
}

void TForm2::CopyToForm1() {
    QWidget* main = host_.MainWindow();
    for (SymbolKind kind : kAllKinds) {
        for (const CopyRow& row : CopyRows(kind)) {
            const QString name = ControlName(row.name, kind);
            switch (row.part) {
                case CopyPart::Layout: {
                    const bool standard = Control<QAbstractButton>(this, name)->isChecked();
                    Control<QAbstractButton>(main,
                                             ControlName(standard ? "%Radio1" : "%Radio2", kind))
                        ->setChecked(true);
                    break;
                }
                case CopyPart::CheckedAndEnabled:
                case CopyPart::Checked: {
                    const QAbstractButton* from = Control<QAbstractButton>(this, name);
                    QAbstractButton* to = Control<QAbstractButton>(main, name);
                    to->setChecked(from->isChecked());
                    if (row.part == CopyPart::CheckedAndEnabled) {
                        to->setEnabled(from->isEnabled());
                    }
                    break;
                }
                case CopyPart::Text:
                case CopyPart::TextAndLook: {
                    const ValueEdit* from = Control<ValueEdit>(this, name);
                    QLineEdit* to = Control<QLineEdit>(main, name);
                    SetText(to, from->text());
                    if (row.part == CopyPart::TextAndLook) {
                        CopyLook(from, to);
                    }
                    break;
                }
                case CopyPart::SpinnerEnabled:
                    Control<QWidget>(main, name)
                        ->setEnabled(Control<QWidget>(this, name)->isEnabled());
                    break;
            }
        }
    }
    host_.ShowPage(PageControl1->currentIndex());
}

// --- factory values ---------------------------------------------------------------------

void TForm2::DefBtnClick() {
    const Question question{
        QStringLiteral("設定値を初期値(デフォルト値)に戻します。よろしいですか？"),
        QStringLiteral("初期値に戻してよろしいですか？"), true};
    if (Questions::current().confirm(this, question)) {
        SetDefaultValues();
    }
}

void TForm2::SetDefaultValues() {
    for (const OptionEntry& entry : OptionTable()) {
        const QString name = ControlNameOf(entry);
        if (entry.type != OptionType::Bool) {
            Control<ValueEdit>(this, name)->setText(QString::number(entry.factory));
        } else if (IsLayoutOption(entry)) {
            SelectLayout(entry.kind, entry.factory != 0);
        } else {
            Control<QAbstractButton>(this, name)->setChecked(entry.factory != 0);
        }
    }
    for (SymbolKind kind : kAllKinds) {
        ApplyEnablingRules(kind);
    }
    SelectPage(0);
    RadioButton3->setChecked(true);
    CheckBox1->setChecked(false);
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
