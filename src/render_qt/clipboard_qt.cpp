// The clipboard hand-over on every platform but Windows: Qt's clipboard serves the
// offered formats for as long as the program runs.
#include <QClipboard>
#include <QGuiApplication>

#include "base/platform_error.h"
#include "render_qt/clipboard.h"

namespace zelba {

void PlaceOnClipboard(const SymbolPicture& picture, const QImage& raster) {
    // Every format is made before the clipboard is touched, so a failure in making
    // one leaves the clipboard as it was.
    std::unique_ptr<QMimeData> mime = PictureMimeData(picture, raster);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        throw PlatformError(kClipboardErrorMessage);
    }
    const QMimeData* offered = mime.get();
    clipboard->setMimeData(mime.release());
    // Without the selection the platform hands back another owner's data.
    if (clipboard->mimeData() != offered) {
        throw PlatformError(kClipboardErrorMessage);
    }
}

}  // namespace zelba
