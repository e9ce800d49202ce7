#include "labels/label_font.h"

namespace zelba {

std::string LabelFontPath() {
    return "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
}

}  // namespace zelba
