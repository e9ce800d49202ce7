#pragma once

#include "picture/picture.h"
#include "picture/publication_layout.h"

namespace zelba {

// Lays a picture of several symbols out at 100 % into a base picture of
// PublicationWidth × PublicationHeight units and sizes the output picture by the
// options' CopyRate, as MakeSymbolPicture does for one symbol.
SymbolPicture MakePublicationPicture(const PublicationPicture& publication,
                                     const SymbolOptions& options, Colour textColour = kBlack);

}  // namespace zelba
