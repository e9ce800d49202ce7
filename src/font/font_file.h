#pragma once

#include <optional>
#include <string>

#include "files/private_folder.h"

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

// The user's cache folder: $XDG_CACHE_HOME/zelba, or ~/.cache/zelba; "" when neither
// variable holds an absolute path.
std::string SymbolFontCacheFolder();

// That folder, made as far as it is missing, when only this user can change it
// (PrivateFolder: the user's own, which neither group nor others may write to). Else
// nothing, and the caches are done without: what is read from there is then the user's
// own programs' writing, never another user's.
std::optional<PrivateFolder> OpenSymbolFontCacheFolder();

// The caches in it: the symbol font's file, its metrics as the layout takes them and its
// glyph rasters (symbol_font.cpp, glyph_rasters.h).
inline constexpr char kSymbolFontCache[] = "symbol-font";
inline constexpr char kSymbolFontMetricsCache[] = "symbol-font-metrics";
inline constexpr char kSymbolFontGlyphsCache[] = "symbol-font-glyphs";

// The symbol font's file: the one remembered in the cache (kSymbolFontCache) while what
// it was found by holds — the file with the size and modification time it had, in one of
// fontconfig's font folders, and fontconfig's environment, configuration and font
// folders as they were (FontconfigStateHolds) — else fontconfig's answer, remembered for
// the next call. fontconfig reads its whole configuration at its first call, which costs
// a command a good part of its running time; the remembered file costs some fifty stats.
// Without a cache folder, fontconfig is asked.
FontFile FindSymbolFontFile(const PrivateFolder* cache);

// What tells one version of a font file from another: its face index, size and
// modification time as one line ("" when the file is no regular file that can be read).
std::string FontFileStamp(const FontFile& file);

// Writes a cache file whole into the cache folder, never through a link (PrivateFolder).
// A cache that cannot be written is no fault: nothing is said, and false returned.
bool WriteCacheFile(const PrivateFolder& cache, const std::string& name, const std::string& text);

}  // namespace zelba
