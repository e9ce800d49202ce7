#include "windows/option_builder.h"

#include <algorithm>
#include <stdexcept>

#include <array>
#include <vector>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "widgets/controls.h"
#include "windows/gs1_size_entry.h"

namespace zelba {

namespace {

QString NameOf(std::string_view pattern, SymbolKind kind) {
    return QString::fromStdString(ControlName(pattern, kind));
}

void AddLabel(QWidget* page, std::string_view caption, Place at) {
    auto* label = new QLabel(QString::fromUtf8(caption), page);
    label->move(at.x, at.y);
    label->adjustSize();
}

// The option a place shows, and whether it is the layout's second button.
struct PlacedOption {
    const OptionDescription* option;
    bool second;
};

PlacedOption OptionAt(SymbolKind kind, std::string_view control) {
    for (const OptionDescription& option : OptionsOf(kind)) {
        if (option.controlName == control) {
            return {&option, false};
        }
        if (option.control == OptionControl::Layout && option.partnerName == control) {
            return {&option, true};
        }
    }
    throw std::logic_error("no option control " + std::string(control));
}

bool FindOptionByControl(SymbolKind kind, std::string_view control) {
    for (const OptionDescription& option : OptionsOf(kind)) {
        if (option.controlName == control) {
            return true;
        }
    }
    return false;
}

ValueEdit* AddValueEdit(QWidget* page, SymbolKind kind, const OptionDescription& option,
                        const OptionPlace& at, int x) {
    AddLabel(page, option.captionOf(kind), at.label);
    const int width = option.wide ? kWideValueEditWidth : kValueEditWidth;
    auto* edit = new ValueEdit(option.typingAllowed, page);
    edit->setObjectName(NameOf(option.controlName, kind));
    edit->setGeometry(x, at.place.y, width, kValueEditHeight);
    const int minimum = option.minimumOf(kind);
    auto* upDown = new UpDown(edit, minimum, option.maximum, page);
    upDown->setObjectName(NameOf(option.partnerName, kind));
    upDown->setGeometry(x + width, at.place.y, kUpDownWidth, kValueEditHeight);
    edit->setText(QString::number(minimum));
    return edit;
}

// The print options on their panel, the same for both windows and every kind; a kind
// lacking one (ITF has no marks) leaves its place empty.
constexpr std::array<OptionPlace, 3> kPrintPlaces{{
    {"%Edit13", {64, 8}, {8, 12}, 0, {108, 12}},
    {"%Edit14", {64, 32}, {8, 36}, 0, {116, 36}},
    {"%Check3", {8, 56, 200, 17}},
}};
constexpr int kPrintPanelWidth = 216, kJanPrintPanelHeight = 80, kItfPrintPanelHeight = 58;
// Below them the GS1 size, which fixes the module the vector pictures and print are made at.
constexpr int kGs1RowLeft = 8, kGs1RowBelow = 6;

void PlaceOptions(QWidget* page, SymbolKind kind, std::span<const OptionPlace> places, Place unit,
                  OptionHandles& handles);

void AddPrintPanel(QWidget* page, SymbolKind kind, Place at, OptionHandles& handles) {
    auto* button = new QPushButton(QStringLiteral("印刷..."), page);
    button->setObjectName(NameOf("%PrintBtn", kind));
    handles.printButton = button;
    button->setGeometry(at.x, at.y, at.w, at.h);
    button->setToolTip(
        QStringLiteral("バー幅の縮小、プリンタの解像度、クワイエットゾーン記号、GS1 サイズ"));
    auto* panel = new QFrame(page, Qt::Popup);
    panel->setObjectName(NameOf("%PrintPanel", kind));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    const int printHeight = Kind(kind).isJan() ? kJanPrintPanelHeight : kItfPrintPanelHeight;
    panel->setFixedSize(std::max(kPrintPanelWidth, 2 * kGs1RowLeft + Gs1SizeEntry::kWidth),
                        printHeight + Gs1SizeEntry::kHeight + kGs1RowBelow);
    handles.gs1Size =
        new Gs1SizeEntry(panel, QChar(Kind(kind).letter), kind, QPoint(kGs1RowLeft, printHeight));
    std::vector<OptionPlace> places;
    for (const OptionPlace& place : kPrintPlaces) {
        if (FindOptionByControl(kind, place.control)) {
            places.push_back(place);
        }
    }
    PlaceOptions(panel, kind, places, {}, handles);
    QObject::connect(button, &QPushButton::clicked, panel, [button, panel] {
        panel->move(button->mapToGlobal(QPoint(0, button->height())));
        panel->show();
    });
}

void PlaceOptions(QWidget* page, SymbolKind kind, std::span<const OptionPlace> places, Place unit,
                  OptionHandles& handles) {
    const bool second = FamilyIndex(kind) == 1;
    for (const OptionPlace& at : places) {
        const auto [option, partner] = OptionAt(kind, at.control);
        const std::size_t index = OptionIndex(kind, *option);
        const int x = second && at.secondX != 0 ? at.secondX : at.place.x;
        const QRect place(x, at.place.y, at.place.w, at.place.h);
        switch (option->control) {
            case OptionControl::Layout: {
                auto* radio = new QRadioButton(
                    QString::fromUtf8(partner ? option->partnerCaption : option->captionOf(kind)),
                    page);
                radio->setObjectName(NameOf(at.control, kind));
                radio->setGeometry(place);
                if (partner) {
                    handles.radio2 = radio;
                } else {
                    handles.radio1 = radio;
                    handles.buttons[index] = radio;
                }
                break;
            }
            case OptionControl::Check: {
                auto* check = new QCheckBox(QString::fromUtf8(option->captionOf(kind)), page);
                check->setObjectName(NameOf(at.control, kind));
                check->setGeometry(place);
                if (at.control == "%Check1") {
                    handles.check1 = check;
                } else if (at.control == "%Check2") {
                    handles.check2 = check;
                }
                handles.buttons[index] = check;
                break;
            }
            case OptionControl::Value: {
                ValueEdit* edit = AddValueEdit(page, kind, *option, at, x);
                if (!option->unit.empty()) {
                    AddLabel(page, option->unit, at.unit.x != 0 ? at.unit : unit);
                }
                handles.edits[index] = edit;
                const std::string_view field = option->field.name;
                if (field == "Fh") {
                    handles.textSize = edit;
                } else if (field == "Gp") {
                    handles.gap = edit;
                } else if (field == "FrW") {
                    handles.frameWidth = edit;
                }
                break;
            }
        }
    }
}

}  // namespace

OptionHandles BuildOptionControls(QWidget* page, SymbolKind kind, const OptionPageLayout& layout) {
    OptionHandles handles;
    handles.kind = kind;
    PlaceOptions(page, kind, layout.places, layout.unit, handles);
    AddLabel(page, "マージン", layout.marginHeading);
    if (layout.printButton.w > 0) {
        AddPrintPanel(page, kind, layout.printButton, handles);
    }
    return handles;
}

}  // namespace zelba
