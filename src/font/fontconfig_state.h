#pragma once

#include <string>
#include <string_view>

#include "font/font_libraries.h"

namespace zelba {

// What fontconfig's answer depends on, short of asking it again (which costs a call a
// good part of its running time):
// - the environment it reads: where its configuration and the user's folders are, the
//   language and desktop it adds to every question;
// - the program's name, which a configuration may match on;
// - its configuration files, the folders they are in (a file added there may be
//   included), and the places of the user's own configuration (which it lists only once
//   they exist);
// - its font folders, each one's own files: a font added, removed or renamed changes the
//   folder's modification time, which is what fontconfig's own caches go by.
// Each file and folder with its stamp (device, inode, size and modification time, or its
// absence), as lines of text; "" when some name or value holds a newline.
std::string FontconfigStateOf(const FontconfigLibrary& fc, FcConfig* config);

// Whether the environment, the program's name and every file and folder are as the
// state says, and fontFile lies in one of the state's font folders. About fifty stats on
// Debian with a few font packages.
bool FontconfigStateHolds(std::string_view state, std::string_view fontFile);

}  // namespace zelba
