/*
 * Finds the font file for the symbol text through fontconfig and remembers the answer as a few
 * lines of text in the user's cache folder. FindSymbolFontFile tries the cache first; only an
 * empty path from there makes it load fontconfig's configuration, try the families in order and
 * write the answer back with the state it depended on. Reading compares stamp and state with the
 * present ones, so a changed font or configuration leads to a new question. An empty path means
 * "no font" at each step.
 */
#include "font/font_file.h"

#include "font/font_libraries.h"
#include "font/fontconfig_state.h"

#include <sys/stat.h>

#include <strings.h>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "files/atomic_file.h"

namespace zelba {

namespace {

// What identifies a file's version well enough: its size and modification time.
struct FileStamp {
    // No real file has a negative size, so a stamp left at its defaults stands for "no such file".
    long long size = -1;
    long long modifiedNanoseconds = -1;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(const std::string& path) {
    struct stat status {};
    // stat follows links, so a linked font is stamped by its target's size and time.
    if (path.empty() || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    // Seconds and nanoseconds become one number: 1700000000 s and 5 ns give 1700000000000000005.
    return {static_cast<long long>(status.st_size),
            static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec};
}

// The remembered file: a heading, its path, its stamp (FontFileStamp), then the state of
// fontconfig its answer came from (FontconfigStateOf). The state has a line for each of
// fontconfig's configuration files and font folders: 50 lines and 4 KB on Debian with a
// few font packages, some 50 KB with a few hundred font folders. A larger file is no
// cache of ours and is not read further.
constexpr std::string_view kCacheHeading = "zelba symbol font 2\n";
constexpr std::size_t kCacheLimit = 256 * 1024;

// The next line of the text, taken off it; nothing when no line is left.
std::optional<std::string_view> TakeLine(std::string_view& text) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) {
        // Text without a closing newline is no line, so a cache cut off within its path or stamp
        // is refused.
        return std::nullopt;
    }
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return line;
}

FontFile ReadCache(const PrivateFolder& cache) {
    const std::optional<std::string> bytes = cache.Read(kSymbolFontCache, kCacheLimit);
    if (!bytes || !bytes->starts_with(kCacheHeading)) {
        return {};
    }
    std::string_view text = std::string_view(*bytes).substr(kCacheHeading.size());
    // The order matters: each call takes its line off the text, and what is left after the stamp
    // is the state.
    const std::optional<std::string_view> path = TakeLine(text);
    const std::optional<std::string_view> stamp = TakeLine(text);
    if (!path || !stamp || !path->starts_with('/')) {
        return {};
    }
    FontFile file{std::string(*path), 0};
    const auto [end, error] =
        std::from_chars(stamp->data(), stamp->data() + stamp->size(), file.faceIndex);
    // from_chars reads only the leading face index, say 0 from "0 48213 1700000000000000005".
    // Comparing the whole line with a fresh stamp then catches a changed size or time and any
    // trailing characters.
    if (error != std::errc() || file.faceIndex < 0 || *stamp != FontFileStamp(file) ||
        !FontconfigStateHolds(text, file.path)) {
        return {};
    }
    return file;
}

void WriteCache(const PrivateFolder& cache, const FontFile& file, const std::string& state) {
    const std::string stamp = FontFileStamp(file);
    // Nothing is written that ReadCache would refuse: a newline in the path would shift the lines
    // after it, and a font outside fontconfig's font folders fails the state check at each read.
    if (stamp.empty() || state.empty() || file.path.find('\n') != std::string::npos ||
        !FontconfigStateHolds(state, file.path)) {
        return;
    }
    std::string text(kCacheHeading);
    text.append(file.path).append(1, '\n').append(stamp).append(1, '\n').append(state);
    if (text.size() <= kCacheLimit) {
        WriteCacheFile(cache, kSymbolFontCache, text);
    }
}

// fontconfig's answer and, with `state`, what it depends on.
FontFile AskFontconfig(std::string* state) {
    const FontconfigLibrary* library = Fontconfig();
    if (library == nullptr) {
        return {};
    }
    const FontconfigLibrary& fc = *library;
    FcConfig* config = fc.initLoadConfigAndFonts();
    if (config == nullptr) {
        return {};
    }
    FontFile found;
    // The first family really present wins; passing false keeps fontconfig's substitute for an
    // absent one from ending the search early.
    for (const char* family : kSymbolFontFamilies) {
        found = MatchFontconfigFamily(fc, config, family, false);
        if (!found.path.empty()) {
            break;
        }
    }
    if (found.path.empty()) {
        found = MatchFontconfigFamily(fc, config, "monospace", true);
    }
    // The state is read from the configuration, so this has to come before configDestroy.
    if (state != nullptr) {
        *state = FontconfigStateOf(fc, config);
    }
    fc.configDestroy(config);
    return found;
}

}  // namespace

FontFile MatchFontconfigFamily(const FontconfigLibrary& fc, FcConfig* config, const char* family,
                               bool anyFamily) {
    FcPattern* pattern = fc.patternCreate();
    fc.patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    fc.patternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    fc.patternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    fc.patternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must run before fontMatch. They can add other families to the pattern,
    // which is one reason the match's own name is checked below.
    fc.configSubstitute(config, pattern, FcMatchPattern);
    fc.defaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.fontMatch(config, pattern, &result);
    fc.patternDestroy(pattern);
    FontFile found;
    if (match == nullptr) {
        return found;
    }
    bool sameFamily = anyFamily;
    FcChar8* name = nullptr;
    // A face can carry several family names, so each is tried until one fits or none is left. Case
    // is ignored but spaces count: "ocr b" fits "OCR B", "OCRB" does not. With anyFamily the loop
    // is skipped.
    for (int i = 0; !sameFamily && fc.patternGetString(match, FC_FAMILY, i, &name) == FcResultMatch;
         ++i) {
        sameFamily = ::strcasecmp(reinterpret_cast<const char*>(name), family) == 0;
    }
    FcChar8* file = nullptr;
    int index = 0;
    if (sameFamily && fc.patternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The string belongs to the match, so it is copied before patternDestroy frees it.
        found.path = reinterpret_cast<const char*>(file);
        if (fc.patternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
            found.faceIndex = index;
        }
    }
    fc.patternDestroy(match);
    return found;
}

FontFile AskFontconfigForSymbolFont() {
    return AskFontconfig(nullptr);
}

FontFile FindSymbolFontFile(const PrivateFolder* cache) {
    if (cache == nullptr) {
        return AskFontconfig(nullptr);
    }
    if (FontFile remembered = ReadCache(*cache); !remembered.path.empty()) {
        return remembered;
    }
    // When no font was found, the state is still filled in, but WriteCache drops it because an
    // empty path has no stamp; the next call asks again.
    std::string state;
    const FontFile found = AskFontconfig(&state);
    WriteCache(*cache, found, state);
    return found;
}

bool WriteCacheFile(const PrivateFolder& cache, const std::string& name, const std::string& text) {
    try {
        cache.Write(name, text);
        return true;
    } catch (const FileWriteError&) {
        return false;  // the next call measures or asks again
    }
}

std::string FontFileStamp(const FontFile& file) {
    const FileStamp stamp = StampOf(file.path);
    if (stamp == FileStamp{}) {
        return {};
    }
    // The face index comes first because ReadCache parses it from the front of the line.
    return std::to_string(file.faceIndex) + ' ' + std::to_string(stamp.size) + ' ' +
           std::to_string(stamp.modifiedNanoseconds);
}

std::string SymbolFontCacheFolder() {
    // An empty or relative XDG_CACHE_HOME counts as unset, and HOME is tried next.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/') {
        return std::string(cache) + "/zelba";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return std::string(home) + "/.cache/zelba";
    }
    return {};
}

std::optional<PrivateFolder> OpenSymbolFontCacheFolder() {
    const std::string folder = SymbolFontCacheFolder();
    return folder.empty() ? std::nullopt : PrivateFolder::Open(folder);
}

}  // namespace zelba
