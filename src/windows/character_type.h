#pragma once

namespace zelba {

// Where the user's locale cannot be applied (a name the C library has no locale for, or
// none at all), the C library stays in "C", whose characters are single bytes: Xlib then
// hands the window manager the UTF-8 window titles as Latin-1. Switches the character type
// alone to a UTF-8 one then, as Qt's own strings are, in this process only: the
// environment, which every program started from here inherits, and the other parts of
// the locale stay as the user set them. Call after the application object is made, which
// applies the user's locale.
void KeepCharacterTypeUtf8();

}  // namespace zelba
