#include "windows/character_type.h"

namespace zelba {

// Elsewhere the windows take their titles as UTF-16, whatever the C library's locale.
void KeepCharacterTypeUtf8() {}

}  // namespace zelba
