#pragma once

#include <QWidget>

class QTextBrowser;

namespace zelba {

// The help file to open, given the one named after the program file beside it. An installed
// program lies in <prefix>/bin while its help lies in <prefix>/share/zelba, so when nothing
// lies beside the program the share folder next to its own folder is tried, then "zelba" in
// the user's and the system's data folders. When none of them holds the file, the one beside
// the program is given back, so that a report names the place the help belongs first.
QString FindHelpFile(const QString& besideProgram);

// The program's help: a window that shows the help file, an HTML document, opened at its
// table of contents.
class HelpWindow : public QWidget {
    Q_OBJECT

  public:
    explicit HelpWindow(QWidget* owner);

    // Shows the file at its table of contents (the anchor "contents").
    void openContents(const QString& helpFile);

    QTextBrowser* browser() const { return browser_; }

  private:
    QTextBrowser* browser_;
};

}  // namespace zelba
