#include "sheets/template_folders.h"

#include <filesystem>
#include <system_error>

#include "files/native_files.h"
#include "files/program_folder.h"

namespace zelba {

namespace {

bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(NativePath(path), error);
}

}  // namespace

std::string OwnTemplateFile() {
    const std::string folder = ProgramFolder();
    const std::string beside = folder + kOwnTemplateFileName;
    if (IsFile(beside))
        return beside;
    const std::string inShare = folder + "../share/zelba/" + kOwnTemplateFileName;
    return IsFile(inShare) ? inShare : beside;
}

}  // namespace zelba
