// The program start: the application object, its title, the main window and its loop.
#include <QApplication>

#include "app/font_configuration.h"
#include "base/product_names.h"
#include "files/termination_signals.h"
#include "render_qt/qt_picture.h"
#include "store/user_option_store.h"
#include "windows/SetDlgU.h"
#include "windows/Zelba02U.h"
#include "windows/character_type.h"
#include "windows/qt_translations.h"

int main(int argc, char** argv) {
    // Before Qt opens a file or starts a thread: a closed standard stream is never taken
    // by another file, and one thread takes the ending signals, so that none ends the
    // program while the store or a picture stands under a temporary name.
    zelba::OpenClosedStandardStreams();
    zelba::BlockTerminationSignals();
    zelba::EndOnTerminationSignals();
    zelba::FontConfigurationLoad fontConfiguration;
    QApplication app(argc, argv);
    // The character type may change next.
    fontConfiguration.wait();
    zelba::KeepCharacterTypeUtf8();
    // The application title (the caption of the main window and of the error box) is not
    // made Qt's display name: Qt would append it to the caption of every other window.
    QApplication::setOrganizationName(QString::fromUtf8(zelba::product::kOrganisation));
    QApplication::setApplicationName(QString::fromUtf8(zelba::product::kApplication));
    zelba::InstallFontSubstitutions();
    zelba::InstallQtTranslations(app);

    zelba::TForm1 form1(zelba::OpenUserStore);
    // The settings dialog is made on its first opening, a child of the window's.
    form1.MakeForm2 = [&form1] { return new zelba::TForm2(form1, &form1); };
    form1.show();
    return QApplication::exec();
}
