#pragma once

#include <string>

namespace zelba {

// A font file on disk and the face in it (a collection holds several).
struct FontFile {
    std::string path;
    int faceIndex = 0;
    friend bool operator==(const FontFile&, const FontFile&) = default;
};

// The families the symbol text may take, best first: "OCRB" as the pictures name it,
// OCR-B under the names its packages give it (Debian's fonts-ocr-b is "OCR B"), then
// fixed-pitch faces, which keep the digits evenly spaced where OCR-B is missing.
inline constexpr const char* kSymbolFontFamilies[] = {
    "OCRB", "OCR B", "OCR-B", "OCR-B 10 BT", "DejaVu Sans Mono", "Liberation Mono", "Courier New"};

// Asks fontconfig for the first family of that list the system has, in its regular
// style; failing all, for fontconfig's own monospace face. Empty path when fontconfig
// knows no font at all.
FontFile AskFontconfigForSymbolFont();

// The symbol font's file: the one remembered in the cache file (cacheFile, e.g.
// SymbolFontCacheFile()) when that file still exists with the size and modification time
// it had, else fontconfig's answer, remembered for the next call. fontconfig reads its
// whole configuration at its first call, which costs a command a good part of its
// running time; the remembered file costs one stat. An empty cacheFile asks fontconfig.
// A cache that cannot be written is no fault: the next call asks again.
FontFile FindSymbolFontFile(const std::string& cacheFile);

// The cache file in the user's cache folder: $XDG_CACHE_HOME/zelba/symbol-font, or
// ~/.cache/zelba/symbol-font. Empty when neither variable is set.
std::string SymbolFontCacheFile();

// Beside it, symbol-font-metrics: the symbol font's metrics as the layout takes them,
// remembered for the file they were read from (symbol_font.cpp). Empty as the other.
std::string SymbolFontMetricsCacheFile();

// What tells one version of a font file from another: its face index, size and
// modification time as one line ("" when the file is no regular file that can be read).
std::string FontFileStamp(const FontFile& file);

// Writes a cache file whole: its folders made (mode 0700) as far as they are missing, the
// text written beside it and renamed into place, so that a reader never sees half of it.
// A cache that cannot be written is no fault: nothing is said.
void WriteCacheFile(const std::string& cacheFile, const std::string& text);

}  // namespace zelba
