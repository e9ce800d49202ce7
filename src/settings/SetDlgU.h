#pragma once

#include <QDialog>

#include "encoding/symbol_kind.h"
#include "settings/dialog_host.h"

class QAbstractButton;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QShowEvent;

namespace zelba {

class PageControl;
class ValueEdit;

// The settings dialog "設定": the options of all four kinds, the start-up mode and the
// saving of the window position. It holds nothing but its controls; at every showing it
// fills them from the main window or the store, and its OK stores what the chosen start-up
// mode needs and applies the options and the page to the main window.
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
    void BuildPages();
    void BuildStartupGroup();
    void BuildButtons();
    void ConnectEnablingRules();

    void SetDefaultValues();
    void CopyToForm1();

    // The enabling rules of a JAN page: "標準" chosen (JRadio1Click), "バーを揃える"
    // chosen (JRadio2Click), "文字なし" changed (JCheck1Click).
    void Radio1Click(SymbolKind kind);
    void Radio2Click(SymbolKind kind);
    void JanCheck1Click(SymbolKind kind);
    // The enabling rules of an ITF page: "枠あり" changed (ICheck1Click), "文字なし"
    // changed (ICheck2Click).
    void ItfCheck1Click(SymbolKind kind);
    void ItfCheck2Click(SymbolKind kind);
    void ApplyEnablingRules(SymbolKind kind);

    void CopyFromMainWindow();
    void ReadFromStore();
    // The first edit whose text cannot be stored: refused with the error box, its page
    // shown and the focus on it. True when every edit holds a storable value.
    bool CheckEdits();
    void WriteOptions(OptionStore& store);
    void OnOk();
    void PlaceOverMainWindow();

    QAbstractButton* Button(SymbolKind kind, std::string_view pattern) const;
    ValueEdit* Edit(SymbolKind kind, std::string_view pattern) const;
    void SelectLayout(SymbolKind kind, bool standard);
    void SelectPage(int index);

    DialogHost& host_;
    bool placed_ = false;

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
