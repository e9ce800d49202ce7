// A build without expat and minizip, which read the templates and the lists, has no label
// sheets; sheet says so as a bad argument, exit status 2, and writes nothing.
#include "cli/cli_language.h"
#include "cli/cli_words.h"
#include "cli/sheet_entry.h"

namespace zelba::cli {

int RunSheetWords(std::span<const std::string_view>, std::string&) {
    throw UsageError(
        Say("this build has no label sheets", "このビルドにはラベルシートがありません"));
}

}  // namespace zelba::cli
