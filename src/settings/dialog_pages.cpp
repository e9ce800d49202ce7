#include "settings/dialog_pages.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "ui/controls.h"

namespace zelba {

namespace {

using enum PageControlRole;

constexpr int kEditHeight = 20;
constexpr int kSpinnerWidth = 15;
constexpr int kEditWidth = 25;
constexpr int kWideEditWidth = 33;  // the bar-height edits

constexpr PageControlRow ButtonRow(PageControlRole role, std::string_view name,
                                   std::array<std::string_view, 2> caption, int x, int y, int width,
                                   int height) {
    return {.role = role,
            .name = name,
            .text = caption,
            .x = x,
            .y = y,
            .width = width,
            .height = height};
}

struct EditPlace {
    std::string_view label;
    int labelX;
    int labelY;
    int x;
    int y;
};

constexpr PageControlRow EditRow(std::string_view name, EditPlace place, std::string_view upDown,
                                 std::array<int, 2> minimum, int maximum, int width = kEditWidth,
                                 bool typingAllowed = false) {
    return {.role = Edit,
            .name = name,
            .text = {place.label, place.label},
            .x = place.x,
            .y = place.y,
            .width = width,
            .height = kEditHeight,
            .labelX = place.labelX,
            .labelY = place.labelY,
            .upDown = upDown,
            .minimum = minimum,
            .maximum = maximum,
            .typingAllowed = typingAllowed};
}

// The JAN pages, in tab order. The magnification's unit "％" is placed separately.
constexpr std::array<PageControlRow, 12> kJanRows{{
    ButtonRow(Radio, "%Radio1", {"標準", "標準"}, 8, 8, 49, 17),
    ButtonRow(Radio, "%Radio2", {"バーを揃える", "バーを揃える"}, 8, 24, 97, 17),
    ButtonRow(Check, "%Check1", {"文字なし", "文字なし"}, 16, 42, 73, 17),
    ButtonRow(Check, "%Check2", {"頭に\"T\"をつける", "頭に\"F\"をつける"}, 16, 60, 113, 17),
    EditRow("Copy%Edit", {"倍率", 194, 8, 224, 4}, "%UpDown4", {10, 10}, 500),
    EditRow("%Edit9", {"上", 184, 36, 200, 32}, "%UpDown7", {0, 0}, 20),
    EditRow("%Edit4", {"左", 152, 60, 168, 56}, "%UpDown1", {11, 7}, 30),
    EditRow("%Edit5", {"右", 216, 60, 232, 56}, "%UpDown2", {7, 7}, 30),
    EditRow("%Edit10", {"下", 184, 84, 200, 80}, "%UpDown8", {0, 0}, 20),
    EditRow("%Edit6", {"バーの高さ", 8, 84, 72, 80}, "%UpDown3", {10, 10}, 100, kWideEditWidth),
    EditRow("%Edit7", {"文字サイズ", 8, 108, 72, 104}, "%UpDown5", {10, 10}, 28),
    EditRow("%Edit8", {"バーとテキストの間隔", 120, 108, 248, 104}, "%UpDown6", {0, 0}, 20,
            kEditWidth, true),
}};

// The ITF pages, in tab order.
constexpr std::array<PageControlRow, 12> kItfRows{{
    ButtonRow(Check, "%Check1", {"枠あり", "枠あり"}, 8, 10, 57, 17),
    EditRow("%Edit4", {"枠幅", 80, 12, 112, 8}, "%UpDown1", {2, 2}, 15),
    ButtonRow(Check, "%Check2", {"文字なし", "文字なし"}, 8, 28, 73, 17),
    EditRow("Copy%Edit", {"倍率", 194, 8, 224, 4}, "%UpDown4", {10, 10}, 500),
    EditRow("%Edit9", {"上", 194, 44, 208, 40}, "%UpDown7", {0, 0}, 20),
    EditRow("%Edit11", {"左", 137, 68, 151, 64}, "%UpDown9", {0, 0}, 20),
    EditRow("%Edit5", {"内", 194, 68, 208, 64}, "%UpDown2", {10, 10}, 100),
    EditRow("%Edit12", {"右", 252, 68, 266, 64}, "%UpDown10", {0, 0}, 20),
    EditRow("%Edit10", {"下", 194, 92, 208, 88}, "%UpDown8", {0, 0}, 20),
    EditRow("%Edit6", {"バーの高さ", 8, 52, 72, 48}, "%UpDown3", {10, 10}, 100, kWideEditWidth),
    EditRow("%Edit7", {"文字サイズ", 8, 76, 72, 72}, "%UpDown5", {10, 10}, 28),
    EditRow("%Edit8", {"バーとテキストの間隔", 8, 100, 136, 96}, "%UpDown6", {0, 0}, 20, kEditWidth,
            true),
}};

const PageLayout kJanPage{kJanRows, 128, 32};
const PageLayout kItfPage{kItfRows, 128, 40};

// The unit after the magnification, the same place on every page.
constexpr int kPercentX = 266;
constexpr int kPercentY = 12;

void AddLabel(QWidget* page, const QString& text, int x, int y) {
    auto* label = new QLabel(text, page);
    label->move(x, y);
    label->adjustSize();
}

void AddEdit(QWidget* page, const PageControlRow& row, SymbolKind kind) {
    auto* edit = new ValueEdit(row.typingAllowed, page);
    edit->setObjectName(ControlName(row.name, kind));
    edit->setGeometry(row.x, row.y, row.width, row.height);
    const int minimum = row.minimum[FamilyIndex(kind)];
    edit->setText(QString::number(minimum));
    auto* upDown = new UpDown(edit, minimum, row.maximum, page);
    upDown->setObjectName(ControlName(row.upDown, kind));
    upDown->setGeometry(row.x + row.width, row.y, kSpinnerWidth, row.height);
    AddLabel(page, QString::fromUtf8(row.text[0]), row.labelX, row.labelY);
}

}  // namespace

const PageLayout& DialogPageLayout(SymbolKind kind) {
    return Kind(kind).isJan() ? kJanPage : kItfPage;
}

QString ControlName(std::string_view pattern, SymbolKind kind) {
    QString name = QString::fromUtf8(pattern);
    name.replace(u'%', QChar::fromLatin1(Kind(kind).letter));
    return name;
}

int FamilyIndex(SymbolKind kind) {
    return kind == SymbolKind::J || kind == SymbolKind::I ? 0 : 1;
}

void BuildOptionPage(QWidget* page, SymbolKind kind) {
    const PageLayout& layout = DialogPageLayout(kind);
    for (const PageControlRow& row : layout.rows) {
        const QString caption = QString::fromUtf8(row.text[FamilyIndex(kind)]);
        QAbstractButton* button = nullptr;
        switch (row.role) {
            case Radio:
                button = new QRadioButton(caption, page);
                break;
            case Check:
                button = new QCheckBox(caption, page);
                break;
            case Edit:
                AddEdit(page, row, kind);
                continue;
        }
        button->setObjectName(ControlName(row.name, kind));
        button->setGeometry(row.x, row.y, row.width, row.height);
    }
    AddLabel(page, QStringLiteral("％"), kPercentX, kPercentY);
    AddLabel(page, QStringLiteral("マージン"), layout.headingX, layout.headingY);
}

}  // namespace zelba
