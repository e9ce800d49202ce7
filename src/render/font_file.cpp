#include "render/font_file.h"

#include "render/font_libraries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zelba {

namespace {

// What identifies a file's version well enough: its size and modification time.
struct FileStamp {
    long long size = -1;
    long long modifiedNanoseconds = -1;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(const std::string& path) {
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    return {static_cast<long long>(status.st_size),
            static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec};
}

// The family's regular face, when fontconfig has that family itself (its best match for
// a family it lacks is some other face, which the next name on the list should beat).
FontFile MatchFamily(const FontconfigLibrary& fc, FcConfig* config, const char* family,
                     bool anyFamily) {
    FcPattern* pattern = fc.patternCreate();
    fc.patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    fc.patternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    fc.patternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    fc.patternAddBool(pattern, FC_SCALABLE, FcTrue);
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
    for (int i = 0; !sameFamily && fc.patternGetString(match, FC_FAMILY, i, &name) == FcResultMatch;
         ++i) {
        sameFamily = ::strcasecmp(reinterpret_cast<const char*>(name), family) == 0;
    }
    FcChar8* file = nullptr;
    int index = 0;
    if (sameFamily && fc.patternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        found.path = reinterpret_cast<const char*>(file);
        if (fc.patternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
            found.faceIndex = index;
        }
    }
    fc.patternDestroy(match);
    return found;
}

// The remembered file: four lines, path, face index, size, modification time.
FontFile ReadCache(const std::string& cacheFile) {
    std::ifstream in(cacheFile);
    FontFile file;
    FileStamp stamp;
    if (!std::getline(in, file.path) ||
        !(in >> file.faceIndex >> stamp.size >> stamp.modifiedNanoseconds)) {
        return {};
    }
    if (stamp == FileStamp{} || StampOf(file.path) != stamp) {
        return {};
    }
    return file;
}

void WriteCache(const std::string& cacheFile, const FontFile& file) {
    const FileStamp stamp = StampOf(file.path);
    if (stamp == FileStamp{} || file.path.find('\n') != std::string::npos) {
        return;
    }
    WriteCacheFile(cacheFile, file.path + '\n' + std::to_string(file.faceIndex) + '\n' +
                                  std::to_string(stamp.size) + '\n' +
                                  std::to_string(stamp.modifiedNanoseconds) + '\n');
}

}  // namespace

FontFile AskFontconfigForSymbolFont() {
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
    for (const char* family : kSymbolFontFamilies) {
        found = MatchFamily(fc, config, family, false);
        if (!found.path.empty()) {
            break;
        }
    }
    if (found.path.empty()) {
        found = MatchFamily(fc, config, "monospace", true);
    }
    fc.configDestroy(config);
    return found;
}

FontFile FindSymbolFontFile(const std::string& cacheFile) {
    if (!cacheFile.empty()) {
        if (FontFile remembered = ReadCache(cacheFile); !remembered.path.empty()) {
            return remembered;
        }
    }
    const FontFile found = AskFontconfigForSymbolFont();
    if (!cacheFile.empty() && !found.path.empty()) {
        WriteCache(cacheFile, found);
    }
    return found;
}

void WriteCacheFile(const std::string& cacheFile, const std::string& text) {
    for (std::size_t slash = cacheFile.find('/', 1); slash != std::string::npos;
         slash = cacheFile.find('/', slash + 1)) {
        ::mkdir(cacheFile.substr(0, slash).c_str(), 0700);
    }
    const std::string temporary = cacheFile + "." + std::to_string(::getpid());
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (out == nullptr) {
        return;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0 || !written ||
        std::rename(temporary.c_str(), cacheFile.c_str()) != 0) {
        std::remove(temporary.c_str());
    }
}

std::string FontFileStamp(const FontFile& file) {
    const FileStamp stamp = StampOf(file.path);
    if (stamp == FileStamp{}) {
        return {};
    }
    return std::to_string(file.faceIndex) + ' ' + std::to_string(stamp.size) + ' ' +
           std::to_string(stamp.modifiedNanoseconds);
}

std::string SymbolFontMetricsCacheFile() {
    const std::string cache = SymbolFontCacheFile();
    return cache.empty() ? cache : cache + "-metrics";
}

std::string SymbolFontCacheFile() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/') {
        return std::string(cache) + "/zelba/symbol-font";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return std::string(home) + "/.cache/zelba/symbol-font";
    }
    return {};
}

}  // namespace zelba
