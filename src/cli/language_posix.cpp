/*
 * Answers English without looking at the system's settings.
 */
#include "cli/cli_language.h"

namespace zelba::cli {

Language SystemLanguage() {
    return Language::English;
}

}  // namespace zelba::cli
