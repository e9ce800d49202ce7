#pragma once

#include <string>
#include <string_view>

namespace zelba {

// The language a message is written in. The windows always speak Japanese; zelba-cli
// chooses one per run from the locale.
enum class Language { Japanese, English };

// The text in the language asked for.
inline std::string Say(Language language, std::string_view english, std::string_view japanese) {
    return std::string(language == Language::Japanese ? japanese : english);
}

}  // namespace zelba
