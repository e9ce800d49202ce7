// The symbol font on Windows: OCR-B (Debian's fonts-ocr-b) ships beside the program, so it
// is found without fontconfig, which Windows has not; the caches are under
// %LOCALAPPDATA%\zelba.
#include "font/font_file.h"

#include <windows.h>

#include "files/atomic_file.h"
#include "files/program_folder.h"
#include "files/windows_names.h"

namespace zelba {

namespace {

// The shipped font's name beside zelba-cli.exe (the portable zip's layout).
constexpr wchar_t kShippedFont[] = L"OCRB.otf";

// Courier New, Windows' own fixed-pitch face, as on the POSIX list, when OCR-B is gone.
constexpr wchar_t kSystemFallback[] = L"\\Fonts\\cour.ttf";

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// No fontconfig here: its answer is the font the program ships, or Windows' fixed-pitch
// face.
FontFile AskFontconfigForSymbolFont() {
    if (const std::wstring shipped = WideText(ProgramFolder()) + kShippedFont; IsFile(shipped))
        return {Utf8Text(shipped), 0};
    if (const std::wstring windows = WideText(EnvironmentText("WINDIR")); !windows.empty()) {
        if (const std::wstring fallback = windows + kSystemFallback; IsFile(fallback))
            return {Utf8Text(fallback), 0};
    }
    return {};
}

// Looking beside the program costs a stat or two: nothing to remember.
FontFile FindSymbolFontFile(const PrivateFolder* /*cache*/) {
    return AskFontconfigForSymbolFont();
}

bool WriteCacheFile(const PrivateFolder& cache, const std::string& name, const std::string& text) {
    try {
        cache.Write(name, text);
        return true;
    } catch (const FileWriteError&) {
        return false;  // the next call measures again
    }
}

std::string FontFileStamp(const FontFile& file) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (file.path.empty() ||
        !GetFileAttributesExW(WidePath(file.path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return {};
    const unsigned long long size =
        (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    const unsigned long long modified =
        (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime;
    // FILETIME counts 100 ns.
    return std::to_string(file.faceIndex) + ' ' + std::to_string(size) + ' ' +
           std::to_string(modified * 100);
}

std::string SymbolFontCacheFolder() {
    const std::string local = EnvironmentText("LOCALAPPDATA");
    if (local.size() < 3 || local[1] != ':')
        return {};  // no absolute path
    return local + "\\zelba";
}

std::optional<PrivateFolder> OpenSymbolFontCacheFolder() {
    const std::string folder = SymbolFontCacheFolder();
    return folder.empty() ? std::nullopt : PrivateFolder::Open(folder);
}

}  // namespace zelba
