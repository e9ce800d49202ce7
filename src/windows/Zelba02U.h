#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QMainWindow>
#include <QPointer>

#include "base/platform_error.h"
#include "encoding/symbol_kind.h"
#include "options/symbol_options.h"
#include "picture/picture.h"
#include "picture/publication_layout.h"
#include "store/publication_settings.h"
#include "widgets/controls.h"
#include "widgets/help_window.h"
#include "windows/dialog_host.h"
#include "windows/drawn_picture_files.h"
#include "windows/option_handles.h"
#include "windows/picture_files.h"
#include "windows/print_layout.h"
#include "windows/status_line.h"

class QScrollArea;

namespace zelba {

class PublicationSheet;
class SymbolPreview;
class TForm2;
class TemplateCatalogue;
class WindowPages;
struct OptionField;

// The main window: four pages, one per kind, with the code entry and the option controls
// of the kind, the magazine's and book's pages, a preview of the last picture and the
// menu. It holds all the state of the program; the handlers below are the only things
// that change it, each forwarding to the page or helper that does the work. Its controls
// are built by window_building.
class TForm1 : public QMainWindow, public DialogHost {
    Q_OBJECT

  public:
    using StoreOpener = std::function<std::unique_ptr<OptionStore>()>;

    // `openStore` opens the per-user settings store; without one the window works on an
    // empty store and starts with every factory value.
    explicit TForm1(StoreOpener openStore = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // --- state ---------------------------------------------------------------------------
    std::array<SymbolOptions, 4> Options{};  // index: the kind's ordinal
    std::string CodeDigits;                  // 15 digits of a complete entry, or empty
    std::string BarPattern;                  // the widths of the last draw, or empty
    std::uint8_t Mode = 0;                   // the index of the page on view
    StartupFlags flags;
    bool RegErased = false;

    SymbolOptions& KindOptions(SymbolKind kind) { return Options[static_cast<std::size_t>(kind)]; }

    // The settings dialog: made by MakeForm2 when it is first opened, as the window's
    // first frame does not show it (a sixth of the start's own work), or given at once.
    TForm2* Form2 = nullptr;
    std::function<TForm2*()> MakeForm2;

    PageControl* PageControl1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    SymbolPreview* Image1 = nullptr;
    // The six pages in PageControl1 and the moves between them (window_pages.cpp).
    std::unique_ptr<WindowPages> Pages;

    // --- the window's moments --------------------------------------------------------------
    void FormCreate();   // position and start-up flags from the store
    void FormShow();     // loads the stored options; runs at the first showing
    void FormClose();    // writes the settings as the start-up mode asks
    void Erase1Click();  // "レジストリの消去(&E)"
    void S1Click();      // "設定(&S)"
    void Exit1Click();   // "終了(&X)"
    void T1Click();      // "ヘルプを開く(&T)"

    // Draws the current code of the page on view into the clipboard and the preview.
    void RenderSymbol();
    // The preview emptied, the file commands greyed and the status line cleared.
    void clearPreview();

    // --- the picture as a file and on paper (drawn_picture_files.cpp) ------------------------
    // What the file commands work on: the picture drawn, the last save's folder and type,
    // the copies of the last print (and, for tests, the choices before printing).
    std::unique_ptr<DrawnPictureFiles> Files;
    void Save1Click();     // "名前を付けて保存(&A)..."
    void Print1Click();    // "印刷(&P)..."
    void Preview1Click();  // "印刷プレビュー(&V)..."

    // --- label sheets from a product list (label_sheet_command.cpp) ---------------------------
    // "ラベル印刷(&L)...": the label-sheet dialog, offered the JAN page's code when one is
    // drawn. The templates are read at its first opening and kept for the next.
    void LabelSheet1Click();
    std::shared_ptr<const TemplateCatalogue> LabelTemplates;

    // --- the status line below the preview (status_line.cpp) ---------------------------------
    // The drawn picture's physical size against the GS1 limits, whether its raster reads
    // back as the drawn digits, and the rules of the kind's use that it breaks.
    std::unique_ptr<StatusLine> Status;

    // --- code entry (the work done by each kind's page, kind_sheet.cpp) ------------------------
    // The JAN-13 page's add-on (EAN-2 or EAN-5) of the last draw ("" for none), drawn
    // after the symbol with the gap stored in Publications.
    std::string AddOn;

    void CodeEditChange(SymbolKind kind, int field);
    // A pasted text: a whole code of the kind goes across the page's edits.
    void CodeEditPaste(SymbolKind kind, const QString& text);
    void DrawButtonClick(SymbolKind kind);
    void ClearButtonClick(SymbolKind kind, int field);  // "Ｃ"
    void AllClearButtonClick(SymbolKind kind);          // "ＡＣ"
    void N4Click();                                     // "コード入力欄のクリア(&A)"

    // --- option controls (the work done by each kind's page) ----------------------------------
    void ValueEditChange(SymbolKind kind, const OptionField& field, ValueEdit* edit);
    void Radio1Click(SymbolKind kind);  // "標準"
    void Radio2Click(SymbolKind kind);  // "バーを揃える"
    void Check1Click(SymbolKind kind);  // JAN: "文字なし"; ITF: "枠あり"
    void Check2Click(SymbolKind kind);  // JAN: the head mark; ITF: "文字なし"

    // --- page switching (the work done by window_pages.cpp) ---------------------------------
    bool PageControl1Changing();
    void PageControl1Change();
    void KindMenuClick(SymbolKind target);  // "JAN(13桁)(&J)" …

    // --- conversions (window_pages.cpp) -----------------------------------------------------
    void ConversionClick(SymbolKind source, SymbolKind target);
    // A menu conversion command: the conversion of the page on view to `target`'s family
    // member (JAN13RM, JAN8UM, ITF14PM, ITF16TM).
    void ConversionMenuClick(SymbolKind target);

    // --- the magazine and book pages (publication_sheet.cpp) ---------------------------------
    // Their options, the JAN-13 page's add-on gap and the page to reopen on, as stored;
    // the magazine's or book's code drawn last, until its entry changes.
    PublicationSettings Publications;
    std::optional<PublicationPicture> DrawnPublication;
    void PageMenuClick(int pageIndex);  // "雑誌(&M)", "書籍(&K)"

    // --- DialogHost ------------------------------------------------------------------------
    QWidget* MainWindow() override { return this; }
    const OptionHandles& OptionControls(SymbolKind kind) override;
    PublicationSheet& PublicationControls(PublicationPage page) override;
    StartupFlags& Flags() override { return flags; }
    int CurrentPage() const override;
    void ShowPage(int index) override;
    bool HasCode() const override;
    void DiscardCode() override;
    std::unique_ptr<OptionStore> OpenStore() override;

    // --- for the program start and for tests -------------------------------------------------
    // The program file the help file is named after (the running program by default).
    void setProgramFile(const QString& path) { programFile_ = path; }
    static QString HelpFileOf(const QString& programFile);
    HelpWindow* helpWindow() const { return helpWindow_; }
    // How many pictures RenderSymbol has made.
    int renderCount() const { return renderCount_; }
    // The picture the preview shows, or nothing once it was emptied.
    const std::optional<SymbolPicture>& drawnPicture() const { return Files->picture(); }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    StoreOpener openStore_;
    QString programFile_;
    QPointer<HelpWindow> helpWindow_;
    bool shown_ = false;
    int renderCount_ = 0;
};

}  // namespace zelba
