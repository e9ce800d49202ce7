#include "cli/cli_words.h"

#include <cstdio>

#include "base/platform_error.h"
#include "cli/cli_language.h"
#include "encoding/whole_code.h"

namespace zelba::cli {

UsageError::UsageError(std::string_view message)
    : std::runtime_error(EscapeControlCharacters(message)) {}

bool WriteErrorLine(std::string_view text) {
    const std::string line = EscapeControlCharacters(text) + '\n';
    const bool written = std::fwrite(line.data(), 1, line.size(), stderr) == line.size();
    return std::fflush(stderr) == 0 && written;
}

SymbolKind ParseKind(std::string_view word) {
    if (const auto kind = KindFromName(word)) {
        return *kind;
    }
    throw UsageError(Say(
        "unknown kind '" + std::string(word) + "' (use jan13, jan8, itf14 or itf16)",
        "種類 '" + std::string(word) + "' はありません（jan13、jan8、itf14、itf16 のどれかです）"));
}

std::string ParseCode(SymbolKind kind, std::string_view text) {
    const WholeCode code = ReadWholeCode(kind, text);
    if (!code) {
        throw UsageError(WholeCodeMessage(kind, text, code, RunLanguage()));
    }
    return code.codeDigits;
}

UsageError UnknownOption(std::string_view word) {
    return UsageError(
        Say("unknown option '" + std::string(word) + "' (try --help)",
            "オプション '" + std::string(word) + "' はありません（--help で使い方を表示します）"));
}

UsageError UnexpectedWord(std::string_view word) {
    return UsageError(Say("unexpected '" + std::string(word) + "' (try --help)",
                          "'" + std::string(word) + "' は不要です（--help で使い方を表示します）"));
}

UsageError NeedsValue(std::string_view option) {
    return UsageError(
        Say(std::string(option) + " needs a value", std::string(option) + " には値が要ります"));
}

UsageError OnlyJan13TakesAddOn() {
    return UsageError(Say("only jan13 takes --addon", "--addon は jan13 だけに指定できます"));
}

UsageError TakesKindAndDigits(std::string_view command) {
    return UsageError(Say(std::string(command) + " takes KIND and DIGITS",
                          std::string(command) + " には種類と数字を指定します"));
}

UsageError DrawNeedsOutput() {
    return UsageError(Say("draw needs -o FILE", "draw には -o ファイル が要ります"));
}

std::string UseRulesHeading() {
    return Say("use rules: ", "用途の規則: ");
}

}  // namespace zelba::cli
