#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/draw_command.h"
#include "cli/publication_arguments.h"
#include "render/publication_layout.h"

namespace zelba::cli {

// Whether the words after "draw" ask for a picture of several symbols: a magazine, a book
// or a JAN-13 with --addon.
bool IsPublicationDraw(std::span<const std::string_view> args);

// Everything such a draw needs, checked.
struct PublicationDrawRequest {
    PublicationPicture picture;
    SymbolOptions options;  // the JAN-13's
    std::string outputPath;
    PictureFormat format = PictureFormat::Png;
};

// Reads the words after "draw": magazine|book with the code's values, or jan13 DIGITS
// --addon DIGITS; then -o FILE [--rate PERCENT] [--set FIELD=VALUE]… [--addon-gap
// MODULES] [--tier-gap MODULES]. Anything wrong raises a UsageError.
PublicationDrawRequest ParsePublicationDrawArguments(std::span<const std::string_view> args);

// The picture's file in a format. Safe on any thread; a picture that would be empty
// raises a UsageError, one too large a PlatformError.
std::string MakePublicationFile(const PictureSetting& setting, const PublicationPicture& picture,
                                const SymbolOptions& options, PictureFormat format);

// Draws the picture and writes it whole, or raises an error and leaves any old file.
void DrawPublicationPicture(const PublicationDrawRequest& request);

}  // namespace zelba::cli
