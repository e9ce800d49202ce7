// Qt reads the system's fonts through the platform's own font service here: there is no
// fontconfig configuration to load ahead.
#include "app/font_configuration.h"

namespace zelba {

FontConfigurationLoad::FontConfigurationLoad() = default;

}  // namespace zelba
