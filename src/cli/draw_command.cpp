#include "cli/draw_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>


#include "base/whole_number.h"
#include "check/scan_check.h"
#include "cli/cli_commands.h"
#include "encoding/encoders.h"
#include "files/atomic_file.h"
#include "render/picture_making.h"
#include "render/picture_output.h"
#include "render/raster.h"
#include "render/symbol_font.h"

namespace zelba::cli {

namespace {

// A value of --set: an optional minus sign and 1 to 18 digits (so it fits 64 bits and
// each field's own range decides).
constexpr WholeNumberForm kSetValueForm{
    .maxDigits = 18, .minimum = -999'999'999'999'999'999, .maximum = 999'999'999'999'999'999};

}  // namespace

void ApplyOptionSetting(SymbolKind kind, SymbolOptions& options, std::string_view name,
                        std::string_view valueText) {
    const OptionField* field = FindOptionField(kind, name);
    if (field == nullptr) {
        std::string known;
        for (const auto& f : OptionFields()) {
            if (f.appliesTo(kind)) {
                known.append(known.empty() ? "" : ", ").append(f.name);
            }
        }
        throw UsageError(std::string(Kind(kind).commandName) + " has no option '" +
                         std::string(name) + "' (it has " + known + ")");
    }
    const std::optional<std::int64_t> parsed = ParseWholeNumber(valueText, kSetValueForm);
    if (!parsed) {
        throw UsageError("value of " + std::string(name) + " must be a whole number, got '" +
                         std::string(valueText) + "'");
    }
    const std::int64_t value = *parsed;
    if (!field->fits(value)) {
        const std::string range =
            field->type == OptionFieldType::Byte
                ? std::to_string(kByteMinimum) + " to " + std::to_string(kByteMaximum)
            : field->type == OptionFieldType::Bool ? "0 or 1"
                                                   : "a 32-bit integer";
        throw UsageError("value of " + std::string(name) + " must be " + range + ", got " +
                         std::string(valueText));
    }
    field->set(options, static_cast<std::int32_t>(value));
}

PictureFormat FormatOfPath(std::string_view path) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        if (const auto format = FormatOfExtension(path.substr(dot + 1)))
            return *format;
    }
    throw UsageError("cannot tell the picture format of '" + std::string(path) +
                     "' (use a file name ending in .emf, .svg, .png or .pdf)");
}

DrawRequest ParseDrawArguments(std::span<const std::string_view> args) {
    DrawRequest request;
    std::vector<std::string_view> positional;
    std::vector<std::pair<std::string_view, std::string_view>> settings;  // in order given
    bool haveOutput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        const bool takesValue = word == "-o" || word == "--rate" || word == "--set";
        if (!takesValue) {
            if (word.size() > 1 && word[0] == '-') {
                throw UsageError("unknown option '" + std::string(word) + "' (try --help)");
            }
            positional.push_back(word);
            continue;
        }
        if (i + 1 >= args.size()) {
            throw UsageError(std::string(word) + " needs a value");
        }
        const std::string_view value = args[++i];
        if (word == "-o") {
            if (haveOutput)
                throw UsageError("-o given more than once");
            request.outputPath = std::string(value);
            haveOutput = true;
        } else if (word == "--rate") {
            settings.emplace_back("CopyRate", value);
        } else {
            const auto equals = value.find('=');
            if (equals == std::string_view::npos) {
                throw UsageError("--set takes FIELD=VALUE, got '" + std::string(value) + "'");
            }
            settings.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        }
    }
    if (positional.size() != 2) {
        throw UsageError("draw takes KIND and DIGITS");
    }
    if (!haveOutput || request.outputPath.empty()) {
        throw UsageError("draw needs -o FILE");
    }
    request.kind = ParseKind(positional[0]);
    request.codeDigits = ParseTypedDigits(request.kind, positional[1]);
    request.format = FormatOfPath(request.outputPath);
    request.options = FactoryOptions(request.kind);
    for (const auto& [name, value] : settings) {
        ApplyOptionSetting(request.kind, request.options, name, value);
    }
    return request;
}

PictureMaking PreparePictureMaking() {
    // The font is found and read here, once, so that no worker thread looks for it.
    SymbolTextFont();
    return {};
}

PictureFile MakePictureFile(const PictureSetting& setting, SymbolKind kind,
                            const SymbolOptions& options, std::string_view codeDigits,
                            PictureFormat format, bool checkScan) {
    const std::string pattern = EncodeSymbol(kind, codeDigits);
    const SymbolPicture picture =
        MakeSymbolPicture(kind, options, pattern, codeDigits, setting.textColour);
    if (picture.outputWidth == 0 || picture.outputHeight == 0) {
        throw UsageError("a rate of " + std::to_string(options.CopyRate) +
                         " % leaves an empty picture (" + std::to_string(picture.outputWidth) +
                         " x " + std::to_string(picture.outputHeight) + ")");
    }
    PictureFile file;
    file.bytes = PictureBytes(picture, format, setting.device);
    if (checkScan) {
        // A raster too large to make is no reason to refuse a vector picture: the check,
        // which runs on one line of each kind in a batch, is only skipped, so that every
        // line of a kind meets the same fate.
        if (std::int64_t(picture.outputWidth) * picture.outputHeight > kLargestRasterPixels)
            file.scanWarning =
                "the scan check was skipped: its raster of " + std::to_string(picture.outputWidth) +
                " x " + std::to_string(picture.outputHeight) + " pixels would be too large to read";
        else
            file.scanWarning = ScanWarning(kind, codeDigits, picture, options.CopyRate);
    }
    return file;
}

std::string ScanWarning(SymbolKind kind, std::string_view codeDigits, const SymbolPicture& picture,
                        std::int32_t copyRate) {
    // The raster the window puts on the clipboard, read as a scanner would.
    thread_local Raster raster;
    PaintRaster(picture, ReferenceDevice{}, raster);
    const ScanCheck scan = CheckScan(raster, kind, codeDigits, picture.width, copyRate);
    return scan.readsBack ? std::string() : scan.message;
}

void Draw(const DrawRequest& request) {
    const PictureMaking making = PreparePictureMaking();
    const PictureFile file = MakePictureFile(making.setting, request.kind, request.options,
                                             request.codeDigits, request.format,
                                             /*checkScan=*/true);
    WriteFileAtomically(request.outputPath, file.bytes);
    if (!file.scanWarning.empty())
        WriteErrorLine("zelba-cli: " + file.scanWarning);
}

}  // namespace zelba::cli
