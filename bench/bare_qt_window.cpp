// The yardstick for the window's start: a bare Qt program that shows an empty main window
// of the same size as ラミスタ's first one, and nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(446, 458);  // the size ラミスタ's window first opens at
    window.show();
    return QApplication::exec();
}
