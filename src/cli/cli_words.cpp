/*
 * Turns command-line words into kinds, digits and option values, and builds the refusals for words
 * that do not fit. The functions returning a UsageError only build it, so a call needs throw in
 * front to have any effect. Texts given to Say are put together in both languages before it picks
 * one; the UsageError constructor then escapes the whole message, quoted user text included.
 */
#include "cli/cli_words.h"

#include <cstdio>

#include "base/platform_error.h"
#include "cli/cli_language.h"
#include "encoding/whole_code.h"

namespace zelba::cli {

UsageError::UsageError(std::string_view message)
    : std::runtime_error(EscapeControlCharacters(message)) {}

bool WriteErrorLine(std::string_view text) {
    // The newline is added after the escaping, which would otherwise turn it into visible text
    // too.
    const std::string line = EscapeControlCharacters(text) + '\n';
    const bool written = std::fwrite(line.data(), 1, line.size(), stderr) == line.size();
    // The flush stands first so that it runs even after a short write; the other way round, &&
    // would skip it.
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
        // WholeCodeMessage takes the language as an argument, so its text does not go through Say.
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

std::optional<std::string_view> TakeOptionValue(std::span<const std::string_view> words,
                                                std::size_t& i, bool takesValue,
                                                std::vector<std::string_view>& positional) {
    const std::string_view word = words[i];
    if (!takesValue) {
        // A lone "-" has size 1 and is kept as a positional word, while "-x" is refused. So is
        // "-5" here, though it passes as an option's value, which is taken below without a look at
        // its first character.
        if (word.size() > 1 && word[0] == '-')
            throw UnknownOption(word);
        positional.push_back(word);
        return std::nullopt;
    }
    if (i + 1 >= words.size())
        throw NeedsValue(word);
    // i ends on the value, not after it: the caller's own ++i steps past it. From i = 0 in {"-o",
    // "a.svg"}, "a.svg" is returned and i is 1.
    return words[++i];
}

UsageError GivenTwice(std::string_view option) {
    return UsageError(Say(std::string(option) + " given more than once",
                          std::string(option) + " が 2 回以上あります"));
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

UsageError Gs1SizeNotANumber(std::string_view option, std::string_view value) {
    const std::string o(option), v(value);
    // Only "--gs1" is told apart; any other option gets the --module text, so a further size
    // option would need its own branch.
    if (option == "--gs1")
        return UsageError(
            Say("--gs1 takes a GS1 magnification in percent with at most one decimal (100, "
                "92.5), got '" +
                    v + "'",
                "--gs1 には GS1 倍率を小数 1 桁までの％で指定します（100、92.5）: '" + v + "'"));
    return UsageError(
        Say("--module takes the module in millimetres with at most three decimals "
            "(0.330), got '" +
                v + "'",
            "--module にはモジュールを小数 3 桁までの mm で指定します（0.330）: '" + v + "'"));
}

UsageError Gs1SizeOutOfRange(std::string_view option, std::string_view value, std::string_view kind,
                             std::string_view range) {
    // The kind, value and range arrive as finished text and are not checked here. The two
    // languages order them differently, so each sentence is built whole.
    const std::string o(option), v(value), k(kind), r(range);
    return UsageError(Say(o + " must be " + r + " for " + k + " (the range GS1 allows), got " + v,
                          k + " の " + o + " は " + r + " です（GS1 が認める範囲）: " + v));
}

UsageError SizeGivenTwice(std::string_view first, std::string_view second) {
    const std::string a(first), b(second);
    return UsageError(Say(a + " and " + b + " both give the GS1 size: give one of them",
                          a + " と " + b + " はどちらも GS1 の大きさです。一方だけを指定します"));
}

UsageError RateWithGs1Size(std::string_view option) {
    const std::string o(option);
    return UsageError(
        Say("--rate (CopyRate, the 96-dpi screen scale) cannot be given with " + o +
                ", which sets the GS1 size: give the size with --gs1 or --module alone",
            "--rate（CopyRate、96 dpi の画面の倍率）は GS1 の大きさを決める " + o +
                " と一緒には指定できません。大きさは --gs1 か --module だけで指定します"));
}

UsageError UnknownPreset(std::string_view value) {
    const std::string v(value);
    return UsageError(
        Say("--preset takes gs1, got '" + v + "'", "--preset には gs1 を指定します: '" + v + "'"));
}

// The trailing space belongs to the heading, because UseRuleWarning appends the warnings straight
// after it.
std::string UseRulesHeading() {
    return Say("use rules: ", "用途の規則: ");
}

}  // namespace zelba::cli
