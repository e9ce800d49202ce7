#include "cli/cli_commands.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "base/platform_error.h"
#include "cli/batch_run.h"
#include "cli/cli_language.h"
#include "cli/draw_command.h"
#include "cli/grade_command.h"
#include "cli/publication_arguments.h"
#include "cli/publication_draw.h"
#include "cli/sheet_entry.h"
#include "cli/usage_texts.h"
#include "encoding/code_digits.h"
#include "encoding/encoders.h"
#include "encoding/whole_code.h"

namespace zelba::cli {

namespace {

// check KIND DIGITS [--addon DIGITS] (jan13), or check magazine|book with the code's
// values: one line per symbol, its add-on after a space.
int Check(std::span<const std::string_view> args, std::string& out) {
    if (!args.empty()) {
        if (const auto publication = PublicationPageFromName(args[0])) {
            const PublicationWords words = SplitPublicationWords(*publication, args.subspan(1));
            if (!words.rest.empty()) {
                throw UnexpectedWord(words.rest[0]);
            }
            out += SymbolLinesText(ReadPublicationCode(words).symbols());
            return kExitOk;
        }
    }
    std::vector<std::string_view> positional;
    std::string addOn;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--addon") {
            if (i + 1 >= args.size()) {
                throw NeedsValue("--addon");
            }
            addOn = ParseAddOn(args[++i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        throw TakesKindAndDigits("check");
    }
    const SymbolKind kind = ParseKind(positional[0]);
    const std::string codeDigits = ParseCode(kind, positional[1]);
    if (!addOn.empty() && kind != SymbolKind::J) {
        throw OnlyJan13TakesAddOn();
    }
    out += SymbolLinesText({{SymbolDigits(kind, codeDigits), addOn}});
    return kExitOk;
}

// A word that names a page rather than a command: the draw command for that page, as a
// user would write it ("draw magazine"); nothing for any other word.
std::optional<std::string> DrawCommandFor(std::string_view word) {
    if (const auto kind = KindFromName(word))
        return "draw " + std::string(Kind(*kind).commandName);
    if (const auto publication = PublicationPageFromName(word))
        return *publication == PublicationPage::Magazine ? "draw magazine" : "draw book";
    return std::nullopt;
}

UsageError UnknownCommand(std::string_view command) {
    const std::string word(command);
    if (const auto meant = DrawCommandFor(command)) {
        return UsageError(
            Say("unknown command '" + word + "' (did you mean '" + *meant + "'? try --help)",
                "コマンド '" + word + "' はありません（'" + *meant +
                    "' のことですか？ --help で使い方を表示します）"));
    }
    return UsageError(Say("unknown command '" + word + "' (try --help)",
                          "コマンド '" + word + "' はありません（--help で使い方を表示します）"));
}

std::string PatternCommand(SymbolKind kind, const std::string& codeDigits) {
    return EncodeSymbol(kind, codeDigits);
}

}  // namespace

int Run(std::span<const std::string_view> args, std::string& out) {
    if (args.empty()) {
        throw UsageError(Say("no command given (try --help)",
                             "コマンドがありません（--help で使い方を表示します）"));
    }
    const std::string_view command = args[0];
    const auto asksForHelp = [](std::string_view word) { return word == "--help" || word == "-h"; };
    if (asksForHelp(command) || (command == "help" && args.size() == 1)) {
        out += WholeUsage(RunLanguage());
        return kExitOk;
    }
    if (command == "help") {
        out += CommandUsageText(args[1], RunLanguage());
        return kExitOk;
    }
    // Every command answers --help with its own page, wherever it stands among its words.
    if (IsCommand(command) && std::any_of(args.begin() + 1, args.end(), asksForHelp)) {
        out += CommandUsageText(command, RunLanguage());
        return kExitOk;
    }
    if (command == "draw") {
        if (IsPublicationDraw(args.subspan(1))) {
            DrawPublicationPicture(ParsePublicationDrawArguments(args.subspan(1)));
            return kExitOk;
        }
        Draw(ParseDrawArguments(args.subspan(1)));
        return kExitOk;
    }
    if (command == "batch") {
        return RunBatch(ParseBatchArguments(args.subspan(1)));
    }
    if (command == "sheet") {
        return RunSheetWords(args.subspan(1), out);
    }
    if (command == "check") {
        return Check(args.subspan(1), out);
    }
    if (command == "grade") {
        return RunGrade(ParseGradeArguments(args.subspan(1)), out);
    }
    using Handler = std::string (*)(SymbolKind, const std::string&);
    Handler handler = nullptr;
    if (command == "pattern") {
        handler = PatternCommand;
    } else {
        throw UnknownCommand(command);
    }
    if (args.size() != 3) {
        throw TakesKindAndDigits(command);
    }
    const SymbolKind kind = ParseKind(args[1]);
    const std::string codeDigits = ParseCode(kind, args[2]);
    out += handler(kind, codeDigits) + '\n';
    return kExitOk;
}

bool RunsOnOneThread(std::span<const std::string_view> args) {
    if (args.empty())
        return true;
    const std::string_view command = args[0];
    return command == "check" || command == "pattern" || command == "draw" || command == "help" ||
           command == "--help" || command == "-h";
}

}  // namespace zelba::cli
