#include "windows/publication_sheet.h"

#include <algorithm>
#include <array>
#include <span>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

#include "base/window_fonts.h"
#include "encoding/code_digits.h"
#include "encoding/publication_codes.h"
#include "options/gs1_preset.h"
#include "widgets/controls.h"
#include "widgets/questions.h"
#include "windows/gs1_size_entry.h"
#include "windows/page_descriptions.h"

namespace zelba {

namespace {

// One entry edit: its name after the page letter, caption below it, how many characters
// it takes, where it stands and the pixel size of its digits.
struct EntryEdit {
    const char* name;
    const char* caption;
    const char* toolTip;
    int maxLength;
    Place place;
    int fontPixels = 19;
};

struct SheetLayout {
    std::span<const EntryEdit> edits;
    Place drawButton;
    Place allClear;
    const char* gapCaption;
    const char* gapToolTip;  // followed by the gap's range
};

// Captions stand below their edits, where the JAN pages have their "Ｃ" buttons.
constexpr std::array<EntryEdit, 4> kMagazineEntry{{
    {"Edit1", "雑誌コード", "5 桁の雑誌コード", 5, {8, 6, 65, 27}},
    {"Edit2", "月号", "2 桁の月号（週刊誌などは号）", 2, {72, 6, 33, 27}},
    {"Edit3", "年", "発売年の末尾 1 桁", 1, {104, 6, 25, 27}},
    {"PriceEdit",
     "本体価格（円）",
     "税抜きの本体価格（円）。1 万円以上はアドオンが 0000",
     7,
     {176, 6, 89, 27}},
}};

constexpr std::array<EntryEdit, 3> kBookEntry{{
    {"IsbnEdit",
     "ISBN",
     "ISBN（13 桁か 10 桁。ハイフン可。チェック数字は省略可）",
     17,
     {8, 6, 145, 27},
     16},
    {"Edit2", "Cコード", "4 桁の C コード（販売対象・発行形態・内容）", 4, {184, 6, 49, 27}},
    {"PriceEdit",
     "本体価格（円）",
     "税抜きの本体価格（円）。空ならオープン価格",
     7,
     {232, 6, 89, 27}},
}};

const SheetLayout kMagazine{kMagazineEntry,
                            {128, 6, kDrawButtonWidth, 27},
                            {128, 36, 37, 17},
                            "アドオンの間隔",
                            "JAN と アドオンの間のモジュール数"};
const SheetLayout kBook{kBookEntry,
                        {152, 6, kDrawButtonWidth, 27},
                        {140, 36, 37, 17},
                        "段の間隔",
                        "上下 2 段の間のモジュール数"};

const SheetLayout& LayoutOf(PublicationPage page) {
    return page == PublicationPage::Magazine ? kMagazine : kBook;
}

// Where a value edit and its label stand.
struct OptionSpot {
    std::string_view field;  // "Gap" for the page's gap
    const char* caption;     // nullptr: the page's gap caption
    Place edit;
    Place label;
};

// The options of a window's page: the magnification and the margins where that window's
// JAN pages have them, "文字なし", the gap.
struct OptionPlaces {
    std::array<OptionSpot, 6> values;
    Place noText;
    Place percent;
    Place marginHeading;
    Place gs1Size{};  // the GS1 size's row, where the window has one (w > 0)
};

constexpr OptionPlaces kMainPlaces{{{
                                       {"CopyRate", "倍率", {360, 8}, {332, 12}},
                                       {"TMg", "上", {344, 56}, {328, 60}},
                                       {"LMg", "左", {312, 80}, {296, 84}},
                                       {"RMg", "右", {376, 80}, {360, 84}},
                                       {"BMg", "下", {344, 104}, {328, 108}},
                                       {"Gap", nullptr, {248, 56}, {150, 60}},
                                   }},
                                   {16, 60, 73, 17},
                                   {402, 16},
                                   {340, 40},
                                   // Below "文字なし", left of the margins.
                                   {16, 82, Gs1SizeEntry::kWidth, Gs1SizeEntry::kHeight}};

constexpr OptionPlaces kDialogPlaces{{{
                                         {"CopyRate", "倍率", {224, 4}, {194, 8}},
                                         {"TMg", "上", {200, 32}, {184, 36}},
                                         {"LMg", "左", {168, 56}, {152, 60}},
                                         {"RMg", "右", {232, 56}, {216, 60}},
                                         {"BMg", "下", {200, 80}, {184, 84}},
                                         {"Gap", nullptr, {104, 104}, {8, 108}},
                                     }},
                                     {16, 10, 73, 17},
                                     {266, 12},
                                     {128, 32}};

QLabel* AddLabel(QWidget* parent, const char* caption, Place at) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->move(at.x, at.y);
    label->adjustSize();
    return label;
}

// An ISBN's characters: digits, X for an ISBN-10's check character, hyphens and spaces.
class IsbnEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString text = event->text();
        const bool types = text.size() == 1 && text.front().isPrint();
        if (types && TypedDigit(text.front()) != text.front() &&
            !TypedDigit(text.front()).isNull()) {
            // A full-width digit goes in as the digit it is.
            insert(TypedDigit(text.front()));
            event->accept();
            return;
        }
        if (types && !QStringLiteral("0123456789Xx- ").contains(text.front())) {
            event->ignore();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

}  // namespace

PublicationSheet::PublicationSheet(PublicationPage page, Window window, QWidget* parent)
    : QWidget(parent), page_(page) {
    if (window == Window::Main) {
        createEntry();
    }
    createOptions(window);
}

void PublicationSheet::createEntry() {
    const SheetLayout& layout = LayoutOf(page_);
    const QString letter(QChar(PageLetter(page_)));
    const char* const gothic = window_fonts::kGothic;
    for (const EntryEdit& e : layout.edits) {
        QLineEdit* edit = nullptr;
        if (page_ == PublicationPage::Book && entryEdits.empty()) {
            edit = new IsbnEdit(this);
            edit->setMaxLength(e.maxLength);
        } else {
            auto* digits = new CodeEdit(e.maxLength, this);
            const int index = static_cast<int>(entryEdits.size());
            connect(digits, &CodeEdit::pasteRequested, this, [this, index](const QString& text) {
                if (entryPasted) {
                    entryPasted(index, text);
                }
            });
            edit = digits;
        }
        edit->setObjectName(letter + QString::fromUtf8(e.name));
        edit->setGeometry(e.place.x, e.place.y, e.place.w, e.place.h);
        edit->setFont(PixelFont(gothic, e.fontPixels, true));
        edit->setToolTip(QString::fromUtf8(e.toolTip));
        AddLabel(this, e.caption, {e.place.x + 2, 38, 0, 0})->setFont(PixelFont(gothic, 11));
        const int index = static_cast<int>(entryEdits.size());
        connect(edit, &QLineEdit::textChanged, this, [this, index] {
            if (entryChanged) {
                entryChanged(index);
            }
        });
        // Enter in an edit draws, as it does on the draw button.
        edit->installEventFilter(this);
        entryEdits.push_back(edit);
    }

    drawButton = new DrawButton(this);
    drawButton->setObjectName(letter + QStringLiteral("Btn"));
    const Place& b = layout.drawButton;
    drawButton->setGeometry(b.x, b.y, b.w, b.h);
    drawButton->setFont(PixelFont(gothic, 19, true));
    connect(drawButton, &QPushButton::clicked, this, [this] {
        if (drawClicked) {
            drawClicked();
        }
    });

    auto* allClear = new ToolButton(this);
    allClear->setObjectName(letter + QStringLiteral("ACBtn"));
    const Place& a = layout.allClear;
    allClear->setGeometry(a.x, a.y, a.w, a.h);
    allClear->setText(QStringLiteral("ＡＣ"));
    allClear->setFont(PixelFont(gothic, 12, true));
    QPalette palette = allClear->palette();
    palette.setColor(QPalette::ButtonText, Qt::red);
    allClear->setPalette(palette);
    connect(allClear, &QToolButton::clicked, this, [this] {
        if (allClearClicked) {
            allClearClicked();
        }
    });
    // The entry's own order: the edits, then the draw button.
    for (std::size_t i = 1; i < entryEdits.size(); ++i) {
        setTabOrder(entryEdits[i - 1], entryEdits[i]);
    }
    setTabOrder(entryEdits.back(), drawButton);
}

void PublicationSheet::createOptions(Window window) {
    const SheetLayout& layout = LayoutOf(page_);
    const OptionPlaces& places = window == Window::Main ? kMainPlaces : kDialogPlaces;
    const QString letter(QChar(PageLetter(page_)));
    const auto fields = PublicationOptionFields(page_);
    optionEdits.assign(fields.size(), nullptr);
    const auto addValueEdit = [&](std::size_t index, const char* caption, Place at, Place label,
                                  const char* toolTip) {
        const PublicationOptionField& field = fields[index];
        AddLabel(this, caption, label);
        auto* edit = new ValueEdit(false, this);
        edit->setObjectName(letter + QString::fromUtf8(field.name) + QStringLiteral("Edit"));
        edit->setGeometry(at.x, at.y, kValueEditWidth, kValueEditHeight);
        if (*toolTip != '\0') {
            // The range is the description's, as the spinner's is.
            edit->setToolTip(QString::fromUtf8(toolTip) + QStringLiteral("（") +
                             QString::fromStdString(RangeText(field.minimum, field.maximum)) +
                             QStringLiteral("）"));
        }
        auto* upDown = new UpDown(edit, field.minimum, field.maximum, this);
        upDown->setObjectName(letter + QString::fromUtf8(field.name) + QStringLiteral("UpDown"));
        upDown->setGeometry(at.x + kValueEditWidth, at.y, kUpDownWidth, kValueEditHeight);
        edit->setText(QString::number(field.minimum));
        connect(edit, &QLineEdit::textChanged, this, [this, &field, edit] {
            if (optionChanged) {
                optionChanged(field, edit->text());
            }
        });
        optionEdits[index] = edit;
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const PublicationOptionField& field = fields[i];
        if (field.isFlag()) {
            noText = new QCheckBox(QStringLiteral("文字なし"), this);
            noText->setObjectName(letter + QStringLiteral("Check1"));
            noText->setGeometry(places.noText.x, places.noText.y, places.noText.w, places.noText.h);
            connect(noText, &QCheckBox::toggled, this, [this, &field](bool on) {
                if (optionChanged) {
                    optionChanged(field, on ? QStringLiteral("1") : QStringLiteral("0"));
                }
            });
            continue;
        }
        const std::string_view name = field.gapField != nullptr ? "Gap" : field.name;
        for (const OptionSpot& spot : places.values) {
            if (spot.field == name) {
                const bool gap = spot.caption == nullptr;
                addValueEdit(i, gap ? layout.gapCaption : spot.caption, spot.edit, spot.label,
                             gap ? layout.gapToolTip : "");
            }
        }
    }
    AddLabel(this, "％", places.percent);
    AddLabel(this, "マージン", places.marginHeading);
    if (places.gs1Size.w > 0) {
        // The symbols are JAN-13s: the JAN-13's range and form.
        gs1Size = new Gs1SizeEntry(this, QChar(PageLetter(page_)), SymbolKind::J,
                                   QPoint(places.gs1Size.x, places.gs1Size.y));
    }
}

bool PublicationSheet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && drawClicked) {
            drawClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

std::vector<std::string> PublicationSheet::entryTexts() const {
    std::vector<std::string> texts;
    for (const QLineEdit* edit : entryEdits) {
        texts.push_back(edit->text().toStdString());
    }
    return texts;
}

PublicationOptions PublicationSheet::shownOptions() const {
    PublicationOptions options = FactoryPublicationOptions(page_);
    const auto fields = PublicationOptionFields(page_);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i].set(options, fields[i].isFlag() ? (noText->isChecked() ? 1 : 0)
                                                  : optionEdits[i]->text().toInt());
    }
    if (gs1Size != nullptr) {
        options.symbol.Gs1Module = gs1Size->module();
    }
    return options;
}

