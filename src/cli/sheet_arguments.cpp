// sheet's arguments: the template, the list, the label's design and the plan of the run,
// checked before anything is read or written.
#include "cli/sheet_arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>
#include <vector>

#include "cli/cli_language.h"
#include "cli/cli_words.h"
#include "cli/draw_command.h"
#include "cli/size_settings.h"

namespace zelba::cli {

namespace {

// The largest printer offset taken, in millimetres: more is no feed error but a wrong sheet.
constexpr double kLargestOffset = 20;
// Text sizes from 2 to 72 points.
constexpr double kSmallestPoints = 2, kLargestPoints = 72;
// The upper bound of --copies, included: 1000 is taken, 1001 refused.
constexpr int kMostCopies = 1000;

// Returns the error instead of throwing it, so that callers write "throw BadValue(...)" and the
// end of the path is visible there. The Japanese phrase is joined directly after は, which is why
// callers start theirs with a space.
UsageError BadValue(std::string_view option, std::string_view value, std::string_view english,
                    std::string_view japanese) {
    return UsageError(Say(std::string(option) + " takes " + std::string(english) + ", got '" +
                              std::string(value) + "'",
                          std::string(option) + " は" + std::string(japanese) + "です: '" +
                              std::string(value) + "'"));
}

// The whole text must be the number: "7.5" gives 7.5, while "", "+7" and "7.5pt" give nothing.
// std::from_chars also accepts "inf" and "nan", so isfinite turns those away; a NaN would
// otherwise pass ParseOffset's limit, since comparing it with > is false.
std::optional<double> Decimal(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Both ends of the range are allowed. A number too big for int comes back as an error from
// std::from_chars, so it gets the same message as one that is merely out of range.
int WholeIn(std::string_view option, std::string_view value, int lowest, int highest) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < lowest ||
        number > highest) {
        const std::string range = std::to_string(lowest) + "-" + std::to_string(highest);
        throw BadValue(option, value, "a whole number " + range, " " + range + " の整数");
    }
    return number;
}

std::pair<double, double> ParseOffset(std::string_view value) {
    // Only the first comma splits. "1.5,-2" gives 1.5 and -2; "1,2,3" leaves "2,3" for y, which
    // Decimal refuses; "3" has no comma, so y is nothing and the value is refused.
    const auto comma = value.find(',');
    const auto x = Decimal(value.substr(0, comma));
    const auto y =
        comma == std::string_view::npos ? std::nullopt : Decimal(value.substr(comma + 1));
    if (!x || !y || std::fabs(*x) > kLargestOffset || std::fabs(*y) > kLargestOffset)
        throw BadValue("--offset", value, "X,Y in millimetres, each within ±20",
                       " X,Y（ミリメートル、それぞれ ±20 以内）");
    return {*x, *y};
}

LabelTextLine ParseLine(std::string_view value) {
    LabelTextLine line;
    std::vector<std::string_view> parts;
    // Splits at each comma and keeps empty parts, so parts[0] exists even for an empty value. In
    // the last round comma is npos, and the length npos - from covers all that is left.
    for (std::size_t from = 0;;) {
        const auto comma = value.find(',', from);
        parts.push_back(value.substr(from, comma - from));
        if (comma == std::string_view::npos)
            break;
        from = comma + 1;
    }
    const auto points = Decimal(parts[0]);
    bool good =
        points && *points >= kSmallestPoints && *points <= kLargestPoints && parts.size() <= 3;
    if (good)
        line.points = *points;
    // The words after the size come in either order, and a later word replaces an earlier one of
    // the same sort: "9,above,left" is 9 pt, left and above, while "9,left,right" ends up right.
    // An empty part, as in "9,", matches no word and makes the value bad.
    for (std::size_t i = 1; good && i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        if (part == "left")
            line.alignment = TextAlignment::Left;
        else if (part == "centre" || part == "center")
            line.alignment = TextAlignment::Centre;
        else if (part == "right")
            line.alignment = TextAlignment::Right;
        else if (part == "above")
            line.place = TextPlace::Above;
        else if (part == "below")
            line.place = TextPlace::Below;
        else
            good = false;
    }
    if (!good)
        throw BadValue("--line", value, "PT[,left|centre|right][,above|below] with PT 2-72",
                       " PT[,left|centre|right][,above|below]（PT は 2～72）");
    return line;
}

}  // namespace

