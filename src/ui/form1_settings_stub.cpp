// Stand-ins for the settings moments of the main window until the settings store lands.
#include <QGuiApplication>
#include <QScreen>

#include "ui/Zelba02U.h"

namespace zelba {

void TForm1::FormCreate() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TForm1::FormClose() {}

void TForm1::Erase1Click() {}

void TForm1::S1Click() {}

}  // namespace zelba
