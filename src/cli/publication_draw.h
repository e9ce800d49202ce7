#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/draw_command.h"
#include "cli/publication_arguments.h"
#include "picture/publication_layout.h"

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
    TextForm textForm = TextForm::Font;
    FileSync sync = FileSync::None;
};

// Reads the words after "draw": magazine|book with the code's values, or jan13 DIGITS
// --addon DIGITS; then -o FILE [--rate PERCENT] [--set FIELD=VALUE]… [--addon-gap
// MODULES] [--tier-gap MODULES]. Anything wrong raises a UsageError.
PublicationDrawRequest ParsePublicationDrawArguments(std::span<const std::string_view> args);

// One warning when the picture's raster does not read back as every symbol and add-on
// ("" when it does).
std::string PublicationScanWarning(const PublicationPicture& publication,
                                   const SymbolPicture& picture, std::int32_t copyRate);

// The picture's file in a format and, when asked for, its scan warning and (for batch's
// report) whether its raster reads back as every symbol and add-on, with its ISO/IEC
// 15416 grade. Safe on any thread; a picture that would be empty raises a UsageError,
// one too large a PlatformError.
PictureFile MakePublicationFile(const PictureSetting& setting, const PublicationPicture& picture,
                                const SymbolOptions& options, PictureFormat format, bool checkScan,
                                bool measureQuality = false);

// Draws the picture and writes it whole, or raises an error and leaves any old file; a
// picture that does not read back gets one warning line on stderr.
void DrawPublicationPicture(const PublicationDrawRequest& request);

}  // namespace zelba::cli