void PublicationSheet::setOption(const PublicationOptionField& field, std::int32_t value) {
    const auto fields = PublicationOptionFields(page_);
    const auto index = static_cast<std::size_t>(&field - fields.data());
    if (field.isFlag()) {
        noText->setChecked(value != 0);
    } else if (optionEdits[index]->text() != QString::number(value)) {
        optionEdits[index]->setText(QString::number(value));
    }
}

void PublicationSheet::showOptions(const PublicationOptions& options) {
    const auto fields = PublicationOptionFields(page_);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::int32_t value = fields[i].get(options);
        if (fields[i].isFlag()) {
            const QSignalBlocker quiet(noText);
            noText->setChecked(value != 0);
        } else {
            const QSignalBlocker quiet(optionEdits[i]);
            optionEdits[i]->setText(QString::number(value));
        }
    }
    if (gs1Size != nullptr) {
        gs1Size->show(options.symbol.Gs1Module);
    }
}

// --- the main window's entry --------------------------------------------------------------

namespace {

// The entry edits whose filling passes the focus on to the next edit: every digit edit
// but the last (the price, after which Enter draws).
bool PassesFocusOn(PublicationPage page, int edit) {
    return page == PublicationPage::Magazine ? edit < 3 : edit == 1;
}

}  // namespace

