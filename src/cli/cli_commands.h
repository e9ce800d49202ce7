#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

#include "cli/cli_words.h"

// The dispatcher: the command named first, with its help.
namespace zelba::cli {

// Runs one command with its arguments (the words after the program name).
int Run(std::span<const std::string_view> args, std::ostream& out);

}  // namespace zelba::cli
