#include "cli/cli_commands.h"

#include <cstdio>
#include <ostream>

#include "base/platform_error.h"
#include "cli/batch_command.h"
#include "cli/draw_command.h"
#include "cli/grade_command.h"
#include "encoding/code_digits.h"
#include "encoding/encoders.h"

namespace zelba::cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: zelba-cli COMMAND KIND DIGITS [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  check KIND DIGITS     print the symbol's digits, check digit included\n"
    "  pattern KIND DIGITS   print the bar pattern (element widths, bar first)\n"
    "  draw KIND DIGITS -o FILE [--rate PERCENT] [--set FIELD=VALUE]...\n"
    "                        write the symbol's picture; the format follows FILE's\n"
    "                        extension: .emf, .svg, .png or .pdf (a page of the\n"
    "                        picture's physical size). A warning goes to stderr when\n"
    "                        the picture's raster does not read back as the symbol\n"
    "  batch [KIND] [-i FILE] -o DIR [--format svg|emf|png|pdf] [--rate PERCENT]\n"
    "        [--set FIELD=VALUE]... [--jobs N]\n"
    "                        write one picture per line of FILE (or of standard\n"
    "                        input) into DIR, as DIR/NAME.svg or DIR/SYMBOLDIGITS.svg\n"
    "\n"
    "KIND is jan13, jan8, itf14 or itf16. DIGITS are the digits typed for the kind:\n"
    "12 for jan13, 7 for jan8, 13 for itf14, 14 for itf16 (after its fixed leading 0).\n"
    "\n"
    "draw starts from the kind's factory options. --rate sets the magnification\n"
    "(CopyRate, percent). --set sets one option by its field name, as a whole number\n"
    "(flags 0 or 1):\n"
    "  jan13, jan8:  Bh LMg RMg TMg BMg Fh Gp CopyRate RBtn Char Head\n"
    "  itf14, itf16: Bh LMg RMg TMg BMg Fh Gp CopyRate Fr FrW Mg Char\n"
    "Bh, the margins and FrW count modules (2 drawing units); Fh and Gp count drawing\n"
    "units (pixels at 100 %). RBtn 1 is the standard JAN layout, 0 the aligned one;\n"
    "Char 1 leaves the text out; Head 1 puts T (jan13) or F (jan8) before the text;\n"
    "Fr 1 draws the ITF frame.\n"
    "\n"
    "batch reads UTF-8 lines (LF or CRLF, with or without a byte-order mark); blank\n"
    "lines and lines starting with # are skipped. A line is DIGITS (of KIND) or\n"
    "KIND,DIGITS[,NAME], fields quoted as in CSV when needed. Without KIND, --set\n"
    "applies to the kinds that have the field. A bad line or a name used before is\n"
    "reported as FILE:LINE: message and skipped; the others are written, each file\n"
    "whole. The format defaults to svg; --jobs sets the threads (default: one per\n"
    "core), and the files and messages are the same for any number.\n"
    "Exit status: 0 all written, 1 a line refused or a file not written, 2 bad\n"
    "arguments (nothing written).\n";

std::string CheckCommand(SymbolKind kind, const std::string& codeDigits) {
    return SymbolDigits(kind, codeDigits);
}

std::string PatternCommand(SymbolKind kind, const std::string& codeDigits) {
    return EncodeSymbol(kind, codeDigits);
}

}  // namespace

UsageError::UsageError(std::string_view message)
    : std::runtime_error(EscapeControlCharacters(message)) {}

bool WriteErrorLine(std::string_view text) {
    const std::string line = EscapeControlCharacters(text) + '\n';
    const bool written = std::fwrite(line.data(), 1, line.size(), stderr) == line.size();
    return std::fflush(stderr) == 0 && written;
}

SymbolKind ParseKind(std::string_view word) {
    if (const auto kind = KindFromCommandName(word)) {
        return *kind;
    }
    throw UsageError("unknown kind '" + std::string(word) + "' (use jan13, jan8, itf14 or itf16)");
}

std::string ParseTypedDigits(SymbolKind kind, std::string_view digits) {
    const KindInfo& info = Kind(kind);
    for (char c : digits) {
        if (c < '0' || c > '9') {
            throw UsageError("DIGITS must be ASCII digits 0-9 only, got '" + std::string(digits) +
                             "'");
        }
    }
    if (digits.size() != static_cast<std::size_t>(info.typedDigits)) {
        throw UsageError(std::string(info.commandName) + " takes " +
                         std::to_string(info.typedDigits) + " digits, got " +
                         std::to_string(digits.size()));
    }
    return std::string(info.zeroPrefix) + std::string(digits);
}

int Run(std::span<const std::string_view> args, std::ostream& out) {
    if (args.empty()) {
        throw UsageError("no command given (try --help)");
    }
    const std::string_view command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return kExitOk;
    }
    if (command == "draw") {
        Draw(ParseDrawArguments(args.subspan(1)));
        return kExitOk;
    }
    if (command == "batch") {
        return RunBatch(ParseBatchArguments(args.subspan(1)));
    }
    if (command == "grade") {
        return RunGrade(ParseGradeArguments(args.subspan(1)), out);
    }
    using Handler = std::string (*)(SymbolKind, const std::string&);
    Handler handler = nullptr;
    if (command == "check") {
        handler = CheckCommand;
    } else if (command == "pattern") {
        handler = PatternCommand;
    } else {
        throw UsageError("unknown command '" + std::string(command) + "' (try --help)");
    }
    if (args.size() != 3) {
        throw UsageError(std::string(command) + " takes KIND and DIGITS");
    }
    const SymbolKind kind = ParseKind(args[1]);
    const std::string codeDigits = ParseTypedDigits(kind, args[2]);
    out << handler(kind, codeDigits) << '\n';
    return kExitOk;
}

}  // namespace zelba::cli
