#pragma once

#include <QSize>

namespace zelba {

class TForm1;

// The main window's controls, built from the pages' descriptions: the page control with
// the four kinds' pages and then the magazine's and book's, the preview that takes what
// the window grows by, the status line below it, and the menus. Every control and command
// runs the window's handler of its name inside the error guard.
void BuildMainWindow(TForm1& form);

// The size the built window opens at when no size is stored: its least size (the pages,
// the preview and the status line at their places) with a preview tall enough to show
// every page's picture at its factory options whole.
QSize FirstWindowSize(const TForm1& form);

}  // namespace zelba
