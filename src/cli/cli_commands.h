#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/cli_words.h"

// The dispatcher: the command named first, with its help.
namespace zelba::cli {

// Runs one command with its arguments (the words after the program name); what it prints
// on standard output is added to out. Text, not a stream: zelba-cli starts no C++ stream
// and no locale, which were a tenth of a short call.
int Run(std::span<const std::string_view> args, std::string& out);

// Whether the command runs on one thread from its start to its end and never waits on its
// input, so that the ending signals may keep their default actions
// (EndOnTerminationSignalsInOneThread): check, pattern, draw and the help pages. A draw
// that starts a thread of its own takes the signals first.
bool RunsOnOneThread(std::span<const std::string_view> args);

}  // namespace zelba::cli
