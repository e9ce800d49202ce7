#include "cli/report_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "cli/cli_language.h"
#include "cli/cli_words.h"
#include "files/native_files.h"

namespace zelba::cli {

namespace {

namespace fs = std::filesystem;

// A folder or file as it can be compared: what exists by its device and inode, what does
// not yet by its absolute path, its existing part's links resolved.
struct Place {
    std::optional<FileIdentity> identity;
    fs::path path;

    bool operator==(const Place&) const = default;
};

Place PlaceOf(const fs::path& path) {
    if (std::optional<FileIdentity> identity = IdentityOf(path))
        return {identity, {}};
    std::error_code ignored;
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, ignored), ignored);
    if (!resolved.has_filename())
        resolved = resolved.parent_path();  // "o4/" and "o4" are one folder
    return {std::nullopt, resolved};
}

// The file a path's writer writes: the path's own, or the target of the link it names,
// and that one's in turn, as WriteFileAtomically follows them.
fs::path FollowedPath(fs::path path) {
    std::error_code error;
    for (int hops = 0; hops < 40 && fs::is_symlink(path, error); ++hops) {
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

bool EndsInExtension(const std::string& name, std::string_view extension) {
    const std::string ending = "." + std::string(extension);
    return name.size() >= ending.size() &&
           std::equal(ending.rbegin(), ending.rend(), name.rbegin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

void RefuseReportAmongPictures(const std::string& reportPath, const std::string& outputFolder,
                               std::string_view extension) {
    const Place output = PlaceOf(NativePath(outputFolder));
    const fs::path report = FollowedPath(NativePath(reportPath));
    if (PlaceOf(report) == output)
        throw UsageError(Say("--report '" + reportPath + "' names the output folder",
                             "--report の '" + reportPath + "' は出力フォルダです"));
    const fs::path folder = report.has_parent_path() ? report.parent_path() : fs::path(".");
    if (PlaceOf(folder) == output && EndsInExtension(report.filename().string(), extension)) {
        const std::string ending = "." + std::string(extension);
        throw UsageError(Say("--report '" + reportPath +
                                 "' could be one of the pictures: a report in the output "
                                 "folder cannot end in " +
                                 ending,
                             "--report の '" + reportPath +
                                 "' は画像の 1 つと重なりえます: 出力フォルダの中のレポートは " +
                                 ending + " で終わる名前にできません"));
    }
}

}  // namespace zelba::cli
