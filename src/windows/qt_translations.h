#pragma once

class QCoreApplication;
class QFileDialog;
class QString;

namespace zelba {

// Makes Qt's default locale Japanese (numbers, dates, the dialogs' wording) and installs
// Qt's own Japanese texts (the qtbase catalogue: standard buttons, the edits' context menus, the
// file and print dialogs) whatever the user's locale, since every text of the program is Japanese,
// and after it our own catalogue of the words of those dialogs that Qt's lacks ("Pages", "Double
// Sided Printing", "Advanced", the type "Folder"). Qt's catalogue is looked for in Qt's
// translations folder (Debian qt6-translations-l10n), then beside the program; ours is built into
// the program. False when Qt's was not found.
bool InstallQtTranslations(QCoreApplication& application);

// Writes the sizes and dates of Qt's own file dialog in the default locale, Japanese, where
// Qt writes them in the user's. A native dialog is left alone.
void ShowFileDetailsInJapanese(QFileDialog& dialog);

// Sizes the columns of Qt's own file dialog (name, size, type, date) and its side bar to
// their texts as the folder's entries come in, so that no Japanese text is cut short.
// A native dialog is left alone.
void FitFileDialogColumns(QFileDialog& dialog);

}  // namespace zelba
