#pragma once

#include <string>

namespace zelba {

// The folder of the user's own template files: "labels" in the folder of the settings
// store, $XDG_CONFIG_HOME/Quorvik/labels (~/.config/Quorvik/labels when XDG_CONFIG_HOME is
// unset or not absolute, as Qt finds the settings folder); on Windows
// %APPDATA%\Quorvik\labels (template_folders_windows.cpp), "" without an absolute
// %APPDATA%. Its *.xml and *.template files are read.
std::string UserTemplateFolder();

// The folder of glabels' templates: Debian's glabels-data, or on Windows the glabels
// folder beside the program, which holds the Hisago file the portable zip ships.
std::string GlabelsTemplateFolder();

// Our own file of Japanese sheets: beside the program (the build puts it there), else in
// <prefix>/share/zelba beside the program's <prefix>/bin. When neither holds it, the one
// beside the program, so that a report names the place it belongs first.
std::string OwnTemplateFile();

// The file name of our own sheets.
inline constexpr char kOwnTemplateFileName[] = "zelba-ja-templates.xml";

}  // namespace zelba
