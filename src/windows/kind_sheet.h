#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "base/platform_error.h"
#include "encoding/symbol_kind.h"
#include "options/symbol_options.h"
#include "store/option_store.h"
#include "windows/option_handles.h"

namespace zelba {

class CodeEdit;
class DrawButton;
class ValueEdit;
struct OptionField;

// What a kind's page works on, all of it held by the main window: the entry's digits, the
// pattern of the last draw, the JAN-13's add-on and its gap, the kind's options; and what
// it asks of the window, the draw of the code on view and the preview emptied.
struct KindSheetState {
    std::string& codeDigits;
    std::string& barPattern;
    std::string& addOn;
    std::int32_t& addOnGap;
    SymbolOptions& options;
    std::function<void()> render;
    std::function<void()> clearPreview;
};

// The main window's page of one kind, built from the kind's descriptions (page_descriptions,
// option_builder): the entry row (code edits, draw button, "Ｃ", "ＡＣ", the conversion
// buttons), the option controls with their print panel and, on the JAN-13 page, the add-on
// entry. It tells the window what the user did through its signals, and does the work of
// the window's handlers for its own controls. Named "TabSheet1" to "TabSheet4".
class KindSheet : public QWidget {
    Q_OBJECT

  public:
    KindSheet(SymbolKind kind, KindSheetState state, QWidget* parent = nullptr);

    SymbolKind kind() const { return kind_; }
    const OptionHandles& options() const { return options_; }
    const std::vector<CodeEdit*>& codeEdits() const { return codeEdits_; }
    DrawButton* drawButton() const { return drawButton_; }

    // --- entry ---------------------------------------------------------------------------
    // An edit changed: the focus passes on when it is full, the check digit of a complete
    // entry goes on the draw button, which takes the focus.
    void changeCode(int field);
    // A pasted text: a whole code of the kind goes across the edits.
    void pasteCode(const QString& text);
    // The entry encoded with its add-on and drawn.
    void draw();
    void changeAddOn();
    void changeAddOnGap();
    void clearEdit(int field);  // "Ｃ"
    void clearAll();            // "ＡＣ"
    // Empties the edits (and the add-on's), running their change handlers.
    void emptyEdits();
    void focusFirstEdit();
    std::vector<std::string> entryTexts() const;
    // Fills the edits given (nullopt leaves one as it is).
    void setEntryTexts(const std::vector<std::optional<std::string>>& texts);

    // --- options -------------------------------------------------------------------------
    void changeValue(const OptionField& field, ValueEdit* edit);
    void chooseStandard();  // "標準"
    void chooseAligned();   // "バーを揃える"
    void toggleCheck1();    // JAN: "文字なし"; ITF: "枠あり"
    void toggleCheck2();    // JAN: the head mark; ITF: "文字なし"
    // Every stored option into its control and field, then the enabling states that go
    // with them. A value of the wrong type loads as its factory value; the first such
    // failure is kept in firstFailure while the load goes on.
    void load(OptionStore& store, std::optional<PlatformError>& firstFailure);
    // The add-on's gap shown without running its handler.
    void showAddOnGap();

    // --- the GS1 size (kind_sheet_gs1.cpp) -------------------------------------------------
    // A size set, changed or cleared on the print options' panel; refused (throwing) when
    // the bar width reduction would take more than half its module.
    void changeGs1Size(std::int32_t module);
    // "GS1 標準": GS1's nominal symbol for the kind's use at the size in force (100 % when
    // none) in the options and their controls, and a drawn code redrawn.
    void choosePreset();
    // The options' GS1 size shown on the panel without running its handler.
    void showGs1Size();

  signals:
    void codeEditChanged(int field);
    void codeEditPasted(const QString& text);
    void drawClicked();
    void clearClicked(int field);
    void allClearClicked();
    void conversionClicked(SymbolKind target);
    void addOnEditChanged();
    void addOnGapEditChanged();
    void valueEditChanged(const OptionField& field, ValueEdit* edit);
    void radio1Clicked();
    void radio2Clicked();
    void check1Clicked();
    void check2Clicked();

  private:
    void createEntryRow();
    void createAddOnEntry();
    void createOptionControls();
    void connectOptionControls();
    void connectGs1Size();
    // Every option control shows the options, with the enabling states that go with them,
    // raising no handler.
    void showOptions();
    void discardDrawing();
    void redrawDrawn();

    SymbolKind kind_;
    KindSheetState state_;
    OptionHandles options_;
    std::vector<CodeEdit*> codeEdits_;
    DrawButton* drawButton_ = nullptr;
    CodeEdit* addOnEdit_ = nullptr;      // JAN-13: "JAddOnEdit"
    ValueEdit* addOnGapEdit_ = nullptr;  // JAN-13: "JAddOnGapEdit"
};

}  // namespace zelba
