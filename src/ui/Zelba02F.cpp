// The program start: the application object, its title, the main window and its loop.
#include <QApplication>

#include "render/fonts.h"
#include "settings/user_option_store.h"
#include "ui/Zelba02U.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The title of the task bar entry and the caption of the error boxes.
    QApplication::setApplicationDisplayName(QStringLiteral("ラミスタ Version 0.2"));
    QApplication::setOrganizationName(QStringLiteral("Quorvik"));
    QApplication::setApplicationName(QStringLiteral("Zelba"));
    zelba::InstallFontSubstitutions();

    zelba::TForm1 form1(zelba::OpenUserStore);
    form1.show();
    return QApplication::exec();
}
