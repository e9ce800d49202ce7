#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/scan_check.h"
#include "encoding/symbol_kind.h"
#include "files/atomic_file.h"
#include "options/publication_description.h"
#include "options/symbol_options.h"
#include "picture/picture.h"
#include "picture/reference_device.h"
#include "render/picture_output.h"
#include "render/raster.h"

namespace zelba::cli {

// The formats of the picture-output table (render/picture_output.h), in the order the
// command line names them.
using zelba::FormatOfExtension;
using zelba::PictureFormat;
inline constexpr PictureFormat kPictureFormats[] = {PictureFormat::Emf, PictureFormat::Svg,
                                                    PictureFormat::Png, PictureFormat::Pdf};

// The format's file extension without its dot, lower case.
inline std::string_view ExtensionOf(PictureFormat format) {
    return FactsOf(format).extension;
}

// Everything `draw` needs, checked: the code, the options and where the picture goes.
struct DrawRequest {
    SymbolKind kind = SymbolKind::J;
    std::string codeDigits;
    SymbolOptions options;
    std::string outputPath;
    PictureFormat format = PictureFormat::Png;
    TextForm textForm = TextForm::Font;
    FileSync sync = FileSync::None;  // as cp writes: whole after a crash, not forced to disk
};

// Reads the words after "draw": KIND DIGITS -o FILE [--rate PERCENT] [--set FIELD=VALUE]…
// Options start at the kind's factory values and apply in the order given. Anything
// wrong raises a UsageError.
DrawRequest ParseDrawArguments(std::span<const std::string_view> args);

// Option settings by field name and value text, in the order given.
using OptionSettings = std::vector<std::pair<std::string_view, std::string_view>>;

// Reads one of the picture options draw and batch share, word followed by value:
// --rate PERCENT, --bwr UM, --dpi N and --set FIELD=VALUE, added to settings in the order given.
// False when word is neither; a --set without '=' raises a UsageError.
bool ReadSharedOption(std::string_view word, std::string_view value, OptionSettings& settings);

// Whether word is a shared picture option that takes a value: --rate, --set, --bwr
// (Bwr, micrometres) or --dpi (Dpi).
bool TakesSharedValue(std::string_view word);

// The value of --text: "font" (the texts as characters, the default) or "outline" (as
// glyph outlines, TextForm::Outline); anything else raises a UsageError.
TextForm ParseTextForm(std::string_view value);

// Reads --marks, the JAN kinds' quiet-zone marks (Marks=1), into settings. False when word
// is not it.
bool ReadSharedFlag(std::string_view word, OptionSettings& settings);

// The words after "draw" sorted: -o FILE (once), --text font|outline (once), the picture
// options shared with batch into settings, each option named in ownOptions with its value
// into own, every other word not starting with '-' into positional. An unknown option, an
// option without its value, a second -o or --text, or a --text of another value raises a
// UsageError.
struct DrawWords {
    std::vector<std::string_view> positional;
    OptionSettings settings;
    std::vector<std::pair<std::string_view, std::string_view>> own;
    std::string outputPath;
    bool haveOutput = false;
    TextForm textForm = TextForm::Font;
    // --sync: the file and its folder forced to the disk before draw ends.
    FileSync sync = FileSync::None;
};
DrawWords ReadDrawWords(std::span<const std::string_view> words,
                        std::span<const std::string_view> ownOptions = {});

// Refuses with a UsageError a picture that the options' magnification leaves empty.
void RefuseEmptyPicture(const SymbolPicture& picture, std::int32_t copyRate);

// Refuses with a UsageError a bar width reduction that would leave the narrowest bar under
// half a module of the options' magnification and resolution.
void RefuseExcessReduction(SymbolKind kind, const SymbolOptions& options);

// Sets one option by its field name from a whole number in text, as --set does; a name
// the kind lacks or a value that does not fit raises a UsageError. A magazine or book
// page (page) draws with the JAN-13's options in the page's own ranges, as its window
// page gives them.
void ApplyOptionSetting(SymbolKind kind, SymbolOptions& options, std::string_view name,
                        std::string_view valueText,
                        std::optional<PublicationPage> page = std::nullopt);

// What every picture of a run shares: the text colour (black: a file has no theme), the
// reference device (the program's one, 96 dpi) and how an SVG writes its texts. With them,
// pictures are made on any thread.
struct PictureSetting {
    Colour textColour = kBlack;
    ReferenceDevice device;
    TextForm textForm = TextForm::Font;
};

// Readies the symbol font for picture making, so that no worker thread looks for it; at
// its end, the glyph rasters the command rendered are remembered for the next one.
struct PictureMaking {
    PictureMaking() = default;
    PictureMaking(const PictureMaking&) = delete;
    PictureMaking& operator=(const PictureMaking&) = delete;
    ~PictureMaking();
    PictureSetting setting;
};
PictureMaking PreparePictureMaking();

// The picture format a file name asks for by its extension (.emf, .svg, .png or .pdf, in
// any case); anything else raises a UsageError.
PictureFormat FormatOfPath(std::string_view path);

// Refuses a path whose file name begins as the writers' temporary names do
// (IsTemporaryFileName): such a file is theirs, and a later run could take it for a
// leftover. Raises a UsageError.
void RefuseTemporaryFileName(std::string_view path);

// One symbol's picture file in a format and, when asked for, the scan warning of its
// raster ("" when the raster reads back as the symbol) and the rules of its use that it
// breaks ("" when none).
struct PictureFile {
    std::string bytes;
    std::string scanWarning;
    std::string ruleWarning;
    // For batch's report: whether the raster reads back as the symbol (readChecked false
    // when the reader could not be loaded) and its ISO/IEC 15416 grade ("" and 'F' when
    // no bars were found), made only when asked for.
    struct Quality {
        bool readsBack = false;
        bool readChecked = true;
        bool graded = false;
        double grade = 0;
        char letter = 'F';
    };
    std::optional<Quality> quality;
};

// The quality batch's report gives of a picture: its raster, made on the picture's
// device, read back by readBack (ScanCheck of the raster) and graded. Nothing read or
// graded when the raster would be too large to make.
PictureFile::Quality MeasureQuality(const SymbolPicture& picture,
                                    const std::function<ScanCheck(const Raster&)>& readBack);

// Writes a picture's bytes to their file, raising what the write raises.
using WriteBytes = std::function<void(const std::string& bytes)>;

// Makes one symbol's picture file. Safe to call from several threads. A picture that
// would be empty raises a UsageError, one too large a PlatformError.
// With measureQuality, every picture's raster is read back and graded and its rules
// checked, whatever checkScan says. With write, the bytes are written by it before this
// returns, and what it raises is raised: before the raster is checked, or with
// writeAlongside (a write that waits for the disk) on a thread of its own meanwhile.
PictureFile MakePictureFile(const PictureSetting& setting, SymbolKind kind,
                            const SymbolOptions& options, std::string_view codeDigits,
                            PictureFormat format, bool checkScan, bool measureQuality = false,
                            const WriteBytes& write = {}, bool writeAlongside = false);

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
