#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QGuiApplication>

#include "encoding/symbol_kind.h"
#include "options/symbol_options.h"
#include "render/emf_writer.h"
#include "render/picture.h"

namespace zelba::cli {

enum class PictureFormat { Emf, Svg, Png, Pdf };
inline constexpr PictureFormat kPictureFormats[] = {PictureFormat::Emf, PictureFormat::Svg,
                                                    PictureFormat::Png, PictureFormat::Pdf};

// The format named by a file extension without its dot, in any case ("svg", "PNG").
std::optional<PictureFormat> FormatOfExtension(std::string_view extension);
// The format's file extension without its dot, lower case.
std::string_view ExtensionOf(PictureFormat format);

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

// Sets one option by its field name from a whole number in text, as --set does; a name
// the kind lacks or a value that does not fit raises a UsageError.
void ApplyOptionSetting(SymbolKind kind, SymbolOptions& options, std::string_view name,
                        std::string_view valueText);

// What every picture of a run shares, read once on the application's thread: the text
// colour and the reference device. With them, pictures are made on any thread.
struct PictureSetting {
    Colour textColour;
    ReferenceDevice device;
};

// Readies fonts and the shared text metrics for picture making. The application it may
// create lives as long as the returned object.
struct PictureMaking {
    std::unique_ptr<QGuiApplication> application;
    PictureSetting setting;
};
PictureMaking PreparePictureMaking();

// The picture format a file name asks for by its extension (.emf, .svg, .png or .pdf, in
// any case); anything else raises a UsageError.
PictureFormat FormatOfPath(std::string_view path);

// One symbol's picture file in a format and, when asked for, the scan warning of its
// raster ("" when the raster reads back as the symbol) and the rules of its use that it
// breaks ("" when none).
struct PictureFile {
    QByteArray bytes;
    std::string scanWarning;
    std::string ruleWarning;
    // For batch's report: whether the raster reads back as the symbol and its ISO/IEC
    // 15416 grade ("" and 'F' when no bars were found), made only when asked for.
    struct Quality {
        bool readsBack = false;
        bool graded = false;
        double grade = 0;
        char letter = 'F';
    };
    std::optional<Quality> quality;
};

// Makes one symbol's picture file. Safe to call from several threads. A picture that
// would be empty raises a UsageError, one too large a PlatformError.
// With measureQuality, every picture's raster is read back and graded and its rules
// checked, whatever checkScan says.
PictureFile MakePictureFile(const PictureSetting& setting, SymbolKind kind,
                            const SymbolOptions& options, std::string_view codeDigits,
                            PictureFormat format, bool checkScan, bool measureQuality = false);

// The rules of the kind's use that the picture breaks, as one line in the run's language
// ("use rules: …"), or "" when it keeps them all.
std::string UseRuleWarning(SymbolKind kind, const SymbolOptions& options,
                           const SymbolPicture& picture, const ReferenceDevice& device);

// Draws the picture and writes it whole, or raises an error (FileWriteError when the
// file cannot be written) and leaves any old file as it was. When the picture's raster
// does not read back as the symbol, or when it breaks a rule of its use, one warning line
// each goes to stderr; the file is written all the same.
void Draw(const DrawRequest& request);

}  // namespace zelba::cli
