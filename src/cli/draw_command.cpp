#include "cli/draw_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <system_error>

#include "base/whole_number.h"
#include "check/scan_advice.h"
#include "check/scan_check.h"
#include "check/use_rules.h"
#include "cli/cli_language.h"
#include "cli/cli_words.h"
#include "cli/size_settings.h"
#include "encoding/encoders.h"
#include "files/atomic_file.h"
#include "files/termination_signals.h"
#include "font/symbol_font.h"
#include "options/option_description.h"
#include "picture/print_geometry.h"
#include "render/picture_making.h"
#include "render/picture_output.h"
#include "render/raster.h"

namespace zelba::cli {

namespace {

// A value of --set: an optional minus sign and 1 to 18 digits (so it fits 64 bits and
// each field's own range decides).
constexpr WholeNumberForm kSetValueForm{
    .maxDigits = 18, .minimum = -999'999'999'999'999'999, .maximum = 999'999'999'999'999'999};

}  // namespace

void ApplyOptionSetting(SymbolKind kind, SymbolOptions& options, std::string_view name,
                        std::string_view valueText, std::optional<PublicationPage> page) {
    if (IsSizeSetting(name)) {
        ApplySizeSetting(kind, options, name, valueText);
        return;
    }
    if (IsPresetSetting(name)) {
        return;  // taken by StartingOptions, before every other setting
    }
    const OptionDescription* option = FindOption(kind, name);
    if (option == nullptr) {
        std::string known;
        for (const auto& o : OptionsOf(kind)) {
            known.append(known.empty() ? "" : ", ").append(o.field.name);
        }
        const std::string kindName(Kind(kind).commandName);
        throw UsageError(Say(
            kindName + " has no option '" + std::string(name) + "' (it has " + known + ")",
            kindName + " にオプション '" + std::string(name) + "' はありません（" + known + "）"));
    }
    const std::optional<std::int64_t> parsed = ParseWholeNumber(valueText, kSetValueForm);
    if (!parsed) {
        throw UsageError(
            Say("value of " + std::string(name) + " must be a whole number, got '" +
                    std::string(valueText) + "'",
                std::string(name) + " の値は整数です: '" + std::string(valueText) + "'"));
    }
    // The range the window gives the option: its spinner's, or what its edit takes typed
    // (a gap's the byte's: the window takes 0-255 typed into the gap edits), a flag's 0 or 1.
    std::int64_t least = option->minimumOf(kind);
    std::int64_t most = option->maximum;
    if (option->control != OptionControl::Value) {
        least = 0;
        most = 1;
    } else if (option->typingAllowed) {
        least = option->typedMinimumOf(kind);
        most = option->typedMaximum();
    }
    if (const PublicationOptionField* own = page ? FindPublicationOption(*page, name) : nullptr) {
        least = own->minimum;
        most = own->maximum;
    }
    const std::int64_t value = *parsed;
    if (value < least || value > most) {
        const std::string range = std::to_string(least) + "-" + std::to_string(most);
        throw UsageError(
            Say("value of " + std::string(name) + " must be " + range + ", got " +
                    std::string(valueText),
                std::string(name) + " の値は " + range + " です: " + std::string(valueText)));
    }
    option->field.set(options, static_cast<std::int32_t>(value));
}

PictureFormat FormatOfPath(std::string_view path) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        if (const auto format = FormatOfExtension(path.substr(dot + 1)))
            return *format;
    }
    throw UsageError(Say("cannot tell the picture format of '" + std::string(path) +
                             "' (use a file name ending in .emf, .svg, .png or .pdf)",
                         "'" + std::string(path) +
                             "' の画像の形式がわかりません（.emf、.svg、.png、.pdf で終わる"
                             "ファイル名にします）"));
}

void RefuseTemporaryFileName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (!IsTemporaryFileName(path.substr(slash == std::string_view::npos ? 0 : slash + 1)))
        return;
    const std::string prefix = kTemporaryFilePrefix;
    throw UsageError(Say("cannot write '" + std::string(path) + "': names beginning with " +
                             prefix + " are kept for temporary files",
                         "'" + std::string(path) + "' は書けません: " + prefix +
                             " で始まる名前は一時ファイルのためのものです"));
}

bool TakesSharedValue(std::string_view word) {
    return word == "--rate" || word == "--set" || word == "--bwr" || word == "--dpi" ||
           IsSizeSetting(word) || IsPresetSetting(word);
}