void PublicationSheet::attach(PublicationSheetState state) {
    state_.emplace(std::move(state));
}

void PublicationSheet::changeEntry(int edit) {
    PublicationSheetState& state = *state_;
    // The last draw no longer belongs to the entry; the next draw takes the new one.
    state.drawn.reset();
    state.barPattern.clear();
    state.codeDigits.clear();
    drawButton->setText(QString());
    QLineEdit* changed = entryEdits[static_cast<std::size_t>(edit)];
    if (PassesFocusOn(page_, edit) && changed->text().size() == changed->maxLength()) {
        entryEdits[static_cast<std::size_t>(edit) + 1]->setFocus();
    }

    // The upper JAN-13's 12 digits once its part of the entry is complete; the check
    // digit goes on the draw button as the kinds' pages show theirs.
    const std::vector<std::string> texts = entryTexts();
    std::string twelve;
    if (page_ == PublicationPage::Magazine) {
        if (texts[0].size() == 5 && texts[1].size() == 2 && texts[2].size() == 1) {
            twelve = "4910" + texts[0] + texts[1] + texts[2];
        }
    } else {
        try {
            twelve = ReadIsbn13(texts[0]).substr(0, 12);
        } catch (const PublicationCodeError&) {
            // Not yet an ISBN: the draw says why, if it is drawn so.
        }
        // The thirteenth digit typed at the end completes an ISBN-13: the focus moves on.
        // An ISBN-10 may still be the start of an ISBN-13, and stays.
        if (edit == 0 && !twelve.empty() && changed->cursorPosition() == changed->text().size() &&
            std::count_if(texts[0].begin(), texts[0].end(),
                          [](char c) { return c >= '0' && c <= '9'; }) == 13) {
            entryEdits[1]->setFocus();
        }
    }
    if (twelve.empty()) {
        return;
    }
    state.codeDigits = "000" + twelve;
    drawButton->setText(QString::number(CalcCheckDigit(state.codeDigits)));
}

