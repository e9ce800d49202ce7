#pragma once

#include <optional>
#include <string>

#include "options/publication_description.h"
#include "options/symbol_options.h"
#include "picture/layout.h"

namespace zelba {

// A picture of more than one symbol, drawn with the JAN-13's options: a JAN-13 with an
// add-on, a magazine's periodical code (JAN-13, EAN-5 and the code text above) or a
// book's two-tier code (two JAN-13 stacked, a text line over each).
enum class PublicationForm { Jan13AddOn, Magazine, Book };

struct PublicationPicture {
    PublicationForm form = PublicationForm::Jan13AddOn;
    std::string codeDigits;           // CodeDigits (15) of the JAN-13, the upper one for a book
    std::string addOn;                // 2 or 5 digits (Jan13AddOn, Magazine)
    std::string lowerCodeDigits;      // CodeDigits of a book's lower JAN-13
    std::string upperText;            // the magazine's code text; the book's ISBN line
    std::string lowerText;            // the book's C code and price line
    int addOnGap = kDefaultAddOnGap;  // modules between the JAN-13 and its add-on
    int tierGap = kDefaultTierGap;
};

// The page that draws a picture of that form, whose option ranges it takes; none for a
// JAN-13 with its add-on, which the JAN-13 page draws.
std::optional<PublicationPage> PageOf(PublicationForm form);

// The symbols of the page the picture is drawn for: the JAN-13 page's for a JAN-13 with
// its add-on.
PageSymbols SymbolsOf(PublicationForm form);

// Size of the picture at 100 %, in drawing units.
int PublicationWidth(const PublicationPicture& picture, const SymbolOptions& options);
int PublicationHeight(const PublicationPicture& picture, const SymbolOptions& options);

// Draws the picture on a surface of PublicationWidth × PublicationHeight units. The
// JAN-13 keeps its layout from the options (bar height, margins, text, the standard or
// aligned layout); an add-on follows its right guard after addOnGap modules, its digits
// above it, its bars from below them down to the JAN-13's guard bars' bottom, and at
// least 5 modules of quiet zone after it (the right margin when it is wider). Bad digits
// raise a PlatformError before anything is drawn.
void DrawPublication(Surface& surface, const PublicationPicture& picture,
                     const SymbolOptions& options);

}  // namespace zelba
