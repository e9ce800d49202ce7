#pragma once

#include <string>
#include <string_view>

#include "base/language.h"

namespace zelba::cli {

// The language of a run's every message, warning and help: Japanese when the locale
// asks for it (the first of LC_ALL, LC_MESSAGES, LANG that is set begins with "ja"),
// otherwise English; where none is set, the system's own language for the user
// (SystemLanguage).
Language LanguageOfEnvironment();

// The language the system gives the user where no variable names one: Windows' display
// language (language_windows.cpp); English on POSIX, whose programs go by the variables
// alone (language_posix.cpp).
Language SystemLanguage();

// Chosen once, before the command runs and before any thread starts; English until then.
void SetRunLanguage(Language language);
Language RunLanguage();

// The text in the run's language (base/language.h's Say for the run).
std::string Say(std::string_view english, std::string_view japanese);

}  // namespace zelba::cli
