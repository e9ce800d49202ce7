// The settings dialog's "初期値(&B)": the factory values into its controls, nothing
// stored and the main window untouched.
#include <QCheckBox>
#include <QRadioButton>

#include "widgets/controls.h"
#include "widgets/questions.h"
#include "windows/SetDlgU.h"
#include "windows/gs1_size_entry.h"

namespace zelba {

void TForm2::DefBtnClick() {
    const Question question{
        QStringLiteral("設定値を初期値(デフォルト値)に戻します。よろしいですか？"),
        QStringLiteral("初期値に戻してよろしいですか？"), true};
    if (Questions::current().confirm(this, question)) {
        SetDefaultValues();
    }
}

void TForm2::SetDefaultValues() {
    for (SymbolKind kind : kAllKinds) {
        const OptionHandles& own = options(kind);
        for (const OptionDescription& option : OptionsOf(kind)) {
            const std::int32_t factory = option.factoryOf(kind);
            switch (option.control) {
                case OptionControl::Layout:
                    selectLayout(kind, factory != 0);
                    break;
                case OptionControl::Check:
                    own.button(option)->setChecked(factory != 0);
                    break;
                case OptionControl::Value:
                    own.edit(option)->setText(QString::number(factory));
                    break;
            }
        }
        own.gs1Size->show(kGs1NotSet);
    }
    for (SymbolKind kind : kAllKinds) {
        applyEnablingRules(kind);
    }
    setPublicationDefaults();
    selectPage(0);
    RadioButton3->setChecked(true);
    CheckBox1->setChecked(false);
}

}  // namespace zelba
