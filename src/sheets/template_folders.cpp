#include "sheets/template_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "base/product_names.h"

namespace zelba {

namespace {

// The folder of the running program, from the kernel's own link to it, with its "/".
std::string ProgramFolder() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || std::size_t(length) >= path.size())
        return {};
    path.resize(std::size_t(length));
    return path.substr(0, path.rfind('/') + 1);
}

bool IsFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::string UserTemplateFolder() {
    std::string base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        base = std::string(home) + "/.config";
    else
        base = "/.config";
    return base + '/' + product::kOrganisation + "/labels";
}

std::string GlabelsTemplateFolder() {
    return "/usr/share/libglabels-3.0/templates";
}

std::string OwnTemplateFile() {
    const std::string folder = ProgramFolder();
    const std::string beside = folder + kOwnTemplateFileName;
    if (IsFile(beside))
        return beside;
    const std::string inShare = folder + "../share/zelba/" + kOwnTemplateFileName;
    return IsFile(inShare) ? inShare : beside;
}

}  // namespace zelba
