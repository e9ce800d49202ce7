#include "cli/publication_draw.h"

#include <algorithm>

#include "check/publication_reads.h"
#include "check/scan_advice.h"
#include "check/scan_check.h"
#include "cli/cli_language.h"
#include "cli/cli_words.h"
#include "cli/size_settings.h"
#include "encoding/addon.h"
#include "encoding/code_digits.h"
#include "files/atomic_file.h"
#include "picture/reference_device.h"
#include "render/picture_output.h"
#include "render/publication_picture.h"
#include "render/raster.h"

namespace zelba::cli {

namespace {

// A distance in modules within its range, or a UsageError.
int ParseModules(std::string_view option, std::string_view text, int least, int most) {
    const bool digits =
        !text.empty() && text.size() <= 3 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int value = digits ? std::stoi(std::string(text)) : -1;
    if (value < least || value > most) {
        const std::string range = std::to_string(least) + "-" + std::to_string(most);
        throw UsageError(Say(
            std::string(option) + " must be " + range + " modules, got '" + std::string(text) + "'",
            std::string(option) + " の値は " + range + " モジュールです: '" + std::string(text) +
                "'"));
    }
    return value;
}

}  // namespace

bool IsPublicationDraw(std::span<const std::string_view> args) {
    return (!args.empty() && PublicationPageFromName(args[0])) ||
           std::find(args.begin(), args.end(), "--addon") != args.end();
}

PublicationDrawRequest ParsePublicationDrawArguments(std::span<const std::string_view> args) {
    PublicationDrawRequest request;
    std::vector<std::string_view> words;
    std::optional<PublicationWords> publication;
    if (const auto kind = PublicationPageFromName(args[0])) {
        publication = SplitPublicationWords(*kind, args.subspan(1));
        words = publication->rest;
    } else {
        words.assign(args.begin(), args.end());
    }
    static constexpr std::string_view kOwnOptions[] = {"--addon", "--addon-gap", "--tier-gap"};
    const DrawWords read = ReadDrawWords(words, kOwnOptions);
    const auto& positional = read.positional;
    request.outputPath = read.outputPath;
    request.sync = read.sync;
    std::string addOn;
    std::optional<std::string_view> addOnGap, tierGap;
    for (const auto& [option, value] : read.own) {
        if (option == "--addon") {
            addOn = ParseAddOn(value);
        } else if (option == "--addon-gap") {
            addOnGap = value;
        } else {
            tierGap = value;
        }
    }
    if (publication) {
        if (!positional.empty()) {
            throw UnexpectedWord(positional[0]);
        }
        if (!addOn.empty()) {
            throw OnlyJan13TakesAddOn();
        }
    } else if (positional.size() != 2) {
        throw TakesKindAndDigits("draw");
    }
    if (!read.haveOutput || request.outputPath.empty()) {
        throw DrawNeedsOutput();
    }
    if (publication) {
        request.picture = PictureOf(ReadPublicationCode(*publication));
    } else {
        const SymbolKind kind = ParseKind(positional[0]);
        request.picture.codeDigits = ParseCode(kind, positional[1]);
        if (!SymbolsOf(kind).takesAddOn()) {
            throw OnlyJan13TakesAddOn();
        }
        request.picture.addOn = addOn;
    }
    if (addOnGap) {
        request.picture.addOnGap =
            ParseModules("--addon-gap", *addOnGap, kMinAddOnGap, kMaxAddOnGap);
    }
    const PageSymbols symbols = SymbolsOf(request.picture.form);
    if (addOnGap && !symbols.takesAddOn()) {
        throw UsageError(
            Say("a book has no add-on (--addon-gap)", "書籍にアドオンはありません（--addon-gap）"));
    }
    if (tierGap && !symbols.stacked()) {
        throw UsageError(
            Say("only book takes --tier-gap", "--tier-gap は book だけに指定できます"));
    }
    if (tierGap) {
        request.picture.tierGap = ParseModules("--tier-gap", *tierGap, kMinTierGap, kMaxTierGap);
    }
    request.format = FormatOfPath(request.outputPath);
    request.textForm = read.textForm;
    RefuseTemporaryFileName(request.outputPath);
    const std::optional<PublicationPage> page = PageOf(request.picture.form);
    RefuseSizeConflicts(read.settings);
    request.options = StartingOptions(SymbolKind::J, read.settings, page);
    for (const auto& [name, value] : read.settings) {
        ApplyOptionSetting(SymbolKind::J, request.options, name, value, page);
    }
    RefuseExcessReduction(SymbolKind::J, request.options);
    return request;
}

std::string PublicationScanWarning(const PublicationPicture& publication,
                                   const SymbolPicture& picture, std::int32_t copyRate) {
    if (std::int64_t(picture.outputWidth) * picture.outputHeight > kLargestRasterPixels) {
        return Say("the scan check was skipped: the raster would be too large to read",
                   "読み取り確認を省きました: ラスタが大きすぎて読み取れません");
    }
    thread_local Raster raster;
    PaintRaster(picture, picture.device, raster);
    const std::vector<std::string> expected = PublicationReads(publication);
    const ScanCheck scan = CheckScanOfAll(raster, expected, picture.DrawingWidth(), copyRate);
    if (scan.readsBack) {
        return {};
    }
    if (!scan.checked) {
        return NotCheckedWarning(scan, RunLanguage());
    }
    std::string all;
    for (const std::string& text : expected) {
        all.append(all.empty() ? "" : ", ").append(text);
    }
    return Say("the picture's raster does not read back as " + all +
                   " (read: " + (scan.decoded.empty() ? std::string("nothing") : scan.decoded) +
                   "); try another magnification",
               scan.message);
}

PictureFile MakePublicationFile(const PictureSetting& setting, const PublicationPicture& picture,
                                const SymbolOptions& options, PictureFormat format, bool checkScan,
                                bool measureQuality) {
    const SymbolPicture made = MakePublicationPicture(picture, options, setting.textColour);
    RefuseEmptyPicture(made, options.CopyRate);
    PictureFile file;
    file.bytes = PictureBytes(made, format, setting.textForm);
    if (checkScan) {
        file.scanWarning = PublicationScanWarning(picture, made, options.CopyRate);
    }
    if (measureQuality) {
        file.quality = MeasureQuality(made, [&](const Raster& raster) {
            return CheckScanOfAll(raster, PublicationReads(picture), made.DrawingWidth(),
                                  options.CopyRate);
        });
    }
    return file;
}

void DrawPublicationPicture(const PublicationDrawRequest& request) {
    PictureMaking making = PreparePictureMaking();
    making.setting.textForm = request.textForm;
    const PictureFile file = MakePublicationFile(making.setting, request.picture, request.options,
                                                 request.format, /*checkScan=*/true);
    WriteFileAtomically(request.outputPath, file.bytes, request.sync);
    if (!file.scanWarning.empty()) {
        WriteErrorLine("zelba-cli: " + file.scanWarning);
    }
}

}  // namespace zelba::cli
