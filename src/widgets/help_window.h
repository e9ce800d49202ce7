#pragma once

#include <QWidget>

class QTextBrowser;

namespace zelba {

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
