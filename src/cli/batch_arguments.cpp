// batch's arguments: the kind, the list, the folder, the format, the options for every
// kind, the threads and the report, checked before anything is read or written.
#include "cli/batch_arguments.h"

#include <vector>

#include "cli/cli_language.h"
#include "cli/cli_words.h"
#include "cli/report_path.h"
#include "cli/size_settings.h"

namespace zelba::cli {

namespace {

// Upper end of what --jobs accepts; ParseJobs also uses it to stop reading digits before the
// number can overflow.
constexpr unsigned kMostJobs = 256;

// Reads digits only, so a sign, a space or a suffix is refused, while leading zeros pass ("008"
// gives 8). Zero doubles as the failure mark: a bad character resets jobs to 0 and the range check
// after the loop raises the one error for every case.
unsigned ParseJobs(std::string_view text) {
    unsigned jobs = 0;
    for (char c : text) {
        // The size is tested before the next digit is added, so jobs never exceeds 256 * 10 + 9 =
        // 2569. "2570" stops at its last digit, with jobs at 257; "257" leaves the loop whole and
        // fails the check below.
        if (c < '0' || c > '9' || jobs > kMostJobs) {
            jobs = 0;
            break;
        }
        jobs = jobs * 10 + unsigned(c - '0');
    }
    // A typed 0 is refused here, which keeps 0 in BatchRequest::jobs free to mean that --jobs was
    // not given.
    if (text.empty() || jobs < 1 || jobs > kMostJobs) {
        const std::string most = std::to_string(kMostJobs);
        throw UsageError(
            Say("--jobs takes a number from 1 to " + most + ", got '" + std::string(text) + "'",
                "--jobs は 1 から " + most + " までの数です: '" + std::string(text) + "'"));
    }
    return jobs;
}

PictureFormat ParseFormat(std::string_view name) {
    if (const auto format = FormatOfExtension(name))
        return *format;
    std::string known;
    for (const PictureFormat format : kPictureFormats)
        known.append(known.empty() ? "" : ", ").append(ExtensionOf(format));
    throw UsageError(Say("unknown format '" + std::string(name) + "' (use " + known + ")",
                         "形式 '" + std::string(name) + "' はありません（" + known + "）"));
}

}  // namespace

// The loop only gathers the words and the settings; whatever depends on the kind waits until after
// it, because KIND may stand behind the options it governs.
BatchRequest ParseBatchArguments(std::span<const std::string_view> args) {
    BatchRequest request;
    std::vector<std::string_view> positional;
    OptionSettings settings;
    bool haveInput = false, haveOutput = false, haveFormat = false, haveReport = false,
         haveTextForm = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        // Each word with a branch of its own below has to be listed here too; a listed word
        // without a branch would end up in ReadSharedOption.
        const bool takesValue = word == "-i" || word == "-o" || word == "--format" ||
                                word == "--text" || TakesSharedValue(word) || word == "--jobs" ||
                                word == "--report";
        if (ReadSharedFlag(word, settings))
            continue;
        const std::optional<std::string_view> taken =
            TakeOptionValue(args, i, takesValue, positional);
        if (!taken)
            continue;
        const std::string_view value = *taken;
        // Refuses a repeat even when both values are the same. --jobs does not go through it, so
        // its last value counts.
        const auto once = [&](bool& given) {
            if (given)
                throw GivenTwice(word);
            given = true;
        };
        if (word == "-i") {
            once(haveInput);
            request.inputPath = std::string(value);
        } else if (word == "-o") {
            once(haveOutput);
            request.outputDirectory = std::string(value);
        } else if (word == "--format") {
            once(haveFormat);
            request.format = ParseFormat(value);
        } else if (word == "--text") {
            once(haveTextForm);
            request.textForm = ParseTextForm(value);
        } else if (word == "--jobs") {
            request.jobs = ParseJobs(value);
        } else if (word == "--report") {
            once(haveReport);
            // An empty path is how the request says that no report is wanted, so accepting one
            // would silently drop the report.
            if (value.empty())
                throw UsageError(
                    Say("--report needs a file name", "--report にはファイル名が要ります"));
            RefuseTemporaryFileName(value);
            request.reportPath = std::string(value);
        } else {
            ReadSharedOption(word, value, settings);
        }
    }
    if (positional.size() > 1)
        throw UsageError(
            Say("batch takes at most one KIND, got '" + std::string(positional[1]) + "'",
                "batch に指定できる種類は 1 つです: '" + std::string(positional[1]) + "'"));
    if (!haveOutput || request.outputDirectory.empty())
        throw UsageError(Say("batch needs -o DIR", "batch には -o フォルダ が要ります"));
    // The path starts as "-", so it can be empty here only when -i was given an empty value.
    if (request.inputPath.empty())
        throw UsageError(Say("-i needs a file name (or - for standard input)",
                             "-i にはファイル名（標準入力なら -）が要ります"));
    if (!positional.empty())
        request.kind = ParseKind(positional[0]);
    RefuseSizeConflicts(settings);
    BuildKindOptions(request.kind, settings, request.options, &request.pageOptions);
    // With a kind named, only its options are judged; without one, all four must pass, since a
    // line of the list may bring any kind.
    for (const SymbolKind kind : kAllKinds) {
        if (!request.kind || *request.kind == kind)
            RefuseExcessReduction(kind, request.options[std::size_t(kind)]);
    }
    return request;
}

}  // namespace zelba::cli
