#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QDialog>

#include "encoding/symbol_kind.h"
#include "windows/dialog_host.h"
#include "windows/option_handles.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QShowEvent;

namespace zelba {

class PageControl;
class PublicationSheet;

// The settings dialog "設定": the options of all four kinds, the start-up mode and the
// saving of the window position. It holds nothing but its controls; at every showing it
// fills them from the main window or the store, and its OK stores what the chosen start-up
// mode needs and applies the options and the page to the main window.
//
// One file per concern: SetDlgU.cpp (building, the enabling handlers), form2_filling.cpp
// (FormShow), form2_validation.cpp (the edits read once at OK), form2_persistence.cpp
// (OKBtnClick), form2_copy.cpp (CopyToForm1), form2_defaults.cpp (the factory values).
class TForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm2(DialogHost& host, QWidget* parent = nullptr);

    // Fills the controls: from the main window in the factory-values and settings-at-exit
    // modes, from the store in the stored-settings mode.
    void FormShow();
    // Stores and applies the dialog's values. False when an edit holds a value that cannot
    // be stored: nothing has been stored or applied and the dialog is to stay open.
    bool OKBtnClick();
    // Asks, then puts the factory values into the controls.
    void DefBtnClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The option values OK takes from the controls, per kind at the index of the option in
    // OptionsOf(kind); flags as 1 or 0.
    using OptionValues = std::array<std::array<std::int32_t, kMaxFamilyOptions>, 4>;

    void buildPages();
    void buildStartupGroup();
    void buildButtons();
    void connectEnablingRules();

    void SetDefaultValues();
    void CopyToForm1(const OptionValues& values);

    // The enabling rules of a JAN page: "標準" chosen (JRadio1Click), "バーを揃える"
    // chosen (JRadio2Click), "文字なし" changed (JCheck1Click); of an ITF page: "枠あり"
    // changed (ICheck1Click), "文字なし" changed (ICheck2Click).
    void Radio1Click(SymbolKind kind);
    void Radio2Click(SymbolKind kind);
    void Check1Click(SymbolKind kind);
    void Check2Click(SymbolKind kind);
    void applyEnablingRules(SymbolKind kind);

    void copyFromMainWindow();
    void readFromStore();
    // Every option's value, each edit read once. The first edit whose text cannot be
    // stored is refused with the error box, its page shown and the focus on it: nothing.
    std::optional<OptionValues> readOptionValues();
    void writeOptions(OptionStore& store, const OptionValues& values);
    // Every page's GS1 size, as the stored-settings mode keeps it.
    void writeGs1Sizes(OptionStore& store);
    void onOk();
    void placeOverMainWindow();

    const OptionHandles& options(SymbolKind kind) const {
        return pages_[static_cast<std::size_t>(kind)];
    }
    void selectLayout(SymbolKind kind, bool standard);
    void selectPage(int index);

    // The magazine and book pages (form2_publications.cpp).
    void buildPublicationPages();
    void copyPublicationsFromMainWindow();
    void readPublicationsFromStore(OptionStore& store);
    void setPublicationDefaults();
    std::array<PublicationOptions, 2> publicationValues() const;
    void copyPublicationsToForm1();
    PublicationSheet& publicationSheet(PublicationPage page) const {
        return *publicationPages_[static_cast<std::size_t>(page)];
    }

    DialogHost& host_;
    bool placed_ = false;
    std::array<OptionHandles, 4> pages_{};
    std::array<PublicationSheet*, 2> publicationPages_{};

    PageControl* PageControl1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QCheckBox* CheckBox1;
    QPushButton* OKBtn;
    QPushButton* CanBtn;
    QPushButton* DefBtn;
};

// The main window's command "設定(&S)": a code entered in the main window is discarded,
// after a question, before the dialog is shown modally.
void OpenSettings(DialogHost& host, TForm2& dialog);

}  // namespace zelba
