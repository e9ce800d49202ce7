#include "sheets/template_folders.h"

#include <cstdlib>

#include "base/product_names.h"

namespace zelba {

std::string UserTemplateFolder() {
    std::string base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        base = std::string(home) + "/.config";
    else
        base = "/.config";
    return base + '/' + product::kOrganisation + "/labels";
}

std::string GlabelsTemplateFolder() {
    return "/usr/share/libglabels-3.0/templates";
}

}  // namespace zelba
