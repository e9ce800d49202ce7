#pragma once

#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "encoding/symbol_kind.h"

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

// Runs one command with its arguments (the words after the program name).
int Run(std::span<const std::string_view> args, std::ostream& out);

}  // namespace zelba::cli
