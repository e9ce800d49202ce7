#pragma once

#include <string>

namespace zelba {

// The folder of the running program in UTF-8, with its separator at the end ("" when the
// system does not say): where the files shipped beside the program are found (the label
// sheets' font and templates, and on Windows the symbol font).
std::string ProgramFolder();

// The value of an environment variable in UTF-8 ("" when it is unset): on Windows read as
// UTF-16, so that a Japanese user name in %APPDATA% stays whole.
std::string EnvironmentText(const char* name);

}  // namespace zelba
