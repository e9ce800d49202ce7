#include "windows/option_builder.h"

#include <stdexcept>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "widgets/controls.h"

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

}  // namespace

OptionHandles BuildOptionControls(QWidget* page, SymbolKind kind, const OptionPageLayout& layout) {
    OptionHandles handles;
    handles.kind = kind;
    const bool second = FamilyIndex(kind) == 1;
    for (const OptionPlace& at : layout.places) {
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
                (at.control == "%Check1" ? handles.check1 : handles.check2) = check;
                handles.buttons[index] = check;
                break;
            }
            case OptionControl::Value: {
                ValueEdit* edit = AddValueEdit(page, kind, *option, at, x);
                if (!option->unit.empty()) {
                    AddLabel(page, option->unit, layout.unit);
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
    AddLabel(page, "マージン", layout.marginHeading);
    return handles;
}

}  // namespace zelba
