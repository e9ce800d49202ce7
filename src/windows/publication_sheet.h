#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "options/publication_description.h"
#include "picture/publication_layout.h"

class QCheckBox;
class QLineEdit;

namespace zelba {

class DrawButton;
class Gs1SizeEntry;
class ValueEdit;

// What the main window's magazine or book page works on, all of it held by the window:
// the upper JAN-13's digits, the pattern of the last draw, the picture drawn last (until
// its entry changes), the page's options; and what it asks of the window: the draw, the
// preview emptied, and whether the page is on view.
struct PublicationSheetState {
    std::string& codeDigits;
    std::string& barPattern;
    std::optional<PublicationPicture>& drawn;
    PublicationOptions& options;
    std::function<void()> render;
    std::function<void()> clearPreview;
    std::function<bool()> onView;
};

// The page of a magazine's or a book's code: its entry edits (magazine: 雑誌コード, 月号,
// the year digit, 本体価格; book: ISBN, Cコード, 本体価格), the draw button, "ＡＣ", and
// the page's options; in the settings dialog, the options alone at the dialog's places.
// The sheet tells the window's handlers what the user did, and in the main window does
// their work on the state it is given.
// Control names begin with the page letter ("MEdit1", "BIsbnEdit", "MAddOnGapEdit").
class PublicationSheet : public QWidget {
    Q_OBJECT

  public:
    enum class Window { Main, Dialog };
    explicit PublicationSheet(PublicationPage page, Window window = Window::Main,
                              QWidget* parent = nullptr);

    PublicationPage page() const { return page_; }

    std::vector<QLineEdit*> entryEdits;
    DrawButton* drawButton = nullptr;
    QCheckBox* noText = nullptr;  // "文字なし"
    // The page's GS1 size and "GS1 標準" (the main window's page).
    Gs1SizeEntry* gs1Size = nullptr;
    // The value edit of each of PublicationOptionFields(page), nullptr for the flag.
    std::vector<ValueEdit*> optionEdits;

    std::function<void(int edit)> entryChanged;
    std::function<void(int edit, const QString& text)> entryPasted;
    std::function<void()> drawClicked;
    std::function<void()> allClearClicked;
    std::function<void(const PublicationOptionField& field, QString text)> optionChanged;

    // The texts of the entry edits, in their order.
    std::vector<std::string> entryTexts() const;
    // Shows the options without raising optionChanged.
    void showOptions(const PublicationOptions& options);
    // The options the controls show.
    PublicationOptions shownOptions() const;
    // Shows a value in its control as the user would set it, raising optionChanged when
    // it changes.
    void setOption(const PublicationOptionField& field, std::int32_t value);

    // --- the main window's entry (given the window's state) -------------------------------
    void attach(PublicationSheetState state);
    // An edit changed: the last draw dropped, the focus passed on from a full edit, the
    // upper JAN-13's check digit on the draw button once its part of the entry is there.
    void changeEntry(int edit);
    // A digit edit takes pasted digits (spaces and separators dropped) as typed ones.
    void pasteEntry(int edit, const QString& text);
    // The code made from the entry and drawn; a bad entry refused with one message.
    void draw();
    void clearAll();  // "ＡＣ"
    // Empties the edits, running their change handlers, and drops the drawn code.
    void emptyEdits();
    void focusFirstEdit();
    // A value typed or stepped into an option's edit, redrawing a drawn code on view.
    void changeOption(const PublicationOptionField& field, const QString& text);
    // The GS1 size set, changed or cleared, redrawing a drawn code on view.
    void changeGs1Size(std::int32_t module);
    // "GS1 標準": the page's nominal symbol at the size in force (100 % when none) in the
    // options and their controls, and a drawn code on view redrawn.
    void choosePreset();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createEntry();
    void createOptions(Window window);

    PublicationPage page_;
    std::optional<PublicationSheetState> state_;
};

}  // namespace zelba
