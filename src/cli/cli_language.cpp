#include "cli/cli_language.h"

#include <cstdlib>

namespace zelba::cli {

namespace {

Language runLanguage = Language::English;

}  // namespace

Language LanguageOfEnvironment() {
    // The C library's order: LC_ALL outweighs LC_MESSAGES, which outweighs LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return std::string_view(value).starts_with("ja") ? Language::Japanese
                                                             : Language::English;
        }
    }
    return SystemLanguage();
}

void SetRunLanguage(Language language) {
    runLanguage = language;
}

Language RunLanguage() {
    return runLanguage;
}

std::string Say(std::string_view english, std::string_view japanese) {
    return zelba::Say(runLanguage, english, japanese);
}

}  // namespace zelba::cli
