// The settings dialog's OK, first step: every option's value taken from its control, each
// edit read once, by the same rule the main window's edits follow.
#include <QAbstractButton>

#include "base/platform_error.h"
#include "options/option_text.h"
#include "picture/print_geometry.h"
#include "widgets/controls.h"
#include "widgets/questions.h"
#include "windows/SetDlgU.h"

namespace zelba {

namespace {

// The reduction a kind's values would draw with that takes more than half a module at the
// page's magnification and resolution, if any.
std::optional<ExcessReduction> ExcessOf(SymbolKind kind,
                                        const std::array<std::int32_t, kMaxFamilyOptions>& values) {
    SymbolOptions options = FactoryOptions(kind);
    for (const OptionDescription& option : OptionsOf(kind)) {
        option.field.set(options, values[OptionIndex(kind, option)]);
    }
    return FindExcessReduction(kind, options);
}

}  // namespace

std::optional<TForm2::OptionValues> TForm2::readOptionValues() {
    OptionValues values{};
    for (SymbolKind kind : kAllKinds) {
        const OptionHandles& own = options(kind);
        auto& kindValues = values[static_cast<std::size_t>(kind)];
        for (const OptionDescription& option : OptionsOf(kind)) {
            std::int32_t& value = kindValues[OptionIndex(kind, option)];
            if (option.control != OptionControl::Value) {
                value = own.button(option)->isChecked() ? 1 : 0;
                continue;
            }
            ValueEdit* edit = own.edit(option);
            try {
                value = OptionValueOfText(option, kind, edit->text().toStdString());
            } catch (const PlatformError& e) {
                selectPage(static_cast<int>(kind));
                Questions::current().showError(this, QString::fromUtf8(e.what()));
                edit->setFocus();
                edit->selectAll();
                return std::nullopt;
            }
        }
        // Refused as a bad value is, at its edit.
        if (const auto excess = ExcessOf(kind, kindValues)) {
            selectPage(static_cast<int>(kind));
            Questions::current().showError(this,
                                           QString::fromStdString(ExcessReductionMessage(*excess)));
            // The reduction's edit stands on the page's print panel: opened to show it.
            own.printButton->click();
            ValueEdit* edit = own.edit(OptionOf(kind, "Bwr"));
            edit->setFocus();
            edit->selectAll();
            return std::nullopt;
        }
    }
    // Every edit holds a whole number: from here on it shows it as plain decimal text.
    for (SymbolKind kind : kAllKinds) {
        for (const OptionDescription& option : OptionsOf(kind)) {
            if (ValueEdit* edit = options(kind).edit(option)) {
                const QString text = QString::number(
                    values[static_cast<std::size_t>(kind)][OptionIndex(kind, option)]);
                if (edit->text() != text) {
                    edit->setText(text);
                }
            }
        }
    }
    return values;
}

}  // namespace zelba
