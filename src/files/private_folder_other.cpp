#include "files/private_folder.h"

#include "files/atomic_file.h"

namespace zelba {

// Where there are no POSIX calls there is no check of a folder's owner and its rights
// here: no folder is taken as private, and what would be kept in one (the caches) is
// done without.
std::optional<PrivateFolder> PrivateFolder::Open(const std::string& /*path*/) {
    return std::nullopt;
}

PrivateFolder::~PrivateFolder() = default;

std::optional<std::string> PrivateFolder::Read(const std::string& /*name*/,
                                               std::size_t /*limit*/) const {
    return std::nullopt;
}

void PrivateFolder::Write(const std::string& name, std::string_view /*bytes*/) const {
    throw FileWriteError(path_ + '/' + name, "no private folder on this system");
}

}  // namespace zelba
