#pragma once

#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "encoding/symbol_kind.h"

namespace zelba::cli {

// Bad input on the command line: reported on one line of stderr, exit status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // a file could not be written, a line was refused
inline constexpr int kExitUsage = 2;

// Writes one line to stderr: the text with its control characters escaped, so that user
// text quoted in it can neither break the line nor reach the terminal raw.
void WriteErrorLine(std::string_view text);

// The kind named by a command-line word, or a UsageError.
SymbolKind ParseKind(std::string_view word);

// CodeDigits from exactly the digits a user types for the kind, or a UsageError.
std::string ParseTypedDigits(SymbolKind kind, std::string_view digits);

// Runs one command with its arguments (the words after the program name).
int Run(std::span<const std::string_view> args, std::ostream& out);

}  // namespace zelba::cli