TextForm ParseTextForm(std::string_view value) {
    if (value == "font")
        return TextForm::Font;
    if (value == "outline")
        return TextForm::Outline;
    throw UsageError(Say("--text takes font or outline, got '" + std::string(value) + "'",
                         "--text には font か outline を指定します: '" + std::string(value) + "'"));
}

bool ReadSharedFlag(std::string_view word, OptionSettings& settings) {
    if (word != "--marks") {
        return false;
    }
    settings.emplace_back("Marks", "1");
    return true;
}

void RefuseExcessReduction(SymbolKind kind, const SymbolOptions& options) {
    const auto excess = FindExcessReduction(kind, options);
    if (!excess) {
        return;
    }
    char module[32];
    std::snprintf(module, sizeof module, "%.3f", excess->moduleMillimetres);
    throw UsageError(Say("a bar width reduction of " + std::to_string(excess->micrometres) +
                             " um leaves the narrowest bar under half the module of " + module +
                             " mm",
                         ExcessReductionMessage(*excess)));
}

bool ReadSharedOption(std::string_view word, std::string_view value, OptionSettings& settings) {
    if (word == "--rate") {
        settings.emplace_back("CopyRate", value);
        return true;
    }
    if (word == "--bwr") {
        settings.emplace_back("Bwr", value);
        return true;
    }
    if (word == "--dpi") {
        settings.emplace_back("Dpi", value);
        return true;
    }
    if (IsSizeSetting(word) || IsPresetSetting(word)) {
        settings.emplace_back(word, value);
        return true;
    }
    if (word != "--set") {
        return false;
    }
    const auto equals = value.find('=');
    if (equals == std::string_view::npos) {
        throw UsageError(Say("--set takes FIELD=VALUE, got '" + std::string(value) + "'",
                             "--set には 項目=値 を指定します: '" + std::string(value) + "'"));
    }
    settings.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    return true;
}

DrawWords ReadDrawWords(std::span<const std::string_view> words,
                        std::span<const std::string_view> ownOptions) {
    DrawWords read;
    bool haveTextForm = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (ReadSharedFlag(word, read.settings)) {
            continue;
        }
        if (word == "--sync") {
            read.sync = FileSync::ToDisk;
            continue;
        }
        const bool own = std::find(ownOptions.begin(), ownOptions.end(), word) != ownOptions.end();
        const std::optional<std::string_view> taken = TakeOptionValue(
            words, i, word == "-o" || word == "--text" || own || TakesSharedValue(word),
            read.positional);
        if (!taken)
            continue;
        const std::string_view value = *taken;
        if (word == "-o") {
            if (read.haveOutput)
                throw GivenTwice("-o");
            read.outputPath = std::string(value);
            read.haveOutput = true;
        } else if (word == "--text") {
            if (haveTextForm)
                throw GivenTwice("--text");
            read.textForm = ParseTextForm(value);
            haveTextForm = true;
        } else if (own) {
            read.own.emplace_back(word, value);
        } else {
            ReadSharedOption(word, value, read.settings);
        }
    }
    return read;
}

void RefuseEmptyPicture(const SymbolPicture& picture, std::int32_t copyRate) {
    if (picture.outputWidth != 0 && picture.outputHeight != 0)
        return;
    const std::string size =
        std::to_string(picture.outputWidth) + " x " + std::to_string(picture.outputHeight);
    throw UsageError(
        Say("a rate of " + std::to_string(copyRate) + " % leaves an empty picture (" + size + ")",
            "倍率 " + std::to_string(copyRate) + " % では画像が空です（" + size + "）"));
}

DrawRequest ParseDrawArguments(std::span<const std::string_view> args) {
    const DrawWords read = ReadDrawWords(args);
    if (read.positional.size() != 2) {
        throw TakesKindAndDigits("draw");
    }
    if (!read.haveOutput || read.outputPath.empty()) {
        throw DrawNeedsOutput();
    }
    DrawRequest request;
    request.outputPath = read.outputPath;
    request.kind = ParseKind(read.positional[0]);
    request.codeDigits = ParseCode(request.kind, read.positional[1]);
    request.format = FormatOfPath(request.outputPath);
    request.textForm = read.textForm;
    request.sync = read.sync;
    RefuseTemporaryFileName(request.outputPath);
    RefuseSizeConflicts(read.settings);
    request.options = StartingOptions(request.kind, read.settings);
    for (const auto& [name, value] : read.settings) {
        ApplyOptionSetting(request.kind, request.options, name, value);
    }
    RefuseExcessReduction(request.kind, request.options);
    return request;
}

PictureMaking PreparePictureMaking() {
    // The font is found and read here, once, so that no worker thread looks for it.
    SymbolTextFont();
    return {};
}

