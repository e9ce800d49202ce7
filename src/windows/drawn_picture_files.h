#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QSizeF>
#include <QString>

#include "picture/picture.h"
#include "store/option_store.h"
#include "windows/picture_files.h"
#include "windows/print_layout.h"

class QAction;
class QPrinter;
class QWidget;

namespace zelba {

// The picture the preview shows, as a file and on paper: what the main window's "ファイル(&F)"
// commands (save, print, print preview) work on, greyed while no picture is drawn. The save
// dialog starts in the folder of the last save, which the store keeps.
class DrawnPictureFiles {
  public:
    using StoreOpener = std::function<std::unique_ptr<OptionStore>()>;

    // The commands' actions, enabled while a picture is drawn, and the window the dialogs
    // and messages stand over.
    DrawnPictureFiles(QWidget* window, StoreOpener openStore);
    void setCommands(std::initializer_list<QAction*> actions);

    // The picture drawn, named as batch names its file (the symbol digits); a picture
    // without a size is none.
    void keep(const SymbolPicture& picture, const QString& name);
    void clear();
    const std::optional<SymbolPicture>& picture() const { return picture_; }

    void save();     // "名前を付けて保存(&A)..."
    void print();    // "印刷(&P)..."
    void preview();  // "印刷プレビュー(&V)..."

    // How the last print laid out its copies; the next print starts from it.
    PrintCopies printCopies;
    // The user's choices before printing: the copies (from the current ones, the picture's
    // and the printable area's size in millimetres; nothing when cancelled) and the printer
    // (false when cancelled). They show the dialogs unless a test answers instead.
    std::function<std::optional<PrintCopies>(const PrintCopies&, QSizeF, QSizeF)> chooseCopies;
    std::function<bool(QPrinter&)> choosePrinter;

  private:
    void updateCommands();
    QString saveFolder();
    void rememberSaveFolder(const QString& savedFile);
    bool askPrintCopies(QPrinter& printer);
    void printOnPaper(QPrinter& printer, bool reportNothingFits);

    QWidget* window_;
    StoreOpener openStore_;
    std::vector<QAction*> commands_;
    std::optional<SymbolPicture> picture_;
    QString name_;
    SaveFormat saveFormat_ = SaveFormat::Svg;
    TextForm saveTextForm_ = TextForm::Font;
};

}  // namespace zelba
