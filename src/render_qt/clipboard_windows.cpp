// The clipboard hand-over on Windows: the output picture as a real enhanced metafile
// (CF_ENHMETAFILE), beside the SVG document and a PNG under their registered names.
#include <QByteArray>
#include <cstring>

#include "base/platform_error.h"
#include "render_qt/clipboard.h"
#include "render_qt/qt_picture.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace zelba {

namespace {

// The clipboard belongs to a window; a message-only window of our own serves.
HWND ClipboardOwnerWindow() {
    static HWND window = CreateWindowExW(0, L"STATIC", L"Zelba clipboard owner", 0, 0, 0, 0, 0,
                                         HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    return window;
}

// Global memory holding a copy of the bytes, as the clipboard takes registered formats.
HGLOBAL GlobalCopy(const QByteArray& bytes) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, SIZE_T(bytes.size()));
    if (memory == nullptr) {
        return nullptr;
    }
    if (void* target = GlobalLock(memory)) {
        std::memcpy(target, bytes.constData(), std::size_t(bytes.size()));
        GlobalUnlock(memory);
        return memory;
    }
    GlobalFree(memory);
    return nullptr;
}

// Puts one registered format on the open clipboard; the clipboard owns it afterwards.
void PutRegistered(const wchar_t* name, const QByteArray& bytes) {
    const UINT format = RegisterClipboardFormatW(name);
    HGLOBAL memory = bytes.isEmpty() ? nullptr : GlobalCopy(bytes);
    if (format != 0 && memory != nullptr && SetClipboardData(format, memory) == nullptr) {
        GlobalFree(memory);
    }
}

}  // namespace

void PlaceOnClipboard(const SymbolPicture& picture, const QImage& raster) {
    const QByteArray emf = WriteEmf(picture);
    const QByteArray svg = WriteSvg(picture);
    const QByteArray png = EncodePng(raster);
    HENHMETAFILE metafile =
        SetEnhMetaFileBits(UINT(emf.size()), reinterpret_cast<const BYTE*>(emf.constData()));
    if (metafile == nullptr) {
        throw PlatformError(kClipboardErrorMessage);
    }
    if (!OpenClipboard(ClipboardOwnerWindow())) {
        DeleteEnhMetaFile(metafile);
        throw PlatformError(kClipboardErrorMessage);
    }
    EmptyClipboard();
    if (SetClipboardData(CF_ENHMETAFILE, metafile) == nullptr) {
        DeleteEnhMetaFile(metafile);
    }
    PutRegistered(L"image/svg+xml", svg);
    PutRegistered(L"PNG", png);
    CloseClipboard();
}

}  // namespace zelba
