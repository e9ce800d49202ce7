#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zelba::cli {

// sheet's words, after the command's name, run as the command: parsed and printed
// (sheet_entry.cpp), or refused as a UsageError in a build without the label sheets' libraries
// (sheet_entry_missing.cpp), so that the rest of zelba-cli builds the same either way.
int RunSheetWords(std::span<const std::string_view> words, std::string& out);

}  // namespace zelba::cli
