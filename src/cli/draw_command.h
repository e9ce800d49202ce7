#pragma once

#include <span>
#include <string>
#include <string_view>

#include "encoding/symbol_kind.h"
#include "options/symbol_options.h"

namespace zelba::cli {

enum class PictureFormat { Emf, Svg, Png };

// Everything `draw` needs, checked: the code, the options and where the picture goes.
struct DrawRequest {
    SymbolKind kind = SymbolKind::J;
    std::string codeDigits;
    SymbolOptions options;
    std::string outputPath;
    PictureFormat format = PictureFormat::Png;
};

// Reads the words after "draw": KIND DIGITS -o FILE [--rate PERCENT] [--set FIELD=VALUE]…
// Options start at the kind's factory values and apply in the order given. Anything
// wrong raises a UsageError.
DrawRequest ParseDrawArguments(std::span<const std::string_view> args);

// Draws the picture and writes it whole, or raises an error and leaves no file.
void Draw(const DrawRequest& request);

}  // namespace zelba::cli
