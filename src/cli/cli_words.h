#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/symbol_kind.h"

// What every command of zelba-cli shares: its refusal, its exit statuses, its one line on
// stderr, the kinds and codes as users write them, and the refusals several commands give,
// each text stated here once in both languages.
namespace zelba::cli {

// Bad input on the command line: reported on one line of stderr, exit status 2. The
// message is kept with its control characters escaped, so that the user text it quotes
// survives whole in what(), a NUL byte included.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(std::string_view message);
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // a file could not be written, a line was refused
inline constexpr int kExitUsage = 2;

// Writes one line to stderr: the text with its control characters escaped, so that user
// text quoted in it can neither break the line nor reach the terminal raw. False when
// the line could not be written (errno tells why: EPIPE when nobody reads it).
bool WriteErrorLine(std::string_view text);

// The kind named by a command-line word, or a UsageError.
SymbolKind ParseKind(std::string_view word);

// CodeDigits from a code as a user writes it (ReadWholeCode: the typed digits or the
// symbol's with a right check digit, full-width, grouped), or a UsageError naming the fault.
std::string ParseCode(SymbolKind kind, std::string_view text);

// The refusals of words several commands share.
UsageError UnknownOption(std::string_view word);          // "--frobnicate"
UsageError UnexpectedWord(std::string_view word);         // a word no command takes there
UsageError NeedsValue(std::string_view option);           // "-o" at the end
UsageError GivenTwice(std::string_view option);           // "-o a.svg -o b.svg"
UsageError OnlyJan13TakesAddOn();                         // "--addon" with another kind
UsageError TakesKindAndDigits(std::string_view command);  // "draw jan13"
UsageError DrawNeedsOutput();                             // "draw jan13 …" without -o

// The word of a command's options at words[i]: for an option that takes a value
// (takesValue), that value, the next word, with i moved on to it (NeedsValue when there is
// none); for any other word nothing, the word kept in positional, or refused as
// UnknownOption when it starts with '-'.
std::optional<std::string_view> TakeOptionValue(std::span<const std::string_view> words,
                                                std::size_t& i, bool takesValue,
                                                std::vector<std::string_view>& positional);

// The refusals of the GS1 size (--gs1 PERCENT, --module MM) and the preset.
UsageError Gs1SizeNotANumber(std::string_view option, std::string_view value);  // "--gs1 9x"
UsageError Gs1SizeOutOfRange(std::string_view option, std::string_view value, std::string_view kind,
                             std::string_view range);                        // "--gs1 79.9"
UsageError SizeGivenTwice(std::string_view first, std::string_view second);  // --gs1, --module
UsageError RateWithGs1Size(std::string_view option);  // "--rate 50 --gs1 100"
UsageError UnknownPreset(std::string_view value);     // "--preset zint"

// The heading of the use rules' warning: "use rules: " / "用途の規則: ".
std::string UseRulesHeading();

}  // namespace zelba::cli
