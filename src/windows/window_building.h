#pragma once

namespace zelba {

class TForm1;

// The main window's controls, built from the pages' descriptions: the page control with
// the four kinds' pages and then the magazine's and book's, the preview that takes what
// the window grows by, the status line below it, and the menus. Every control and command
// runs the window's handler of its name inside the error guard.
void BuildMainWindow(TForm1& form);

}  // namespace zelba
