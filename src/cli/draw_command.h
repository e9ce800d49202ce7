#pragma once

#include <span>
#include <string>
#include <string_view>

#include "encoding/symbol_kind.h"
#include "render/picture.h"
#include "render/symbol_options.h"

namespace zelba::cli {

enum class PictureFormat { Emf, Svg, Png, Pdf };

// Everything `draw` needs, checked: the code, the options and where the picture goes.
struct DrawRequest {
    SymbolKind kind = SymbolKind::J;
    std::string codeDigits;
    SymbolOptions options;
    std::string outputPath;
    PictureFormat format = PictureFormat::Png;
};

// Reads the words after "draw": KIND DIGITS -o FILE [--rate PERCENT] [--set FIELD=VALUE]…
// Options start at the kind's factory values and apply in the order given. Anything
// wrong raises a UsageError.
DrawRequest ParseDrawArguments(std::span<const std::string_view> args);

// The picture format a file name asks for by its extension (.emf, .svg, .png or .pdf, in
// any case); anything else raises a UsageError.
PictureFormat FormatOfPath(std::string_view path);

// Writes the picture in the format, whole, to the path; or raises an error and leaves an
// earlier file there as it was.
void WritePictureFile(const SymbolPicture& picture, PictureFormat format, const std::string& path);

// The one-line warning when the picture's raster (the clipboard's image) does not read
// back as the symbol of the code digits; "" when it does.
std::string ScanWarning(SymbolKind kind, std::string_view codeDigits, const SymbolPicture& picture,
                        std::int32_t copyRate);

// Draws the picture and writes it whole, or raises an error and leaves no file. When the
// picture's raster does not read back as the symbol, one warning line goes to stderr; the
// file is written all the same.
void Draw(const DrawRequest& request);

}  // namespace zelba::cli