PictureMaking::~PictureMaking() {
    RememberSymbolTextGlyphs();
}

PictureFile MakePictureFile(const PictureSetting& setting, SymbolKind kind,
                            const SymbolOptions& options, std::string_view codeDigits,
                            PictureFormat format, bool checkScan, bool measureQuality,
                            const WriteBytes& write, bool writeAlongside) {
    const std::string pattern = EncodeSymbol(kind, codeDigits);
    const SymbolPicture picture =
        MakeSymbolPicture(kind, options, pattern, codeDigits, setting.textColour);
    RefuseEmptyPicture(picture, options.CopyRate);
    PictureFile file;
    file.bytes = PictureBytes(picture, format, setting.textForm);
    // A write that waits for the disk's syncs goes on a thread of its own while the raster
    // is made and read, so that the two overlap; ended before the bytes go. One that only
    // hands the bytes to the kernel is done first, here: it takes less time than starting
    // and joining a thread.
    std::future<void> written;
    if (write && writeAlongside) {
        try {
            TakeTerminationSignalsBeforeAThread();
            written = std::async(std::launch::async, write, std::cref(file.bytes));
        } catch (const std::system_error&) {
            write(file.bytes);  // no thread to be had: written first, checked after
        }
    } else if (write) {
        write(file.bytes);
    }
    if (checkScan) {
        // A raster too large to make is no reason to refuse a vector picture: the check,
        // which runs on one line of each kind in a batch, is only skipped, so that every
        // line of a kind meets the same fate.
        if (std::int64_t(picture.outputWidth) * picture.outputHeight > kLargestRasterPixels)
            file.scanWarning =
                Say("the scan check was skipped: its raster of " +
                        std::to_string(picture.outputWidth) + " x " +
                        std::to_string(picture.outputHeight) + " pixels would be too large to read",
                    "読み取り確認を省きました: ラスタが " + std::to_string(picture.outputWidth) +
                        " x " + std::to_string(picture.outputHeight) +
                        " ピクセルと大きすぎて読み取れません");
        else
            file.scanWarning =
                ScanWarning(kind, options, codeDigits, picture, setting.textColour, RunLanguage());
        file.ruleWarning = UseRuleWarning(kind, options, picture, picture.device);
    }
    if (measureQuality) {
        file.quality = MeasureQuality(picture, [&](const Raster& raster) {
            return CheckScan(raster, kind, codeDigits, picture.DrawingWidth(), options.CopyRate);
        });
        if (!checkScan)
            file.ruleWarning = UseRuleWarning(kind, options, picture, picture.device);
    }
    if (written.valid())
        written.get();
    return file;
}

PictureFile::Quality MeasureQuality(const SymbolPicture& picture,
                                    const std::function<ScanCheck(const Raster&)>& readBack) {
    PictureFile::Quality quality;
    if (std::int64_t(picture.outputWidth) * picture.outputHeight > kLargestRasterPixels)
        return quality;
    const Raster raster = RenderRaster(picture, picture.device);
    const ScanCheck scan = readBack(raster);
    quality.readsBack = scan.readsBack;
    quality.readChecked = scan.checked;
    const PrintGrade grade = GradeRaster(raster);
    quality.graded = grade.found;
    quality.grade = grade.grade;
    quality.letter = grade.letter;
    return quality;
}

void Draw(const DrawRequest& request) {
    PictureMaking making = PreparePictureMaking();
    making.setting.textForm = request.textForm;
    const PictureFile file = MakePictureFile(
        making.setting, request.kind, request.options, request.codeDigits, request.format,
        /*checkScan=*/true, /*measureQuality=*/false,
        [&](const std::string& bytes) {
            WriteFileAtomically(request.outputPath, bytes, request.sync);
        },
        /*writeAlongside=*/request.sync == FileSync::ToDisk);
    if (!file.scanWarning.empty())
        WriteErrorLine("zelba-cli: " + file.scanWarning);
    if (!file.ruleWarning.empty())
        WriteErrorLine("zelba-cli: " + file.ruleWarning);
}

std::string UseRuleWarning(SymbolKind kind, const SymbolOptions& options,
                           const SymbolPicture& picture, const ReferenceDevice& device) {
    const auto warnings = CheckUseRules(kind, options, MeasureSymbol(options, picture, device));
    if (warnings.empty())
        return {};
    const bool japanese = RunLanguage() == Language::Japanese;
    return UseRulesHeading() + JoinWarnings(warnings, japanese);
}

}  // namespace zelba::cli
