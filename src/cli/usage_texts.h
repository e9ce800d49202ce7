#pragma once

#include <string_view>

#include "base/language.h"

// The help zelba-cli prints: the whole page for --help and help, and each command's own
// page for COMMAND --help and help COMMAND.
namespace zelba::cli {

// check, pattern, draw, batch, sheet or grade.
bool IsCommand(std::string_view word);

std::string_view WholeUsage(Language language);

// The command's page; the whole page for a word that names no command.
std::string_view CommandUsageText(std::string_view command, Language language);

}  // namespace zelba::cli
