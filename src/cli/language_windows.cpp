#include <windows.h>

#include "cli/cli_language.h"

namespace zelba::cli {

// Windows users set no LANG: the display language they chose in the system's settings
// is what every other program speaks to them in.
Language SystemLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::Japanese
                                                                      : Language::English;
}

}  // namespace zelba::cli
