#pragma once

#include <memory>

#include "encoding/symbol_kind.h"
#include "store/option_store.h"
#include "store/publication_settings.h"
#include "windows/option_handles.h"

class QWidget;

namespace zelba {

class PublicationSheet;

// What the settings dialog needs of the main window.
class DialogHost {
  public:
    virtual ~DialogHost() = default;

    // The main window, over which the dialog opens and its questions stand.
    virtual QWidget* MainWindow() = 0;
    // The main window's option controls of a kind. A change made to them runs the main
    // window's own handlers.
    virtual const OptionHandles& OptionControls(SymbolKind kind) = 0;
    // The main window's magazine or book page, whose option controls work the same way.
    virtual PublicationSheet& PublicationControls(PublicationPage page) = 0;
    virtual StartupFlags& Flags() = 0;
    // Index of the main window's page on view.
    virtual int CurrentPage() const = 0;
    // Shows a page without raising the page events and sets Mode to it.
    virtual void ShowPage(int index) = 0;
    // Whether CodeDigits or BarPattern holds anything.
    virtual bool HasCode() const = 0;
    // Empties CodeDigits, BarPattern, the ten code edits and the preview picture.
    virtual void DiscardCode() = 0;
    // Opens the store for one handler.
    virtual std::unique_ptr<OptionStore> OpenStore() = 0;
};

}  // namespace zelba
