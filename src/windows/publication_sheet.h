#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "store/publication_settings.h"

class QCheckBox;
class QLineEdit;

namespace zelba {

class DrawButton;
class ValueEdit;

// The page of a magazine's or a book's code: its entry edits (magazine: 雑誌コード, 月号,
// the year digit, 本体価格; book: ISBN, Cコード, 本体価格), the draw button, "ＡＣ", and
// the page's options; in the settings dialog, the options alone at the dialog's places.
// The windows' handlers do the work; the sheet only tells them what the user did.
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

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createEntry();
    void createOptions(Window window);

    PublicationPage page_;
};

}  // namespace zelba
