#pragma once

#include <string>
#include <vector>

#include "picture/publication_layout.h"

namespace zelba {

// The texts a reader gives for a picture's symbols, top to bottom: each JAN-13's 13
// digits, an add-on after a space on its symbol's line.
std::vector<std::string> PublicationReads(const PublicationPicture& picture);

}  // namespace zelba
