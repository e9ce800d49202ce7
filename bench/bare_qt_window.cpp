// The yardstick for the window's start: a plain Qt program that shows a main window of the
// same size as ラミスタ's first one, with what any such window has and nothing of ours: a menu
// bar of three menus, a tab widget of six pages, on the first of them a label, a line edit
// and a button, and a line of text below, all in the faces ラミスタ's window shows (Debian's
// IPA fonts, asked for by their own names). Its texts load the font database and the faces
// as the real window's do; with --empty it shows an empty main window instead, the yardstick
// of the rounds before, which never loads a font.
//
//   zelba_bare_qt_window [--empty]
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include <cstring>

namespace {

QFont Face(const char* family, int pixels) {
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixels);
    return font;
}

void FillWindow(QMainWindow& window) {
    window.setFont(Face("IPAPGothic", 12));
    for (const char* caption : {"ファイル(&F)", "バーコード(&B)", "ヘルプ(&H)"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(caption));
        menu->addAction(QStringLiteral("項目"));
    }
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* pages = new QTabWidget(client);
    pages->setGeometry(2, 0, 439, 153);
    for (const char* caption :
         {"JAN(13桁)", "JAN(8桁)", "ITF(14桁)", "ITF(16桁)", "雑誌", "書籍"}) {
        auto* page = new QWidget;
        page->setFont(Face("IPAGothic", 12));
        pages->addTab(page, QString::fromUtf8(caption));
    }
    QWidget* first = pages->widget(0);
    auto* label = new QLabel(QString::fromUtf8("バー高さ"), first);
    label->move(8, 40);
    auto* edit = new QLineEdit(first);
    edit->setGeometry(8, 8, 120, 25);
    auto* button = new QPushButton(QString::fromUtf8("標準"), first);
    button->setGeometry(140, 8, 60, 25);
    auto* status = new QLabel(QString::fromUtf8("コードを入力してください"), client);
    status->setGeometry(2, 350, 439, 17);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    if (argc < 2 || std::strcmp(argv[1], "--empty") != 0) {
        FillWindow(window);
    }
    window.resize(446, 698);  // the size ラミスタ's window first opens at
    window.show();
    return QApplication::exec();
}