void PublicationSheet::pasteEntry(int edit, const QString& text) {
    QString digits;
    for (QChar c : text) {
        if (c.isDigit()) {
            digits += QChar(u'0' + c.digitValue());
        } else if (!c.isSpace() && c != u'-' && c != u',' && c != u'¥' && c != u'円') {
            Questions::current().refuse(
                window(), {QStringLiteral("数字ではない文字があります: '%1'").arg(text),
                           QStringLiteral("貼り付けできません")});
            return;
        }
    }
    entryEdits[static_cast<std::size_t>(edit)]->insert(digits);
}

void PublicationSheet::draw() {
    const std::vector<std::string> texts = entryTexts();
    PublicationPicture picture;
    try {
        if (page_ == PublicationPage::Magazine) {
            const MagazineCode code =
                MakeMagazineCode(texts[0], texts[1], texts[2], ReadPriceYen(texts[3]));
            picture.form = PublicationForm::Magazine;
            picture.codeDigits = "000" + code.janDigits.substr(0, 12);
            picture.addOn = code.addOn;
            picture.upperText = code.codeText;
        } else {
            // An empty price is an open price (オープン価格).
            const std::optional<long> price =
                texts[2].empty() ? std::nullopt : std::optional<long>(ReadPriceYen(texts[2]));
            const BookCode code = MakeBookCode(texts[0], texts[1], price);
            picture.form = PublicationForm::Book;
            picture.codeDigits = "000" + code.isbnDigits.substr(0, 12);
            picture.lowerCodeDigits = "000" + code.lowerDigits.substr(0, 12);
            picture.upperText = code.isbnText;
            picture.lowerText = code.priceText;
        }
    } catch (const PublicationCodeError& error) {
        Questions::current().refuse(
            window(), {QString::fromStdString(PublicationCodeMessage(error, Language::Japanese)),
                       QStringLiteral("描画できません")});
        return;
    }
    state_->drawn = picture;
    state_->codeDigits = picture.codeDigits;
    state_->render();
}

void PublicationSheet::clearAll() {
    emptyEdits();
    state_->codeDigits.clear();
    state_->barPattern.clear();
    focusFirstEdit();
    state_->clearPreview();
}

void PublicationSheet::emptyEdits() {
    for (QLineEdit* edit : entryEdits) {
        edit->setText(QString());
    }
    state_->drawn.reset();
}

void PublicationSheet::focusFirstEdit() {
    entryEdits.front()->setFocus();
}

void PublicationSheet::changeOption(const PublicationOptionField& field, const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < field.minimum || value > field.maximum) {
        return;  // the spinner keeps its edit within the range
    }
    field.set(state_->options, value);
    if (state_->drawn && state_->onView()) {
        state_->render();
    }
}

void PublicationSheet::changeGs1Size(std::int32_t module) {
    state_->options.symbol.Gs1Module = module;
    if (state_->drawn && state_->onView()) {
        state_->render();
    }
}

void PublicationSheet::choosePreset() {
    state_->options = Gs1Preset(page_, state_->options);
    showOptions(state_->options);
    if (state_->drawn && state_->onView()) {
        state_->render();
    }
}

}  // namespace zelba