// One pass over the words collects the values and checks each by itself; rules that involve
// several options wait until after the loop, so the options may come in any order.
SheetRequest ParseSheetArguments(std::span<const std::string_view> args) {
    SheetRequest request;
    OptionSettings settings;
    std::vector<std::string_view> positional;
    std::vector<std::string_view> given;
    std::optional<int> priceLine;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        // Reading goes on after the flag, so a filter may stand before or after it, and the other
        // options are still checked though the listing does not use them.
        if (word == "--templates") {
            request.listTemplates = true;
            continue;
        }
        if (ReadSharedFlag(word, settings))
            continue;
        // Each name here needs its own branch below; without one it would fall through to
        // ReadSharedOption as if it were a shared option.
        static constexpr std::string_view kValued[] = {
            "--template", "-i",       "-o",           "--start",   "--offset",
            "--order",    "--copies", "--encoding",   "--columns", "--report",
            "--kind",     "--line",   "--price-line", "--price"};
        const bool valued =
            TakesSharedValue(word) ||
            std::find(std::begin(kValued), std::end(kValued), word) != std::end(kValued);
        const std::optional<std::string_view> taken = TakeOptionValue(args, i, valued, positional);
        if (!taken)
            continue;
        const std::string_view value = *taken;
        // --line may repeat, each one adding a line to the label, and shared options are not
        // tracked here; every other valued option may be given once.
        if (word != "--line" && !TakesSharedValue(word)) {
            if (std::find(given.begin(), given.end(), word) != given.end())
                throw GivenTwice(word);
            given.push_back(word);
        }
        if (word == "--template") {
            request.templateId = std::string(value);
        } else if (word == "-i") {
            request.inputPath = std::string(value);
        } else if (word == "-o") {
            RefuseTemporaryFileName(value);
            request.outputPath = std::string(value);
        } else if (word == "--report") {
            RefuseTemporaryFileName(value);
            request.reportPath = std::string(value);
        } else if (word == "--start") {
            // 1000 is only a rough limit, as the template's label count is not known yet. --start
            // 50 passes here and is refused by CheckStart if the sheet has 24 labels.
            request.plan.start = WholeIn(word, value, 1, 1000);
        } else if (word == "--copies") {
            request.plan.copies = WholeIn(word, value, 1, kMostCopies);
        } else if (word == "--offset") {
            std::tie(request.plan.offsetX, request.plan.offsetY) = ParseOffset(value);
        } else if (word == "--order") {
            if (value != "across" && value != "down")
                throw BadValue(word, value, "across or down", " across か down");
            request.plan.order = value == "down" ? LabelOrder::Down : LabelOrder::Across;
        } else if (word == "--encoding") {
            if (value != "utf-8" && value != "cp932")
                throw BadValue(word, value, "utf-8 or cp932", " utf-8 か cp932");
            request.encoding = std::string(value);
        } else if (word == "--columns") {
            request.columns = std::string(value);
        } else if (word == "--kind") {
            request.design.kind = ParseKind(value);
        } else if (word == "--line") {
            // Tested before the line is added, so lines never grows beyond kMostTextLines. The 4
            // in both messages is written out and has to change with that constant.
            if (request.design.lines.size() == kMostTextLines)
                throw UsageError(
                    Say("a label takes at most 4 --line", "--line は 1 枚のラベルに 4 つまでです"));
            request.design.lines.push_back(ParseLine(value));
        } else if (word == "--price-line") {
            // Kept aside rather than applied, because the --line it counts may come later among
            // the words.
            priceLine = WholeIn(word, value, 1, int(kMostTextLines));
        } else if (word == "--price") {
            if (value != "yen" && value != "en")
                throw BadValue(word, value, "yen (¥1,280) or en (1,280円)",
                               " yen（¥1,280）か en（1,280円）");
            request.design.priceForm = value == "yen" ? PriceForm::YenSign : PriceForm::YenSuffix;
        } else {
            ReadSharedOption(word, value, settings);
        }
    }
    // A listing returns before the checks for a template, a list and an output file, none of which
    // it needs. It takes one filter word at most.
    if (request.listTemplates) {
        if (positional.size() > 1)
            throw UnexpectedWord(positional[1]);
        if (!positional.empty())
            request.filter = std::string(positional[0]);
        return request;
    }
    if (!positional.empty())
        throw UnexpectedWord(positional[0]);
    if (request.templateId.empty())
        throw UsageError(Say("sheet needs --template ID (sheet --templates lists them)",
                             "sheet には --template ID が要ります（sheet --templates で一覧）"));
    if (request.inputPath.empty())
        throw UsageError(Say("sheet needs -i LIST", "sheet には -i 一覧 が要ります"));
    if (request.outputPath.empty())
        throw UsageError(Say("sheet needs -o FILE.pdf", "sheet には -o ファイル.pdf が要ります"));
    if (FormatOfPath(request.outputPath) != PictureFormat::Pdf)
        throw UsageError(Say("sheet writes a PDF: -o takes a name ending in .pdf",
                             "sheet は PDF を書きます: -o には .pdf で終わる名前を指定します"));
    if (!request.reportPath.empty() && request.reportPath == request.outputPath)
        throw UsageError(Say("--report names the PDF itself", "--report が PDF と同じです"));
    // Without --line, every text column is a line of 7 pt, centred, below the symbol.
    if (request.design.lines.empty())
        request.design.lines.assign(kMostTextLines, LabelTextLine{});
    if (priceLine) {
        if (std::size_t(*priceLine) > request.design.lines.size())
            throw BadValue("--price-line", std::to_string(*priceLine), "the number of a --line",
                           " --line の番号");
        request.design.lines[std::size_t(*priceLine) - 1].price = true;
        // AsWritten here means that no --price was given, so the price line gets the yen sign; a
        // form chosen with --price stays.
        if (request.design.priceForm == PriceForm::AsWritten)
            request.design.priceForm = PriceForm::YenSign;
    }
    RefuseSizeConflicts(settings);
    BuildKindOptions(request.design.kind, settings, request.design.options);
    // Without --kind, the options of each kind in kAllKinds must pass; with it, only those of the
    // kind named. BuildKindOptions has to run first, as it fills the options tested here.
    for (const SymbolKind kind : kAllKinds) {
        if (!request.design.kind || *request.design.kind == kind)
            RefuseExcessReduction(kind, request.design.options[std::size_t(kind)]);
    }
    return request;
}

// A start equal to the count is the sheet's last label and is allowed. Zero and negative starts
// need no test, since WholeIn has already refused them.
void CheckStart(const SheetPlan& plan, int labelsOnSheet) {
    if (plan.start > labelsOnSheet)
        throw UsageError(Say("--start " + std::to_string(plan.start) + " is beyond the sheet's " +
                                 std::to_string(labelsOnSheet) + " labels",
                             "--start " + std::to_string(plan.start) + " はシートのラベル数 " +
                                 std::to_string(labelsOnSheet) + " を超えています"));
}

}  // namespace zelba::cli
