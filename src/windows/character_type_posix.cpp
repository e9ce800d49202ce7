#include "windows/character_type.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <initializer_list>

namespace zelba {

void KeepCharacterTypeUtf8() {
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
        return;
    }
    // C.UTF-8 comes with the C library itself (glibc 2.35 and later), whatever locales
    // the machine has installed; Xlib knows it as en_US.UTF-8.
    for (const char* name : {"C.UTF-8", "C.utf8"}) {
        if (std::setlocale(LC_CTYPE, name) != nullptr) {
            return;
        }
    }
}

}  // namespace zelba
