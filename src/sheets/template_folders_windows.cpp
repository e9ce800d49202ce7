// Windows keeps the settings in the registry (HKEY_CURRENT_USER\Software\Quorvik), and a
// program's files for its user under %APPDATA%: the user's own sheets are read from
// %APPDATA%\Quorvik\labels, as Qt places an organisation's files there. glabels is not
// installed on Windows; its Hisago file ships beside the program, in glabels\.
#include "sheets/template_folders.h"

#include "base/product_names.h"
#include "files/program_folder.h"

namespace zelba {

std::string UserTemplateFolder() {
    const std::string appData = EnvironmentText("APPDATA");
    // Only an absolute path ("C:\…"), so that a relative one never names a folder of the
    // place the program runs in.
    if (appData.size() < 3 || appData[1] != ':')
        return {};
    return appData + '\\' + product::kOrganisation + "\\labels";
}

std::string GlabelsTemplateFolder() {
    const std::string folder = ProgramFolder();
    return folder.empty() ? std::string() : folder + "glabels";
}

}  // namespace zelba
