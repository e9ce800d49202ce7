#include "font/fontconfig_state.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace zelba {

namespace {

// The variables fontconfig 2.14 reads: FONTCONFIG_FILE, _PATH and _SYSROOT for its
// configuration, HOME and the XDG folders for the user's configuration and fonts, and
// the desktop it adds to every question.
constexpr const char* kEnvironment[] = {
    "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
    "XDG_CONFIG_HOME", "XDG_DATA_HOME",   "XDG_CURRENT_DESKTOP"};

// The language fontconfig adds to every question: the first of FC_LANG, LC_ALL, LC_CTYPE
// and LANG that is set and not empty. Only that one counts, so that LC_ALL="" and no
// LC_ALL, or LANG under an LC_ALL, remember the same.
std::string Language() {
    for (const char* name : {"FC_LANG", "LC_ALL", "LC_CTYPE", "LANG"}) {
        if (const char* value = std::getenv(name); value != nullptr && value[0] != '\0') {
            return value;
        }
    }
    return {};
}

// The program's name as fontconfig takes it where there is no getprogname(): the last
// part of /proc/self/exe.
std::string ProgramName() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0) {
        return {};
    }
    const std::string_view whole(path, std::size_t(length));
    return std::string(whole.substr(whole.rfind('/') + 1));
}

// The lines that must come first, as they are now: the environment, the language and the
// program.
std::string EnvironmentLines() {
    std::string lines;
    for (const char* name : kEnvironment) {
        lines.append("env ").append(name);
        if (const char* value = std::getenv(name)) {
            lines.append(1, '=').append(value);
        }
        lines.append(1, '\n');
    }
    lines.append("lang ").append(Language()).append(1, '\n');
    return lines.append("program ").append(ProgramName()).append(1, '\n');
}

// The most a stamp takes: four numbers of at most 20 digits and a sign, three colons.
constexpr std::size_t kLongestStamp = 4 * 21 + 3;
using StampText = std::array<char, kLongestStamp>;

// "-" for a name that stands for nothing; else what tells one version of the file or
// folder from another, following links as fontconfig does: device, inode, size and time of
// change in nanoseconds, parted by colons. Written into text, as a check reads some fifty
// of them at every start of zelba-cli.
std::string_view StampOf(const char* path, StampText& text) {
    struct stat status {};
    if (::stat(path, &status) != 0) {
        return "-";
    }
    const long long modified =
        static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
    char* at = text.data();
    char* const end = text.data() + text.size();
    at = std::to_chars(at, end, status.st_dev).ptr;
    *at++ = ':';
    at = std::to_chars(at, end, status.st_ino).ptr;
    *at++ = ':';
    at = std::to_chars(at, end, status.st_size).ptr;
    *at++ = ':';
    at = std::to_chars(at, end, modified).ptr;
    return std::string_view(text.data(), std::size_t(at - text.data()));
}

std::vector<std::string> Strings(const FontconfigLibrary& fc, FcStrList* list) {
    std::vector<std::string> strings;
    if (list == nullptr) {
        return strings;
    }
    while (const FcChar8* s = fc.strListNext(list)) {
        strings.emplace_back(reinterpret_cast<const char*>(s));
    }
    fc.strListDone(list);
    return strings;
}

// The places of the user's configuration that Debian's fontconfig (conf.d/50-user.conf)
// includes when they exist: fontconfig/ in the XDG configuration folder, ~/.fonts.conf
// and ~/.fonts.conf.d.
std::vector<std::string> UserConfigurationPlaces() {
    std::vector<std::string> places;
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') {
        places.push_back(std::string(config) + "/fontconfig");
    } else if (home != nullptr && home[0] == '/') {
        places.push_back(std::string(home) + "/.config/fontconfig");
    }
    if (home != nullptr && home[0] == '/') {
        places.push_back(std::string(home) + "/.fonts.conf");
        places.push_back(std::string(home) + "/.fonts.conf.d");
    }
    return places;
}

std::string_view FolderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos || slash == 0 ? std::string_view()
                                                         : path.substr(0, slash);
}

}  // namespace

std::string FontconfigStateOf(const FontconfigLibrary& fc, FcConfig* config) {
    std::vector<std::string> configuration = Strings(fc, fc.configGetConfigFiles(config));
    const std::size_t files = configuration.size();
    configuration.reserve(2 * files + 3);  // no view below taken into a moved string
    for (std::size_t i = 0; i < files; ++i) {
        configuration.emplace_back(FolderOf(configuration[i]));
    }
    for (std::string& place : UserConfigurationPlaces()) {
        configuration.push_back(std::move(place));
    }
    std::erase(configuration, std::string());
    std::sort(configuration.begin(), configuration.end());
    configuration.erase(std::unique(configuration.begin(), configuration.end()),
                        configuration.end());

    std::string state = EnvironmentLines();
    StampText stamp;
    const auto add = [&](const char* kind, const std::string& path) {
        state.append(kind).append(1, ' ').append(StampOf(path.c_str(), stamp)).append(1, ' ');
        state.append(path).append(1, '\n');
    };
    for (const std::string& path : configuration) {
        add("config", path);
    }
    const std::vector<std::string> fontFolders = Strings(fc, fc.configGetFontDirs(config));
    for (const std::string& path : fontFolders) {
        add("fonts", path);
    }
    // One line per name and value, else a newline in one of them would make another line.
    const std::size_t lines =
        std::size(kEnvironment) + 2 + configuration.size() + fontFolders.size();
    if (std::size_t(std::count(state.begin(), state.end(), '\n')) != lines) {
        return {};
    }
    return state;
}

bool FontconfigStateHolds(std::string_view state, std::string_view fontFile) {
    const std::string environment = EnvironmentLines();
    if (!state.starts_with(environment)) {
        return false;
    }
    state.remove_prefix(environment.size());
    const std::string_view fontFolder = FolderOf(fontFile);
    bool inFontFolder = false;
    std::string path;  // one buffer for every line's path, which stat takes ended by a NUL
    StampText now;
    while (!state.empty()) {
        const auto end = state.find('\n');
        if (end == std::string_view::npos) {
            return false;
        }
        const std::string_view line = state.substr(0, end);
        state.remove_prefix(end + 1);
        const auto space = line.find(' ');
        const auto second = space == std::string_view::npos ? space : line.find(' ', space + 1);
        if (second == std::string_view::npos) {
            return false;
        }
        const std::string_view kind = line.substr(0, space);
        const std::string_view stamp = line.substr(space + 1, second - space - 1);
        path.assign(line.substr(second + 1));
        if ((kind != "config" && kind != "fonts") || path.empty() ||
            StampOf(path.c_str(), now) != stamp) {
            return false;
        }
        inFontFolder = inFontFolder || (kind == "fonts" && path == fontFolder);
    }
    return inFontFolder;
}

}  // namespace zelba
