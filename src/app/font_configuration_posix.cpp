// fontconfig's default configuration, the one Qt's font database takes, made by its own
// initialisation, which is safe beside the other threads' calls into fontconfig.
#include <fontconfig/fontconfig.h>

#include <clocale>

#include "app/font_configuration.h"

namespace zelba {

namespace {

// fontconfig reads its files' numbers and letters by the C library's locale. The
// application object applies the user's locale first thing; applied here before the load
// starts, it is the same locale then, and no locale changes beside the load.
std::thread StartLoad() {
    std::setlocale(LC_ALL, "");
    // A failed load leaves nothing made: Qt's first face then tries again, as it did.
    return std::thread([] { FcInit(); });
}

}  // namespace

FontConfigurationLoad::FontConfigurationLoad() : thread_(StartLoad()) {}

}  // namespace zelba
