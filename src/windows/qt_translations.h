#pragma once

class QCoreApplication;
class QString;

namespace zelba {

// Installs Qt's own Japanese texts (the qtbase catalogue: standard buttons, the edits'
// context menus, the file and print dialogs) whatever the user's locale, since every text
// of the program is Japanese. The catalogue is looked for in Qt's translations folder
// (Debian qt6-translations-l10n), then beside the program. False when none was found.
bool InstallQtTranslations(QCoreApplication& application);

}  // namespace zelba
