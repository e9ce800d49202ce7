/*
 * Both answers come straight from the system, and a failure of either comes back as an empty
 * string.
 */
#include "files/program_folder.h"

#include <unistd.h>

#include <cstdlib>

namespace zelba {

std::string ProgramFolder() {
    // The kernel's own link to the program.
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts without an error, so a full buffer may hold half a path and counts as failure.
    if (length <= 0 || std::size_t(length) >= path.size())
        return {};
    path.resize(std::size_t(length));
    return path.substr(0, path.rfind('/') + 1);
}

std::string EnvironmentText(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace zelba
