/*
 * Parses the words completely before the command runs, then returns the command's status
 * unchanged.
 */
#include "cli/sheet_entry.h"

#include "cli/sheet_arguments.h"
#include "cli/sheet_command.h"

namespace zelba::cli {

int RunSheetWords(std::span<const std::string_view> words, std::string& out) {
    return RunSheetCommand(ParseSheetArguments(words), out);
}

}  // namespace zelba::cli
