#pragma once

#include <string>
#include <string_view>

namespace zelba::cli {

// Refuses a batch's --report path that could be one of the batch's own files: the output
// folder itself, or a file in it whose name ends in the format's extension (".svg", in
// any case), which a line may name and which the report, written last, would replace. The
// batch's pictures are only ever NAME.EXTENSION in the output folder itself, so any other
// name there, and any file elsewhere, is safe. A link the path names is followed, as the
// report's writer follows it; folders compare by device and inode where they exist, by
// their absolute path with its links resolved where they do not yet. Raises a UsageError.
void RefuseReportAmongPictures(const std::string& reportPath, const std::string& outputFolder,
                               std::string_view extension);

}  // namespace zelba::cli
