#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "encoding/symbol_kind.h"
#include "options/publication_description.h"

class QWidget;

namespace zelba {

class KindSheet;
class PageControl;
class PublicationSheet;

// What the pages share with the main window: its code, its pattern, the page on view
// (Mode) and the emptying of its preview.
struct WindowPagesState {
    std::string& codeDigits;
    std::string& barPattern;
    std::uint8_t& mode;
    std::function<void()> clearPreview;
};

// The main window's six pages in its page control, the four kinds' and then the magazine's
// and book's, and the moves between them: the page changed by its tab or the menu (a
// complete code discarded only on the user's OK), the entry on view cleared, a code
// carried between the JAN and ITF pages. Mode always names the page on view.
class WindowPages {
  public:
    WindowPages(PageControl& control, WindowPagesState state);

    void setSheet(SymbolKind kind, KindSheet* sheet);
    void setSheet(PublicationPage page, PublicationSheet* sheet);
    KindSheet& kind(SymbolKind kind) const { return *kinds_[static_cast<std::size_t>(kind)]; }
    PublicationSheet& publication(PublicationPage page) const {
        return *publications_[static_cast<std::size_t>(page)];
    }

    // The pages' places in the page control and the menu: after the four kinds'.
    static int IndexOf(PublicationPage page);
    std::optional<PublicationPage> publicationOnView() const;
    SymbolKind kindOnView() const { return static_cast<SymbolKind>(state_.mode); }

    // A change by the page's tab: whether the page on view may be left, its entry emptied.
    bool leaveOnView(QWidget* parent);
    // The page control's page became the one on view.
    void followControl();
    // A change by the menu to the page of that index.
    void switchTo(int index, QWidget* parent);
    // The page of that index on view, no question asked (the settings dialog's choice).
    void show(int index);

    // "コード入力欄のクリア(&A)": the page on view's "ＡＣ".
    void clearOnView();
    // Every page's edits emptied.
    void emptyAll();
    void focusFirstEdit();

    // The complete code of `source` carried to `target`'s page on the user's OK; a JAN-13
    // that JAN-8 cannot take is refused. The menu's command carries from the kind on view.
    void carryCode(SymbolKind source, SymbolKind target, QWidget* parent);
    void carryFromView(SymbolKind target, QWidget* parent);

  private:
    void emptyEntryOnView();

    PageControl& control_;
    WindowPagesState state_;
    std::array<KindSheet*, 4> kinds_{};
    std::array<PublicationSheet*, 2> publications_{};
};

}  // namespace zelba
