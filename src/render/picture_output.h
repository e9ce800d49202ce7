#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "picture/picture.h"
#include "picture/reference_device.h"
#include "render/text_form.h"

namespace zelba {

// The formats a picture is handed on in: saved from the window, put on the clipboard,
// written by zelba-cli's draw and batch.
enum class PictureFormat { Svg, Emf, Png, Pdf };

// The MIME types the clipboard offers the vector formats under: the EMF under the name
// LibreOffice matches for a vector paste on Linux and the one Inkscape takes; the SVG
// under its own type and the name Windows programs look for.
inline constexpr char kEmfOfficeMime[] =
    "application/x-openoffice-emf;windows_formatname=\"Image EMF\"";
inline constexpr char kEmfMime[] = "image/x-emf";
inline constexpr char kSvgMime[] = "image/svg+xml";
inline constexpr char kSvgWindowsMime[] = "image/svg+xml;windows_formatname=\"image/svg+xml\"";
inline constexpr char kPngMime[] = "image/png";

// One row of the format table.
struct PictureFormatFacts {
    PictureFormat format;
    const char* extension;  // the file extension without its dot, lower case: "svg"
    const char* fileType;   // the save dialog's line: "SVG 画像 (*.svg)"
    // The MIME types the clipboard offers the bytes under (none for PDF; the PNG is made
    // from the raster the clipboard's image is, under image/png).
    std::span<const char* const> clipboardMimeTypes;
    // The picture's bytes in the format, its physical size from the reference device.
    std::string (*write)(const SymbolPicture& picture, const ReferenceDevice& device);
};

// Every format, in the order the save dialog offers them.
std::span<const PictureFormatFacts> PictureFormats();
const PictureFormatFacts& FactsOf(PictureFormat format);

// The format a file extension names (without its dot, in any case: "svg", "PNG").
std::optional<PictureFormat> FormatOfExtension(std::string_view extension);

// The output picture's bytes in a format on a reference device (by default the one the
// picture is made for: the program's, 96 dpi, or a printer's at the target resolution).
// Rasters larger than kLargestRasterPixels raise a PlatformError; a picture of zero width
// or height gives no PNG bytes. The text form is the SVG's (TextForm): the PDF's texts are
// always outlines, the EMF's characters, the PNG's pixels.
std::string PictureBytes(const SymbolPicture& picture, PictureFormat format,
                         const ReferenceDevice& device, TextForm textForm = TextForm::Font);
std::string PictureBytes(const SymbolPicture& picture, PictureFormat format,
                         TextForm textForm = TextForm::Font);

}  // namespace zelba
